#include "dayend/ZReport.h"
#include "core/LocalDates.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/Passwords.h"
#include "core/SettingsCatalogue.h"
#include "platform/Clock.h"
#include "platform/FixedClock.h"
#include "printing/ReportFiles.h"
#include "printing/XReport.h"
#include "reports/layout/LayoutPrint.h"
#include "tests/support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace pos::test {
namespace {

const QString kZCode = QStringLiteral("735"); // the installation's default Z report code
const QDate kZDay(2026, 3, 10);

struct ZLine {
    int product;
    double quantity;
    double price;
    double discount;
};

class ZReportTest : public DbTest {
protected:
    void BeforeStart() override {
        Clock::install(std::make_unique<FixedClock>(QDateTime(kZDay, QTime(23, 40, 5))));
    }
    void AfterStart() override { prepare(); }
    // A fresh program and database within one test (for a table of cases).
    void restart() {
        program_.reset();
        ResetProcessState();
        SetUp();
    }
    void prepare() {
        LoginContext::current().UserCode = "KASA1";
        LoginContext::current().DepartmentCode = "05";
        sql("INSERT INTO DEPART (KODU, ADI, DEPOY, DEPOI) VALUES ('05', 'Restoran', 'MUTFAK', "
            "'BAR'), ('06', 'Havuz', 'MUTFAK', 'BAR')");
        sql("INSERT INTO DEPO (DEPOID, KODU, DEPOADI) VALUES (7, 'MUTFAK', 'Mutfak'), "
            "(9, 'BAR', 'Bar')");
        // Product 1 is food (its slips leave the food depot), 2 and 3 are drinks.
        sql("INSERT INTO STOK (STOKID, KODU, ADI, POSTURU) VALUES (1, 'K1', 'Köfte', '1'), "
            "(2, 'A1', 'Ayran', '2'), (3, 'C1', 'Çay', NULL)");
        ASSERT_EQ(ProgramDate(), kZDay);
    }

