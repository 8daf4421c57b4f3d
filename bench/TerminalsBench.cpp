// Many terminals on one PostgreSQL server: 1, 2, 4 and 8 threads, each a terminal with its own
// connection and data module, open bills on their own tables, add lines, send the orders and
// close the bills in cash to the outlets' cash folio. Reports bills per second and statements
// per bill; afterwards SQL checks that every line and payment is there exactly once and that no
// receipt number was handed out twice.
//
// The terminals share the process-wide records (login, POS state, settings cache), which a real
// terminal has for itself: they are set up once, identical for all, and one bill runs on the
// main thread first so that every setting the path reads is in the cache. The shared
// connection is watched: a statement on it from a terminal's thread fails the run. So the
// orders go to preparation places without a printer (marked sent, no slip) and the close is
// the postings without the bill print: printing asks for the printer list on the shared
// connection and builds the printer chooser window, which only the main thread may.
#include "bench/BenchSession.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/StatementObserver.h"
#include "core/UnitOfWork.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "pos/orders/OrderSending.h"
#include "settlement/BillClosing.h"
#include "settlement/HotelFolios.h"
#include "tests/support/TerminalRace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>

namespace pos::bench {

namespace {

constexpr int kBillsPerTerminal = 25;
constexpr int kTerminalRuns = 3;
const int kThreadCounts[] = {1, 2, 4, 8};
// Two dishes and a dessert for the kitchen (place 1), two drinks for the bar (place 2); neither
// place has a printer.
const struct {
    int id;
    const char* name;
    double price;
    const char* revenue;
    int place;
} kTerminalMenu[] = {{1, "Izgara Köfte", 180, "01", 1},
                     {2, "Adana Kebap", 210, "01", 1},
                     {3, "Ayran", 25, "02", 2},
                     {4, "Şalgam", 30, "02", 2},
                     {5, "Sütlaç", 60, "01", 1}};
constexpr int kLinesPerBill = int(std::size(kTerminalMenu));

// Counts the statements of the terminals' connections.
class StatementCount : public StatementObserver {
public:
    void willExecute(TZelvoriDB&, const QString&, const QVariantList&) override { ++count; }
    void executed(TZelvoriDB&, const QString&, const QVariantList&, double) override {}
    std::atomic<long> count = 0;
};

// Watches the shared connection: only the main thread may use it (a terminal thread that did
// would use another thread's Qt connection and the settings of no terminal in particular).
class MainThreadOnly : public StatementObserver {
public:
    MainThreadOnly(TZelvoriDB& db) : db_(db), next_(db.observer()) { db_.setObserver(this); }
    ~MainThreadOnly() override { db_.setObserver(next_); }
    MainThreadOnly(const MainThreadOnly&) = delete;
    MainThreadOnly& operator=(const MainThreadOnly&) = delete;

