/*
 * Holds the data sets of one bill (header, lines and advance payments) and the lookup sets, all on
 * one connection, and drives opening, creating, saving and closing that bill. The last TFDM
 * constructed is reachable through instance(). OpenBill loads the header by id, or by department
 * and table, and then openLines loads the bill's lines and payments. NewBill and NewLine append
 * rows whose values the installed rules fill. SaveBill writes the cached header and line changes
 * in one unit of work, checks first that no other terminal has closed the bill, and then confirms
 * or discards the staged changes of both sets.
 */
#include "pos/bill/FDM.h"

#include "core/Counters.h"
#include "core/FSDM.h"
#include "core/LoginContext.h"
#include "core/SqlServices.h"
#include "core/UnitOfWork.h"
#include "platform/DialogService.h"
#include "pos/bill/PosState.h"

#include <limits>

namespace pos {

namespace {
// Each constructor sets this, and only the destructor of that same object clears it, so a later
// TFDM replaces an earlier one.
TFDM* g_fdm = nullptr;
// A bill id is department × this + counter, which gives each department its own block of 999,999
// numbers.
constexpr int kBillsPerDepartment = 1000000;

// Whether saving the dataset would write anything.
bool fdmHasChanges(const TDDSet& set) {
    // A row still in edit or insert state counts as a change, as do pending cached updates; an
    // inactive set never has changes.
    return set.isActive() && (set.pendingUpdates() > 0 || set.state() == TDDSet::State::Edit ||
                              set.state() == TDDSet::State::Insert);
}

// True (with the reason) when the bill this terminal still shows open was closed at another
// terminal: its payments are posted, so it takes no change. On PostgreSQL the header row is
// locked, so a close being committed elsewhere is waited for; SQLite's write lock does that.
bool fdmClosedElsewhere(TZelvoriDB& db, const QString& shownTable, int id, QString* failure) {
    if (shownTable.startsWith(QLatin1Char('Z')))
        return false; // this terminal closes it, or reprints a closed bill
    const StatementResult stored =
        db.exec(QStringLiteral("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?") +
                    (db.dialect().isPostgres() ? QStringLiteral(" FOR UPDATE") : QString()),
                {id});
    if (!stored.ok) {
        *failure = stored.error;
        return true;
    }
    // A header row that is missing is not treated as closed, so the save goes on.
    if (!stored.hasRows() || !stored.value().toString().startsWith(QLatin1Char('Z')))
        return false;
    *failure = QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz.");
    return true;
}
} // namespace

// With no connection given it uses the database of the TFSDM singleton, so that singleton must
// already exist.
TFDM::TFDM(TZelvoriDB* connection, QObject* parent)
    : QObject(parent), db_(connection ? connection : &TFSDM::instance()->DB) {
    g_fdm = this;
    // Every listed set reads and writes through db_.
    for (TDDSet* set : {&tAdisyon, &tAdsSatir, &TAdsOnOdeme, &tLUrun, &tUrun, &tDepartL, &tGarson,
                        &tKasiyer, &TINDTANIM})
        set->setConnection(db_);
    tAdisyon.eTableName = QStringLiteral("ADISYON");
    // Header changes stay in memory until SaveBill applies them; keyOnlyUpdates is set on the
    // header only.
    tAdisyon.cachedUpdates = true;
    tAdisyon.keyOnlyUpdates = true; // several terminals: the last writer wins on the header
    tAdsSatir.eTableName = QStringLiteral("ADSSATIR");
    tAdsSatir.eOrder = QStringLiteral("COUNTER");
    tAdsSatir.cachedUpdates = true;
    TAdsOnOdeme.eTableName = QStringLiteral("ADSONODEME");
    // Each new advance payment takes the open bill's id, or 0 when no bill is open.
    TAdsOnOdeme.onNewRecord = [this](TDDSet& payment) {
        payment.setValue(QStringLiteral("FISCOUNTER"), billId());
    };
    tLUrun.commandText = QStringLiteral(
        "SELECT STOKID,KODU,ADI,ADI AS ADI2,ADI AS ADI3,ADI AS ADI4,ADI AS ADI5,SFIYAT1 AS FIYAT,"
        "GRUP FROM STOK WHERE TURU='Mamul' ORDER BY ADI");
    tLUrun.eNotClrCT = true;
    tUrun.commandText = QStringLiteral(
        "SELECT STOKID,ADI,SDEPART,SFIYAT1,SDOVIZ,KODU FROM STOK WHERE TURU='Mamul'");
    tUrun.eNotClrCT = true;
    tDepartL.eTableName = QStringLiteral("DEPART");
    tGarson.eTableName = QStringLiteral("GARSON");
    tGarson.eOrder = QStringLiteral("GADI");
    tKasiyer.eTableName = QStringLiteral("GARSON");
    tKasiyer.eOrder = QStringLiteral("GADI");
    TINDTANIM.eTableName = QStringLiteral("INDTANIM");
    TINDTANIM.eFilter = QStringLiteral("POSIND<>0");
    if (TFSDM::instance())
        PosState::current().MainCurrencyName = TFSDM::instance()->MainCurrencyName;
    // The rules are installed after every set has its table, order and filter.
    installHeaderRules();
    installLineRules();
}

TFDM::~TFDM() {
    // If a newer TFDM has already replaced this one, that newer instance stays in place.
    if (g_fdm == this)
        g_fdm = nullptr;
}

TFDM* TFDM::instance() {
    return g_fdm;
}

TFDM::HappyHourFunction& TFDM::HappyHourPrice() {
    // The default rule never applies a happy hour: it reports false and returns the list price.
    // Callers can assign another function through the returned reference.
    static HappyHourFunction price = [](int, double listPrice, bool* applied) {
        if (applied)
            *applied = false;
        return listPrice;
    };
    return price;
}

int TFDM::BillIdentity(const QString& departmentCode, int counter, QString* error) {
    bool numeric = false;
    // An empty or non-numeric code counts as department 1.
    long long department = departmentCode.trimmed().toLongLong(&numeric);
    if (!numeric)
        department = 1;
    // Other programs read these numbers: the formula stays, numbers that cannot be kept are
    // refused instead of overflowing the column or taking another department's numbers.
    if (department < 0 || department * kBillsPerDepartment + kBillsPerDepartment - 1 >
                              std::numeric_limits<int>::max()) {
        *error = QStringLiteral("Departman kodu %1 adisyon numarası için çok büyük; en fazla 2146 "
                                "olabilir. Departman kodunu değiştiriniz.")
                     .arg(departmentCode);
        // 0 means refused. Example: department 2146 reaches at most 2146999999, within the int
        // maximum of 2147483647; department 2147 would need 2147999999 and is refused.
        return 0;
    }
    // A counter of 0 or less, or of 1000000 and up, is refused. Example: department 3 with counter
    // 42 gives 3000042.
    if (counter <= 0 || counter >= kBillsPerDepartment) {
        *error = QStringLiteral("Adisyon sayacı (%1) 999.999 sınırını aştı; yeni adisyon numarası "
                                "başka bir departmanın numarasıyla çakışır. Sistem yöneticisine "
                                "başvurunuz (SAYACLAR: ADISYON).")
                     .arg(counter);
        return 0;
    }
    return int(department * kBillsPerDepartment + counter);
}

bool TFDM::hasBill() const {
    // An open header set that holds no row means there is no bill.
    return tAdisyon.isActive() && !tAdisyon.isEmpty();
}

int TFDM::billId() const {
    // 0 stands for "no bill" throughout, as in openLines.
    return hasBill() ? tAdisyon.value(QStringLiteral("FISCOUNTER")).toInt() : 0;
}

void TFDM::refuse(const QString& text) const {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}

bool TFDM::openLines(int id) {
    // The bill's advance payments follow it (none when no bill is open).
    TAdsOnOdeme.close();
    TAdsOnOdeme.eFilter = QStringLiteral("FISCOUNTER=?");
    // With no bill the filter uses -1, an id BillIdentity never produces, so no payments are
    // loaded.
    TAdsOnOdeme.parameters = {id == 0 ? -1 : id};
    TAdsOnOdeme.open();
    tAdsSatir.close();
    if (id == 0) {
        // With no bill the line set opens empty.
        tAdsSatir.eFilter = QStringLiteral("FISCOUNTER=-1");
        tAdsSatir.parameters.clear();
    } else {
        // Unless linked lines are shown, rows with STOKID -1 are hidden.
        tAdsSatir.eFilter = PosState::current().ShowLinkedLines
                                ? QStringLiteral("FISCOUNTER=?")
                                : QStringLiteral("STOKID<>(-1) AND FISCOUNTER=?");
        tAdsSatir.parameters = {id};
    }
    return tAdsSatir.open();
}

bool TFDM::OpenBill(const QString& table, int id) {
    // The bill shown before is closed first, which also clears HappyHourActive.
    CloseBillView();
    if (id != 0) {
        tAdisyon.eFilter = QStringLiteral("FISCOUNTER=?");
        tAdisyon.parameters = {id};
    } else {
        tAdisyon.eFilter = QStringLiteral("DEPKODU=? AND MASANO=?");
        // Without an id the bill is found by the logged-in department and the table as given. A
        // closed bill stores its table with the mark in front, so "12" finds only the open bill.
        tAdisyon.parameters = {LoginContext::current().DepartmentCode, table};
    }
    bool ok = tAdisyon.open();
    PosState::current().OpeningTotal =
        ok && !tAdisyon.isEmpty() ? tAdisyon.value(QStringLiteral("TOPLAM")).toDouble() : 0;
    ok = ok && openLines(billId());
    if (!ok) {
        // A failed open shows no bill; a lost connection reconnects at the next statement.
        ShowStatus(tAdisyon.lastError().isEmpty() ? tAdsSatir.lastError() : tAdisyon.lastError());
        CloseBillView();
        // After a failure the header is reopened with a filter that matches nothing, and the lines
        // are opened with id 0, so both sets are active but empty.
        tAdisyon.eFilter = QStringLiteral("1=0");
        tAdisyon.open();
        openLines(0);
        emit billStateChanged();
        return false;
    }
    emit billStateChanged();
    // An open that succeeds but matches no header still returns false.
    return hasBill();
}

void TFDM::CloseBillView() {
    TAdsOnOdeme.close();
    tAdsSatir.close();
    tAdisyon.close();
    PosState::current().HappyHourActive = false;
    emit billStateChanged();
}

bool TFDM::SaveBill(QString* error) {
    QString failure;
    bool ok = true;
    {
        // The unit of work lives only in this block, so it has ended before the staged changes are
        // confirmed or discarded below.
        UnitOfWork work(*db_);
        ok = work.started();
        // The closed-elsewhere check runs only when something would be written. A bill with no
        // changes therefore saves without it.
        if (ok && hasBill() && (fdmHasChanges(tAdisyon) || fdmHasChanges(tAdsSatir)) &&
            fdmClosedElsewhere(*db_, tAdisyon.value(QStringLiteral("MASANO")).toString(), billId(),
                               &failure))
            ok = false;
        // The header is written before the lines, and each set's changes are only staged until the
        // confirm below.
        if (ok && tAdisyon.isActive())
            ok = tAdisyon.applyUpdatesStaged();
        if (ok && tAdsSatir.isActive())
            ok = tAdsSatir.applyUpdatesStaged();
        // The first non-empty reason is reported: the header's error, then the lines' error, then
        // the unit of work's.
        if (!ok && failure.isEmpty())
            failure = !tAdisyon.lastError().isEmpty()    ? tAdisyon.lastError()
                      : !tAdsSatir.lastError().isEmpty() ? tAdsSatir.lastError()
                                                         : work.error();
        if (ok && !work.commit()) {
            ok = false;
            failure = work.error();
        }
    }
    // Confirmation waits until after the commit, so a failed commit discards the staged changes of
    // both sets.
    for (TDDSet* set : {&tAdisyon, &tAdsSatir}) {
        if (ok)
            set->confirmStaged();
        else
            set->discardStaged();
    }
    if (!ok) {
        ShowStatus(QStringLiteral("Adisyon kaydedilemedi: ") + failure);
        if (error)
            *error = failure;
    }
    return ok;
}

bool TFDM::CheckBillOpen() {
    // When no bill is shown, the check passes.
    if (!hasBill() || !tAdisyon.value(QStringLiteral("MASANO")).toString().startsWith('Z'))
        return true;
    refuse(QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz."));
    // After the refusal the closed bill is removed from the screen.
    CloseBillView();
    return false;
}

bool TFDM::NewBill() {
    // With no header set open, the set is first opened with a filter that matches nothing, so the
    // append works on an empty set.
    if (!tAdisyon.isActive()) {
        tAdisyon.eFilter = QStringLiteral("1=0");
        tAdisyon.parameters.clear();
        if (!tAdisyon.open()) {
            refuse(tAdisyon.lastError());
            return false;
        }
    }
    if (!tAdisyon.append()) {
        refuse(tAdisyon.lastError());
        return false;
    }
    // A FISCOUNTER of 0 or less after the append means no id was assigned, so the appended row is
    // cancelled.
    if (tAdisyon.value(QStringLiteral("FISCOUNTER")).toInt() <= 0) {
        tAdisyon.cancel();
        return false; // refused by the identity rule, already told
    }
    openLines(billId()); // a new bill has no lines yet
    emit billStateChanged();
    return true;
}

bool TFDM::NewLine(int productId) {
    if (!CheckBillOpen())
        return false;
    // If no line set is open, it is opened for the current bill first.
    if (!tAdsSatir.isActive())
        openLines(billId());
    if (!tAdsSatir.append()) {
        if (!tAdsSatir.lastError().isEmpty())
            refuse(tAdsSatir.lastError());
        return false;
    }
    // A productId of 0 appends a blank line. Otherwise a refused STOKID cancels the appended row,
    // so no half-made line remains.
    if (productId != 0 && !tAdsSatir.setValue(QStringLiteral("STOKID"), productId)) {
        tAdsSatir.cancel(); // told by the price rule
        return false;
    }
    return true;
}

} // namespace pos