    void bill(int id, const QString& department, const QString& table, const QString& kind,
              const QList<ZLine>& lines) {
        double total = 0;
        for (const ZLine& l : lines) {
            sql("INSERT INTO ADSSATIR (FISCOUNTER, STOKID, ADET, BIRIMFIYAT, TUTAR, INDORAN) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {id, l.product, l.quantity, l.price, l.quantity * l.price, l.discount});
            total += l.quantity * l.price * (1 - l.discount);
        }
        sql("INSERT INTO ADISYON (FISCOUNTER, DEPKODU, MASANO, TARIH, TUR, TOPLAM, ONAKIT, "
            "MODANO) VALUES (?, ?, ?, ?, ?, ?, ?, 'G1')",
            {id, department, table, SqlDialect::bindDate(kZDay), kind, total, total});
    }

    // The usual day of department 05: two closed bills, one open; department 06 one closed.
    void usualDay() {
        bill(1, "05", "Z1", "SATIS", {{1, 2, 100, 0}, {2, 3, 20, 0.1}});
        bill(2, "05", "Z2", "PERSONEL", {{1, 1, 100, 0}});
        bill(3, "05", "12", "SATIS", {{3, 4, 10, 0}});
        bill(4, "06", "Z3", "IKRAM", {{1, 1, 100, 0}});
    }

    // The questions every run asks until the archive; then the closing message.
    void expectStart(const QString& code = kZCode) {
        Responder().expectText("Z Raporu Şifresini Giriniz", code);
        Responder().expectMessage(MessageKind::Confirm, "Adisyonlarınız Arsivlenecek", true);
    }
    void expectSaved() { Responder().expectMessage(MessageKind::Info, "Rapor Kaydedildi : "); }
    void expectDone() { Responder().expectMessage(MessageKind::Big, "Z Raporu Tamamlandı."); }

    ZReportResult run(const QString& department = "05") { return RunZReport({department}); }

    int count(const QString& from, const QVariantList& params = {}) {
        return sql("SELECT COUNT(*) FROM " + from, params).value().toInt();
    }
    double number(const QString& select, const QVariantList& params = {}) {
        return sql(select, params).value().toDouble();
    }

    // Everything a run may change, to prove a run changed nothing.
    QString dayState() {
        QStringList parts;
        for (const char* table :
             {"ADISYON", "ADSSATIR", "FISARSIV", "FSSTRARV", "DEPOFIS", "XRAP"}) {
            const StatementResult r = db().exec(QStringLiteral("SELECT COUNT(*) FROM ") + table);
            parts << QString::fromLatin1(table) + '=' +
                         (r.ok ? r.value().toString() : QStringLiteral("-"));
        }
        parts << "TARIH=" + ProgramDate().toString(Qt::ISODate);
        return parts.join(' ');
    }
};

TEST_P(ZReportTest, ArchivesTheClosedBillsWritesSlipsAndKeepsOpenBills) {
    usualDay();
    WriteParam("X Raporu", "Z Raporu Alınırken Açık Adisyon Varsa Durdur", "0");
    WriteParam("X Raporu", "Z Raporu Alinirken Adisyonlari XML Kaydet", "1");
    // The report of the run's own bills, as it stands when it runs.
    const XReportResult report = BuildXReport(XReportRequest{"05", XReportMode::Full, {}});
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    expectStart();
    expectSaved();
    expectDone();
    const ZReportResult r = run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(ZReportInProgress());

    // Only the closed bills of 05 moved to the archive, with their totals and lines.
    EXPECT_EQ(count("FISARSIV"), 2);
    EXPECT_NEAR(number("SELECT SUM(TOPLAM) FROM FISARSIV"), 254 + 100, 0.001);
    EXPECT_EQ(count("FSSTRARV WHERE FISCOUNTER IN (1,2)"), 3);
    EXPECT_NEAR(number("SELECT SUM(ADET*BIRIMFIYAT) FROM FSSTRARV"), 260 + 100, 0.001);
    EXPECT_EQ(count("ADISYON WHERE FISCOUNTER IN (1,2)"), 0);
    EXPECT_EQ(count("ADSSATIR WHERE FISCOUNTER IN (1,2)"), 0);
    // The open bill and the other department's bill stay, untouched, with their lines.
    EXPECT_EQ(count("ADISYON WHERE FISCOUNTER IN (3,4) AND TARIH=?", {SqlDialect::bindDate(kZDay)}),
              2);
    EXPECT_EQ(count("ADSSATIR WHERE FISCOUNTER IN (3,4)"), 2);

    // One slip per kind and depot that has lines, at the discounted price.
    const StatementResult slips =
        sql("SELECT ISLEM, CDEPOID, TTUTAR, TADET, SDEPART, YETKILI, GSKODU, DEPOFISID "
            "FROM DEPOFIS ORDER BY DEPOFISID");
    ASSERT_EQ(slips.rows.size(), 3);
    const struct {
        const char* kind;
        int depot;
        double total;
    } expected[] = {{"SATIS", 7, 200}, {"SATIS", 9, 54}, {"PERSONEL", 7, 100}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slips.value(i, 0).toString(), expected[i].kind);
        EXPECT_EQ(slips.value(i, 1).toInt(), expected[i].depot);
        EXPECT_NEAR(slips.value(i, 2).toDouble(), expected[i].total, 0.001);
        EXPECT_EQ(slips.value(i, 3).toInt(), 1);
        EXPECT_EQ(slips.value(i, 4).toString(), "05");
        EXPECT_EQ(slips.value(i, 5).toString(), "KASA1");
        EXPECT_EQ(slips.value(i, 6).toString(), "01");
    }
    const StatementResult drink = sql(
        "SELECT STOKID, MIKTAR, FMIKTAR, BFIYAT, SFIYAT, YETKILI FROM DEPOFISISL WHERE DEPOFISID=?",
        {slips.value(1, 7)});
    ASSERT_EQ(drink.rows.size(), 1);
    EXPECT_EQ(drink.value(0, 0).toInt(), 2);
    EXPECT_DOUBLE_EQ(drink.value(0, 1).toDouble(), 3);
    EXPECT_DOUBLE_EQ(drink.value(0, 2).toDouble(), 3);
    EXPECT_NEAR(drink.value(0, 3).toDouble(), 18, 0.001);
    EXPECT_NEAR(drink.value(0, 4).toDouble(), 18, 0.001);
    EXPECT_EQ(drink.value(0, 5).toString(), "G1");
    EXPECT_TRUE(Responder().statusTexts().contains("PERSONEL   Fişleri İşleniyor"));