    void willExecute(TZelvoriDB& db, const QString& sql, const QVariantList& values) override {
        if (QThread::currentThread() != db_.thread()) {
            const std::lock_guard lock(mutex_);
            if (!foreign_.contains(sql))
                foreign_ << sql;
            return; // the shared connection's own observer is not made for other threads
        }
        if (next_)
            next_->willExecute(db, sql, values);
    }
    void executed(TZelvoriDB& db, const QString& sql, const QVariantList& values,
                  double seconds) override {
        if (next_ && QThread::currentThread() == db_.thread())
            next_->executed(db, sql, values, seconds);
    }
    // The statements terminal threads ran on it.
    QStringList foreign() {
        const std::lock_guard lock(mutex_);
        return foreign_;
    }

private:
    TZelvoriDB& db_;
    StatementObserver* next_;
    std::mutex mutex_;
    QStringList foreign_;
};

// Runs a command on the main thread the way the program does: the application's one event loop
// turns until the command's last continuation ends it; a failure text, empty when all worked.
QString RunOnMainLoop(Task<QString> work) {
    const auto failure = std::make_shared<std::optional<QString>>();
    Detach(std::move(work), [failure](QString text) {
        *failure = std::move(text);
        QCoreApplication::quit();
    });
    if (!*failure) {
        QTimer::singleShot(60000, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
    return failure->value_or(QStringLiteral("the terminal did not finish in a minute"));
}

// The restaurant: department 05 with its cash desk and the hotel's cash folio, two revenue
// groups, the products above (their places have no printer), a table per bill.
bool SetUpRestaurant(Session& session, benchmark::State& state, int tables) {
    const QString products =
        QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,GGRUP,POSTURU,SATISKDV,"
                       "HYERI,SIPYAZICI,ODENMEZ) VALUES (?,?,?,'MAMUL',?,?,'1',10,?,?,0)");
    bool ok =
        session.run(state, QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,GRUBU) VALUES "
                                          "('05','RESTORAN ANA SALON','B',NULL),"
                                          "('092','POS KASA','K',NULL)")) &&
        session.run(state, QStringLiteral("INSERT INTO GELIRGRUP (KODU,ADI,KDV) VALUES "
                                          "('01','YIYECEK',10),('02','ICECEK',20)")) &&
        session.run(state, QStringLiteral("INSERT INTO GARSON (GKODU,GADI) VALUES ('G1','Ayşe')"));
    for (const auto& p : kTerminalMenu)
        ok = ok && session.run(state, products,
                               {p.id, QString::number(p.id), QString::fromUtf8(p.name), p.price,
                                QString::fromLatin1(p.revenue), p.place,
                                QStringLiteral(",%1,").arg(p.place)});
    QString error;
    if (ok && !EnsureHotelFoliosOn(session.db(), RequiredHotelFolios(), &error)) {
        Fail(state, QStringLiteral("hotel folios: ") + error);
        return false;
    }
    {
        UnitOfWork work(session.db());
        PreparedStatement table = session.db().prepare(
            QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES "
                           "('05',?,4,0)"));
        ok = ok && work.started();
        for (int i = 1; ok && i <= tables; ++i)
            ok = table.exec({QString::number(i)}).ok;
        ok = ok && work.commit();
    }
    if (!ok) {
        Fail(state, QStringLiteral("the restaurant was not set up"));
        return false;
    }

    // The terminals' shared records, the same for all: logged in at department 05 as G1, order
    // slips on, and no message after each send (a terminal's dialogs are not for threads).
    PosState::reset();
    LoginContext& login = LoginContext::current();
    login.DepartmentCode = QStringLiteral("05");
    login.DepartmentName = QStringLiteral("RESTORAN ANA SALON");
    login.WaiterCode = QStringLiteral("G1");
    login.WaiterName = QStringLiteral("Ayşe");
    PosState& pos = PosState::current();
    pos.CashierCode = QStringLiteral("G1");
    pos.OrderSlipsOn = true;
    pos.NotifyWaiterOnSend = false;
    return true;
}

// The waiter's and the cashier's work for one bill, on the terminal's connection: a new bill on
// the table, the lines, the bill saved and its orders sent, then the bill opened again, paid in
// cash to the outlets' cash folio and closed. Empty when it all worked, else what failed.
Task<QString> ServeBill(TFDM& fdm, TZelvoriDB* connection, QString table, std::mutex* tableChoice) {
    {
        // The table touched is process-wide (PosState), read by the new bill only.
        std::unique_lock<std::mutex> lock;
        if (tableChoice)
            lock = std::unique_lock(*tableChoice);
        PosState::current().CurrentTable = table;
        if (!fdm.NewBill())
            co_return QStringLiteral("new bill on table ") + table;
    }
    for (const auto& p : kTerminalMenu)
        if (!fdm.NewLine(p.id) || !fdm.tAdsSatir.post())
            co_return QStringLiteral("line: ") + fdm.tAdsSatir.lastError();
    fdm.RecomputeBillTotals();
    QString error;
    if (!fdm.SaveBill(&error))
        co_return QStringLiteral("save: ") + error;
    const SendOutcome sent = co_await SendOrders(fdm, connection);
    if (!sent.allSent())
        co_return QStringLiteral("the orders were not sent: ") + sent.unsentText();
    fdm.CloseBillView();

    if (!fdm.OpenBill(table, 0))
        co_return QStringLiteral("the bill of table %1 did not open again").arg(table);
    fdm.tAdisyon.edit();
    fdm.tAdisyon.setValue(QStringLiteral("ONAKIT"), fdm.tAdisyon.value(QStringLiteral("TOPLAM")));
    fdm.tAdisyon.setValue(QStringLiteral("OKK"), 0);
    fdm.tAdisyon.setValue(QStringLiteral("OACIK"), 0);
    if (!SettleClosePayer(fdm, &error))
        co_return QStringLiteral("payer: ") + error;
    const ClosePostingResult closed = CloseStoredBill(fdm, {});
    if (!closed.ok)
        co_return QStringLiteral("close: ") + closed.error;
    fdm.CloseBillView();
    co_return QString();
}

// One terminal's bills, one after the other; `served` counts those that worked.
Task<QString> ServeBills(TFDM& fdm, TZelvoriDB& db, int firstTable, std::mutex* tableChoice,
                         std::atomic<long>* served) {
    for (int b = 0; b < kBillsPerTerminal; ++b) {
        const QString failed =
            co_await ServeBill(fdm, &db, QString::number(firstTable + b), tableChoice);
        if (!failed.isEmpty())
            co_return failed;
        ++*served;
    }
    co_return QString();
}

long CountOf(Session& session, benchmark::State& state, const QString& sql) {
    StatementResult r;
    if (!session.run(state, sql, {}, &r))
        return -1;
    return long(r.value().toLongLong());
}

// Every bill closed once with its own receipt number, every line on it once and sent, and one
// cash payment of its total.
void CheckAllServed(Session& session, benchmark::State& state, long bills) {
    const struct {
        const char* what;
        const char* sql;
        long expected;
    } checks[] = {
        {"bills", "SELECT COUNT(*) FROM ADISYON", bills},
        {"closed bills", "SELECT COUNT(*) FROM ADISYON WHERE MASANO LIKE 'Z%' AND FISNO>0", bills},
        {"receipt numbers", "SELECT COUNT(DISTINCT FISNO) FROM ADISYON", bills},
        {"bill ids", "SELECT COUNT(DISTINCT FISCOUNTER) FROM ADISYON", bills},
        {"lines", "SELECT COUNT(*) FROM ADSSATIR WHERE STOKID>0", bills * kLinesPerBill},
        {"lines of each product once per bill",
         "SELECT COUNT(*) FROM (SELECT DISTINCT FISCOUNTER,STOKID FROM ADSSATIR WHERE "
         "STOKID>0) x",
         bills * kLinesPerBill},
        {"unsent lines", "SELECT COUNT(*) FROM ADSSATIR WHERE STOKID>0 AND COALESCE(SIP,0)<>1", 0},
        {"bills whose lines do not add up to the total",
         "SELECT COUNT(*) FROM ADISYON a WHERE ABS(a.TOPLAM-(SELECT SUM(ADET*BIRIMFIYAT) FROM "
         "ADSSATIR s WHERE s.FISCOUNTER=a.FISCOUNTER AND s.STOKID>0))>0.001 OR "
         "ABS(a.ONAKIT-a.TOPLAM)>0.001",
         0},
        {"payment rows", "SELECT COUNT(*) FROM FOLYOISL WHERE GELIRGRUBU IS NULL", bills},
        // A payment row credits the folio (negative BORC); the revenue rows debit the total.
        {"bills without exactly one payment of their total",
         "SELECT COUNT(*) FROM ADISYON a WHERE (SELECT COUNT(*) FROM FOLYOISL f WHERE "
         "f.ADISYON=a.FISCOUNTER AND f.GELIRGRUBU IS NULL)<>1 OR ABS(a.TOPLAM+(SELECT "
         "SUM(f.BORC) FROM FOLYOISL f WHERE f.ADISYON=a.FISCOUNTER AND f.GELIRGRUBU IS "
         "NULL))>0.001",
         0},
        {"bills whose revenue rows do not add up to the total",
         "SELECT COUNT(*) FROM ADISYON a WHERE ABS(a.TOPLAM-(SELECT COALESCE(SUM(f.BORC),0) FROM "
         "FOLYOISL f WHERE f.ADISYON=a.FISCOUNTER AND f.GELIRGRUBU IS NOT NULL))>0.001",
         0},
    };
    for (const auto& c : checks) {
        const long found = CountOf(session, state, QString::fromLatin1(c.sql));
        if (found != c.expected) {
            Fail(state, QStringLiteral("%1: %2, expected %3")
                            .arg(QString::fromLatin1(c.what))
                            .arg(found)
                            .arg(c.expected));
            return;
        }
    }
    session.checkDialogs(state);
}