    // The report row, its file and the XML copies.
    const StatementResult xrap = sql("SELECT TARIH, DEPT, SAAT, XRAP FROM XRAP");
    ASSERT_EQ(xrap.rows.size(), 1);
    EXPECT_EQ(SqlDialect::toDate(xrap.value(0, 0)), kZDay);
    EXPECT_EQ(xrap.value(0, 1).toString(), "05");
    EXPECT_EQ(xrap.value(0, 2).toString(), "23:40:05");
    EXPECT_EQ(xrap.value(0, 3).toString(), report.text());
    EXPECT_EQ(r.reportText, report.text());
    EXPECT_EQ(r.savedFile, ReportFileName("05", QDateTime(kZDay, QTime(23, 40, 5))));
    QFile saved(r.savedFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), report.text());
    const QString stamp = QFileInfo(r.savedFile).completeBaseName().mid(2);
    QFile bills(program().path("XML/ADISYON05" + stamp + ".XML"));
    QFile lines(program().path("XML/ADSSATIR05" + stamp + ".XML"));
    ASSERT_TRUE(bills.open(QIODevice::ReadOnly)) << bills.fileName().toStdString();
    ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
    const QString billXml = QString::fromUtf8(bills.readAll());
    EXPECT_EQ(billXml.count("<ROW>"), 2);
    EXPECT_TRUE(billXml.contains("<MASANO>Z2</MASANO>"));
    EXPECT_EQ(QString::fromUtf8(lines.readAll()).count("<ROW>"), 3);
    // The code's default was stored as a hash at its first use.
    EXPECT_TRUE(IsPasswordHash(ReadSetting(setting::Sistem_ZRaporuSifresi)));
}

TEST_P(ZReportTest, AllDepartmentsAndConsumptionSlips) {
    usualDay();
    WriteParam("X Raporu", "Z Raporu Alınırken Açık Adisyon Varsa Durdur", "0");
    WriteParam("Z Raporu", "DEPOFIS yerine TUKETIMFIS i kullan", "1");
    expectStart();
    Responder().expectMessage(MessageKind::Confirm, "Tüm Departmanlara Ait Z Raporu", true);
    expectSaved();
    expectDone();
    ASSERT_TRUE(run(QString()).ok);
    EXPECT_EQ(count("FISARSIV"), 3);
    EXPECT_EQ(count("ADISYON"), 1);
    EXPECT_EQ(count("DEPOFIS"), 0);
    EXPECT_EQ(count("TUKETIMFIS WHERE SDEPART='06' AND ISLEM='IKRAM' AND CDEPOID=7"), 1);
    EXPECT_EQ(count("TUKETIMFIS"), 4);
    EXPECT_EQ(count("TUKETIMFISISL"), 4);
    EXPECT_EQ(sql("SELECT DEPT FROM XRAP").value().toString(), "GX");
}

// What open bills do to the run, by the settings and the answers.
TEST_P(ZReportTest, OpenBillsStopMoveDeleteOrStay) {
    const struct {
        const char* name;
        const char* move;   // "Uzat", answered yes
        const char* stop;   // "Durdur"
        const char* remove; // "Sil", answered yes
        bool runs;
        int openLeftToday; // the open bill still on the day
        int openMoved;     // the open bill on the next day
    } cases[] = {
        {"stop", "0", "1", "0", false, 1, 0},
        {"move", "1", "1", "0", true, 0, 1},
        {"delete", "0", "0", "1", true, 0, 0},
        {"stay", "0", "0", "0", true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM ADISYON");
        sql("DELETE FROM ADSSATIR");
        sql("DELETE FROM FISARSIV");
        sql("DELETE FROM FSSTRARV");
        bill(1, "05", "Z1", "SATIS", {{1, 2, 100, 0}});
        bill(3, "05", "12", "SATIS", {{3, 4, 10, 0}});
        WriteParam("X Raporu", "Z Raporu Alinirken Acik Adisyonlari Uzat", c.move);
        WriteParam("X Raporu", "Z Raporu Alınırken Açık Adisyon Varsa Durdur", c.stop);
        WriteParam("X Raporu", "Z Raporu Alınırken Açık Adisyonları Sil", c.remove);
        expectStart();
        if (QLatin1String(c.move) == "1")
            Responder().expectMessage(MessageKind::Confirm, "Açık Masalar Bir Gün Sonraya", true);
        if (QLatin1String(c.remove) == "1")
            Responder().expectMessage(MessageKind::Confirm,
                                      "Acık Adisyonlar Var Once Onlar "
                                      "Silinsin mi ?",
                                      true);
        if (c.runs) {
            expectSaved();
            expectDone();
        } else
            Responder().expectMessage(MessageKind::Info,
                                      "Açık Adisyonlar Var Once Onları Kapatınız");
        const QString before = dayState();
        const ZReportResult r = run();
        EXPECT_EQ(r.ok, c.runs);
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty())
            << Responder().pendingExpectations().join('|').toStdString();
        if (!c.runs) {
            EXPECT_TRUE(r.cancelled);
            EXPECT_EQ(dayState(), before);
            continue;
        }
        // The open bill is never archived; the closed one always.
        EXPECT_EQ(count("FISARSIV WHERE FISCOUNTER=3"), 0);
        EXPECT_EQ(count("FISARSIV WHERE FISCOUNTER=1"), 1);
        EXPECT_EQ(count("ADISYON WHERE FISCOUNTER=3 AND TARIH=?", {SqlDialect::bindDate(kZDay)}),
                  c.openLeftToday);
        EXPECT_EQ(count("ADISYON WHERE FISCOUNTER=3 AND TARIH=?",
                        {SqlDialect::bindDate(kZDay.addDays(1))}),
                  c.openMoved);
        EXPECT_EQ(count("ADSSATIR WHERE FISCOUNTER=3"), c.openLeftToday + c.openMoved);
    }
}