void BM_Terminals(benchmark::State& state, int threads) {
    Session session(Backend::PostgreSQL);
    const int tables = threads * kBillsPerTerminal * kTerminalRuns + 1;
    if (!session.ready(state) || !SetUpRestaurant(session, state, tables))
        return;
    // One bill on the main thread first: the settings of the whole path go into the cache.
    {
        TFDM fdm;
        const QString failed =
            RunOnMainLoop(ServeBill(fdm, nullptr, QString::number(tables), nullptr));
        if (!failed.isEmpty()) {
            Fail(state, QStringLiteral("first bill: ") + failed);
            return;
        }
    }
    long bills = 1;
    MainThreadOnly guard(session.db());
    StatementCount statements;
    std::mutex tableChoice;
    double seconds = 0;
    double clientSeconds = 0; // processor time of this process, all its threads
    int nextTable = 0;
    for (auto _ : state) {
        std::vector<test::TerminalRace::Command> works;
        std::atomic<long> served = 0;
        for (int t = 0; t < threads; ++t) {
            const int first = nextTable + t * kBillsPerTerminal + 1;
            works.push_back([&, first](TFDM& fdm, TZelvoriDB& db) {
                return ServeBills(fdm, db, first, &tableChoice, &served);
            });
        }
        nextTable += threads * kBillsPerTerminal;
        test::TerminalRace race(session.db().target());
        QElapsedTimer timer;
        // The connections are made and opened before the clock starts.
        race.startCommands(
            works, [&statements](size_t, TFDM&, TZelvoriDB& db) { db.setObserver(&statements); });
        timer.start();
        const std::clock_t clientStart = std::clock();
        race.wait();
        clientSeconds += double(std::clock() - clientStart) / CLOCKS_PER_SEC;
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        bills += served;
        for (const QString& failure : race.failures())
            if (!failure.isEmpty()) {
                Fail(state, failure);
                return;
            }
    }
    if (const QStringList foreign = guard.foreign(); !foreign.isEmpty()) {
        Fail(state, QStringLiteral("terminals used the shared connection: ") +
                        foreign.join(QStringLiteral(" | ")));
        return;
    }
    const long timed = bills - 1;
    state.counters["bills_per_s"] = double(timed) / seconds;
    state.counters["statements_per_bill"] = double(statements.count) / double(timed);
    // Beside the wall time per bill: how much of it the terminals themselves computed.
    state.counters["client_cpu_ms_per_bill"] = clientSeconds * 1e3 / double(timed);
    state.counters["bills"] = double(timed);
    state.SetLabel(QStringLiteral("%1 terminal(s), %2 lines per bill, sent and closed in cash")
                       .arg(threads)
                       .arg(kLinesPerBill)
                       .toStdString());
    CheckAllServed(session, state, bills);
}

// Registered with the program's other benchmarks; PostgreSQL only.
const bool kTerminalBenchmarksRegistered = [] {
    if (!test::BackendAvailable(Backend::PostgreSQL)) {
        Register("Terminals/PostgreSQL", 1, [](benchmark::State& s) {
            for (auto _ : s) {
            }
            Fail(s, QStringLiteral("skipped: ZELVORI_TEST_PG names no PostgreSQL server"));
        });
        return true;
    }
    for (const int threads : kThreadCounts)
        benchmark::RegisterBenchmark(
            ("Terminals/PostgreSQL/threads:" + std::to_string(threads)).c_str(),
            [threads](benchmark::State& s) { BM_Terminals(s, threads); })
            ->Iterations(kTerminalRuns)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    return true;
}();

} // namespace

} // namespace pos::bench