// A failure in the middle of the run leaves the day as it was, whatever step it hits.
TEST_P(ZReportTest, AFailureLeavesTheDayAsItWas) {
    const struct {
        const char* name;
        const char* drop;     // the table that makes the step fail
        const char* question; // asked after the failure; answered so that the run stops
        bool answer;
        const char* error; // in the failure message
    } cases[] = {
        {"archive", "FSSTRARV", "ADISYON ARSIVE KALDIRMA ISLEMINDE HATA OLUSTU", false,
         "ISLEM KULLANICI TARAFINDAN IPTAL EDILDI"},
        {"slip", "DEPOFISISL", "Stoktan düşerken hata oluştu; Z Raporu alma işlemini iptal", true,
         ""},
        {"report row", "XRAP", nullptr, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        usualDay();
        WriteParam("X Raporu", "Z Raporu Alınırken Açık Adisyon Varsa Durdur", "0");
        // PostgreSQL refuses to drop a table a view reads without CASCADE.
        sql(QStringLiteral("DROP TABLE ") + c.drop +
            (GetParam() == Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
        const QString before = dayState();
        expectStart(); // nothing is saved: the report is kept only with a finished run
        if (c.question)
            Responder().expectMessage(MessageKind::YesNo, c.question, c.answer);
        Responder().expectMessage(MessageKind::Big, QStringLiteral("Z Raporu Alınamadı.") +
                                                        QString::fromUtf8(c.error));
        const ZReportResult r = run();
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty())
            << Responder().pendingExpectations().join('|').toStdString();
        EXPECT_EQ(dayState(), before);
        EXPECT_EQ(count("DEPOFIS"), 0);
        EXPECT_FALSE(ZReportInProgress());
    }
}

// Going on after a failed slip keeps the rest of the run: the failed slips alone are missing.
TEST_P(ZReportTest, GoingOnAfterASlipErrorKeepsTheRest) {
    usualDay();
    WriteParam("X Raporu", "Z Raporu Alınırken Açık Adisyon Varsa Durdur", "0");
    sql("DROP TABLE DEPOFISISL");
    expectStart();
    expectSaved();
    // Each of the three slips fails once; "No" goes on without it.
    for (int i = 0; i < 3; ++i)
        Responder().expectMessage(MessageKind::YesNo, "Stoktan düşerken hata oluştu", false);
    expectDone();
    const ZReportResult r = run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(count("FISARSIV"), 2);
    EXPECT_EQ(count("ADISYON WHERE DEPKODU='05'"), 1);
    EXPECT_EQ(count("DEPOFIS"), 0);
    EXPECT_EQ(count("XRAP"), 1);
    EXPECT_EQ(count("[LOG] WHERE ISLEM='ZRAPOR'"), 3);
}

// Going on after a failed archive copy: its savepoint is rolled back (the bills are not half
// copied), the closed bills stay whole in the live tables for the next run (neither deleted
// without their copy nor taken off the stock twice) and the report row is kept.
TEST_P(ZReportTest, GoingOnAfterAnArchiveErrorKeepsTheBillsAndTheRest) {
    usualDay();
    WriteParam("X Raporu", "Z Raporu Alınırken Açık Adisyon Varsa Durdur", "0");
    // The bills copy, the lines copy fails: the copied bills must go back with it.
    sql(QStringLiteral("DROP TABLE FSSTRARV") +
        (GetParam() == Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
    expectStart();
    expectSaved();
    Responder().expectMessage(MessageKind::YesNo, "ADISYON ARSIVE KALDIRMA ISLEMINDE HATA", true);
    expectDone();
    const ZReportResult r = run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(count("FISARSIV"), 0);
    EXPECT_EQ(count("ADISYON WHERE DEPKODU='05'"), 3);
    EXPECT_EQ(count("ADSSATIR WHERE FISCOUNTER IN (1,2)"), 3);
    EXPECT_EQ(count("DEPOFIS"), 0);
    EXPECT_EQ(count("XRAP"), 1);
}

// The head-office transfer runs once every bill has left: SQLite has no such procedure, the
// test server none either; both are reported, after the run is complete.
TEST_P(ZReportTest, TheHeadOfficeTransferIsReported) {
    bill(1, "05", "Z1", "SATIS", {{1, 2, 100, 0}});
    WriteParam("X Raporu", "Satislari Merkeze Gonder", "1");
    expectStart();
    expectSaved();
    expectDone();
    Responder().expectMessage(MessageKind::Error, "SP_POS_SATISLARI_MERKEZE_AKTAR");
    ASSERT_TRUE(run().ok);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_EQ(count("FISARSIV"), 1);
}

// The department's graphic report after the run: a missing layout is made empty and told.
TEST_P(ZReportTest, TheGraphicReportLayoutIsLookedFor) {
    bill(1, "05", "Z1", "SATIS", {{1, 2, 100, 0}});
    WriteParam("X Raporu", "05Nolu Departmanda X Raporunu Grafik Yazdir", "1");
    expectStart();
    expectSaved();
    expectDone();
    Responder().expectMessage(MessageKind::Info, "Xrap.fr3 dizaynı bulunamadı");
    ASSERT_TRUE(run().ok);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_FALSE(FindLayoutFile("Xrap.fr3").isEmpty());
}

// Closes a bill on a second connection just before the run deletes its bills.
class ZCloseElsewhere : public StatementObserver {
public:
    explicit ZCloseElsewhere(const ConnectionTarget& target) : other_("z-other") {
        other_.setTarget(target);
    }
    void willExecute(TZelvoriDB&, const QString& sql, const QVariantList&) override {
        if (done_ || !sql.startsWith(" DELETE FROM ADSSATIR"))
            return;
        done_ = true;
        result = other_.exec("UPDATE ADISYON SET MASANO='Z12' WHERE FISCOUNTER=3");
    }
    void executed(TZelvoriDB&, const QString&, const QVariantList&, double) override {}
    StatementResult result;

private:
    TZelvoriDB other_;
    bool done_ = false;
};

// A bill another terminal closes while the run works is neither archived nor deleted: it waits
// for the next run. (SQLite's write lock keeps the other terminal waiting until the end.)
TEST_P(ZReportTest, ABillClosedMeanwhileWaitsForTheNextRun) {
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "the other terminal waits for the write lock on SQLite";
    usualDay();
    WriteParam("X Raporu", "Z Raporu Alınırken Açık Adisyon Varsa Durdur", "0");
    ZCloseElsewhere other(program().target());
    db().setObserver(&other);
    expectStart();
    expectSaved();
    expectDone();
    const ZReportResult r = run();
    db().setObserver(nullptr);
    ASSERT_TRUE(other.result.ok) << other.result.error.toStdString();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(count("FISARSIV WHERE FISCOUNTER=3"), 0);
    EXPECT_EQ(count("ADISYON WHERE FISCOUNTER=3 AND MASANO='Z12'"), 1);
    EXPECT_EQ(count("ADSSATIR WHERE FISCOUNTER=3"), 1);
    EXPECT_EQ(count("FISARSIV"), 2);
}

TEST_P(ZReportTest, TwoRunsOnOneDayGiveTwoReportRows) {
    usualDay();
    WriteParam("X Raporu", "Z Raporu Alınırken Açık Adisyon Varsa Durdur", "0");
    for (int i = 0; i < 2; ++i) {
        expectStart();
        expectSaved();
        expectDone();
        ASSERT_TRUE(run().ok);
        Clock::install(std::make_unique<FixedClock>(QDateTime(kZDay, QTime(23, 50, 0))));
    }
    EXPECT_EQ(count("XRAP WHERE DEPT='05' AND TARIH=?", {SqlDialect::bindDate(kZDay)}), 2);
    EXPECT_EQ(count("FISARSIV"), 2);
    EXPECT_EQ(QDir(program().path("ZRAP")).entryList(QDir::Files).size(), 2);
}

TEST_P(ZReportTest, AWrongOrEmptyCodeOpensNothingAndSaysWhy) {
    usualDay();
    const QString wrong = QStringLiteral("Z Raporu Şifresi Hatalı");
    const QString unset = QStringLiteral("Z Raporu Şifresi Tanımlı Değil");
    const struct {
        const char* name;
        std::optional<QString> stored; // none: the default
        std::optional<QString> typed;  // none: cancelled; not asked while no code is set
        QString told;                  // empty: nothing
    } cases[] = {
        {"wrong", std::nullopt, QString("736"), wrong},
        {"empty typed", std::nullopt, QString(""), wrong},
        {"cancelled", std::nullopt, std::nullopt, {}},
        {"hash of another", HashPassword("999"), QString("735"), wrong},
        {"clear other", QString("999"), QString("735"), wrong},
        {"empty stored", QString(""), std::nullopt, unset},
    };
    const QString before = dayState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            WriteParam("Sistem", "Z Raporu Şifresi", *c.stored);
        if (c.told != unset)
            Responder().expectText("Z Raporu Şifresini Giriniz", c.typed);
        if (!c.told.isEmpty())
            Responder().expectMessage(MessageKind::Info, c.told);
        const ZReportResult r = run();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.cancelled);
        EXPECT_TRUE(Responder().messages(MessageKind::Confirm).isEmpty());
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty())
            << Responder().pendingExpectations().join(", ").toStdString();
        EXPECT_EQ(dayState(), before);
    }
    WriteParam("Sistem", "Z Raporu Şifresi", HashPassword("4821"));
    expectStart("4821");
    Responder().expectMessage(MessageKind::Info, "Açık Adisyonlar Var Once Onları Kapatınız");
    EXPECT_TRUE(run().cancelled);
}

// Outside hotel mode the business date moves once the day has no bill left; never in hotel
// mode, nor while open bills stay on it.
TEST_P(ZReportTest, TheDateMovesOutsideHotelMode) {
    const struct {
        const char* name;
        const char* mode;
        bool openBill;
        bool moves;
    } cases[] = {
        {"restaurant", "1", false, true},
        {"member club", "2", false, true},
        {"hotel", "0", false, false},
        {"restaurant, open bill kept", "1", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        bill(1, "05", "Z1", "SATIS", {{1, 2, 100, 0}});
        if (c.openBill)
            bill(3, "05", "12", "SATIS", {{3, 4, 10, 0}});
        WriteParam("X Raporu", "Z Raporu Alınırken Açık Adisyon Varsa Durdur", "0");
        WriteParam("Entegrasyon", "Otel/Restoran/Uye (0/1/2)", c.mode);
        WriteParam("Adisyon", "Z Raporu Alındığında Gün Bitmesede Tarihi Ilerlet", "1");
        WriteParam("Fis Noları", "03", "57");
        expectStart();
        expectSaved();
        expectDone();
        if (c.moves)
            Responder().expectMessage(MessageKind::Info, "Gün Kapatıldı ; Program Tarihi :" +
                                                             LocalDateText(kZDay.addDays(1)));
        const ZReportResult r = run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.dateMoved, c.moves);
        EXPECT_EQ(ProgramDate(), c.moves ? kZDay.addDays(1) : kZDay);
        EXPECT_EQ(ReadSetting(setting::SlipNumber(3)), c.moves ? "0" : "57");
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty())
            << Responder().pendingExpectations().join('|').toStdString();
    }
}

// On the day itself the date stays unless the setting says to move it anyway.
TEST_P(ZReportTest, TheDayItselfMovesOnlyWhenTheSettingSays) {
    bill(1, "05", "Z1", "SATIS", {{1, 2, 100, 0}});
    WriteParam("Entegrasyon", "Otel/Restoran/Uye (0/1/2)", "1");
    expectStart();
    expectSaved();
    expectDone();
    const ZReportResult r = run();
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.dateMoved);
    EXPECT_EQ(ProgramDate(), kZDay);
}

POS_DB_TEST_SUITE(ZReportTest);

} // namespace
} // namespace pos::test
