/*
 * Checks that FillDemoData turns a freshly created, empty main database file into a demo
 * restaurant and hotel, and that the program can then start on it and be driven. SetUp registers
 * the schemas and creates the empty file in the temporary folder's DB subfolder. FillDemoData runs
 * on that file before startProgram points the program folder at the temporary folder and starts
 * the data module with the bare file name as its start-up argument. count goes through that
 * module's database, so it works only after startProgram. The first test inspects rows, settings
 * and hashed codes; the second logs in by keypad and takes an order through the main window.
 */
#include "tools/DemoData.h"

#include "auth/CardIdentity.h"
#include "core/ConnectionSettings.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/Passwords.h"
#include "core/ProgramFolder.h"
#include "core/TFSDM.h"
#include "core/schema/DatabaseFactory.h"
#include "dayend/DayEndSettings.h"
#include "platform/Clock.h"
#include "pos/TFMain.h"
#include "pos/TableMapView.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "printing/PrintSettings.h"
#include "printing/PrinterDefinitions.h"
#include "schema/AllSchemas.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WindowDriving.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace pos::test {
namespace {

class DemoDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllSchemas();
        // QTemporaryDir can fail to create its folder; asserting here stops the test before any
        // path under it is used.
        ASSERT_TRUE(dir.isValid());
        // The DB subfolder has to exist before createFile writes the file into it.
        QDir(dir.path()).mkpath("DB");
        file = dir.filePath("DB/ZELVORI.db");
        QString error;
        ASSERT_TRUE(DatabaseFactory::createFile(file, DatabaseRole::Main, &error))
            << error.toStdString();
    }
    // Destroys the data module before the fixture's own members go, so the program lets go of the
    // file while the temporary folder still exists.
    void TearDown() override { module.reset(); }
    // The program started on the demo file, as the set-up tool's folder is used.
    TZelvoriDB& startProgram() {
        ProgramFolder::set(dir.path());
        // Only the file name is passed, not the full path; the program folder set just above is
        // what ties it to the temporary file.
        StartupArguments() = QStringList{"ZELVORI.db"};
        module = std::make_unique<TFSDM>();
        return module->DB;
    }
    // A failed statement records a non-fatal failure naming the SQL and its error, but the test
    // goes on with whatever value the result then yields.
    int count(const QString& sql, const QVariantList& params = {}) {
        const StatementResult r = module->DB.exec(sql, params);
        EXPECT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
        return r.value().toInt();
    }

    QTemporaryDir dir;
    QString file;
    std::unique_ptr<TFSDM> module;
};

TEST_F(DemoDataTest, AFreshFileGetsABelievableRestaurantAndHotelThatTheProgramCanLogInTo) {
    QString error;
    ASSERT_TRUE(FillDemoData(file, &error)) << error.toStdString();
    // If starting the program already opened the database, the explicit open is skipped; otherwise
    // it is tried and `error` carries its reason into the message.
    ASSERT_TRUE(startProgram().isOpen() || module->DB.open(&error)) << error.toStdString();

    // Tables placed on the map in a tidy grid: no two icons of a department on one spot.
    EXPECT_GE(count("SELECT COUNT(*) FROM MASALAR WHERE XPOS>0 AND YPOS>0 AND KISIS>0"), 20);
    // Grouping by department and position leaves one row per spot that holds more than one table,
    // so the outer count must be zero.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT DEPART,XPOS,YPOS FROM MASALAR GROUP BY "
                    "DEPART,XPOS,YPOS HAVING COUNT(*)>1) T"),
              0);
    EXPECT_GE(count("SELECT COUNT(DISTINCT MASAGRUP) FROM MASALAR WHERE DEPART='01'"), 3);
    // The default "0" means a setting that was never written fails this check, just as a wrong
    // value would.
    EXPECT_EQ(ReadParam("Menu", "Masaları X Y Pos Gore Yerlestir", "0"), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEPART WHERE TUR='B' AND KODU IN "
                    "('01','02','03','04')"),
              4);

    // Products with prices, groups, revenue groups; the start-up warning finds none missing.
    EXPECT_GE(count("SELECT COUNT(*) FROM STOK WHERE TURU='Mamul' AND SFIYAT1>0 AND SDOVIZ='TL' "
                    "AND GRUP IN (SELECT KODU FROM STOKGRUP) AND GGRUP IN (SELECT KODU FROM "
                    "GELIRGRUP) AND POSTURU IN ('1','2') AND HYERI IN (1,2) AND SATISKDV>0"),
              40);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STOK WHERE TURU='MAMUL' AND (GGRUP='' OR GGRUP IS "
                    "NULL)"),
              0);
    EXPECT_GE(count("SELECT COUNT(*) FROM STOKGRUP"), 10);
    // The quick list must be neither too short nor too long: between 8 and 12 products inclusive.
    const int quick = count("SELECT COUNT(*) FROM STOK WHERE HLISTE=1");
    EXPECT_GE(quick, 8);
    EXPECT_LE(quick, 12);
    EXPECT_GE(count("SELECT COUNT(*) FROM OZELLIK WHERE STOKID IN (SELECT STOKID FROM STOK)"), 3);
    EXPECT_GE(count("SELECT COUNT(*) FROM BARKOD B, STOK S WHERE S.STOKID=B.STOKID AND "
                    "S.BARKOD=B.BARKOD"),
              3);
    // Both currencies need a rate above 1 dated today, bound in the dialect's own date form so the
    // comparison matches how dates are stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL WHERE KODU IN ('USD','EURO') AND KUR4>1 AND "
                    "TARIH=?",
                    {SqlDialect::bindDate(Clock::today())}),
              2);

    // Waiters log in with the documented PINs and card: the program's own lookup finds them,
    // and no clear value is stored.
    const struct {
        // A null waiter marks an entry that must match nobody, as "1234" does.
        const char* entry;
        const char* waiter;
    } logins[] = {{"1111", "AYSE"},         {"2222", "MEHMET"}, {"3333", "CAN"},
                  {"4000123456", "ZEYNEP"}, {"9999", "SEF"},    {"1234", nullptr}};
    for (const auto& login : logins) {
        const std::vector<WaiterRow> found = FindWaitersByEntry(login.entry);
        if (!login.waiter) {
            EXPECT_TRUE(found.empty()) << login.entry;
            continue;
        }
        // Asserting stops at the first entry that finds no waiter or several, before found[0] is
        // read.
        ASSERT_EQ(found.size(), 1u) << login.entry;
        EXPECT_EQ(found[0].code, login.waiter);
        EXPECT_GT(found[0].groupId, 0);
    }
    // None of the entries typed at the keypad may appear in clear in the stored column, even
    // though the lookup above finds every one of them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM GARSON WHERE GSIFRE IN "
                    "('1111','2222','3333','4000123456','9999')"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GARSON WHERE GYETKI='SEF'"), 1);
    EXPECT_GT(count("SELECT COUNT(*) FROM GARSONGRUPYETKI WHERE YETKIVAR=0"), 0);
    // USER is bracketed because it is a reserved word in SQL.
    EXPECT_EQ(count("SELECT COUNT(*) FROM [USER] WHERE KODU='ADMIN' AND YETKISI=7"), 1);

    // Rooms in house as the guest lookup finds them (reservation, agency, guest card), and the
    // cash and staff folios.
    EXPECT_GE(count("SELECT COUNT(*) FROM CIN, RES, ACENTA, MISAFIR WHERE RES.KNO=CIN.KNO AND "
                    "RES.DURUM='I' AND RES.ACENTAID=ACENTA.ACENTAID AND MISAFIR.MID=RES.MID AND "
                    "CIN.ODA>0"),
              5);
    // The guest card number must belong to exactly one person of a checked-in stay.
    EXPECT_EQ(count("SELECT COUNT(*) FROM REZKISI, CIN WHERE CIN.KNO=REZKISI.KNO AND "
                    "MKARTNO=?",
                    {"G101-2"}),
              1);
    // The cash folio and the staff folio, one row each.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CIN WHERE ODANO IN ('T9999','TPERSONEL')"), 2);

    // Ready for an evening: order slips, the codes of the README (stored hashed), a bill and a
    // kitchen printer writing into the program folder.
    EXPECT_EQ(ReadParam("Siparis", "Siparis Cıktıları Verilsin", "0"), "1");
    EXPECT_TRUE(SettingPasswordMatches("Sistem", "Sistem Şifresi", "2468"));
    EXPECT_TRUE(FullXReportCodeMatches("4321"));
    EXPECT_TRUE(RestrictedXReportCodeMatches("4320"));
    EXPECT_FALSE(FullXReportCodeMatches("4320"));
    EXPECT_TRUE(ZReportCodeMatches("8765"));
    EXPECT_FALSE(ZReportCodeMatches("735")) << "not the default any more";
    // The codes are checked through the matching functions above, yet none of them may sit in
    // clear among the stored settings.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONFIG WHERE VALUESTR IN ('2468','4321','4320','8765')"),
              0);
    // Every department sends its bill, and its place 1 orders, to a file path relative to the
    // program folder.
    for (const char* department : {"01", "02", "03", "04"}) {
        EXPECT_EQ(PrinterDefinitions::billPrinter(department), "file:Cikti/ADISYON.txt");
        EXPECT_EQ(PrinterDefinitions::placePrinter(department, 1), "file:Cikti/MUTFAK.txt");
    }
    EXPECT_TRUE(QDir(dir.filePath("Cikti")).exists());
    // The entries are joined into one text so each code, and the bill printer's target, can be
    // found by substring whatever line it is on.
    const QString codes = DemoCodeEntries().join('\n');
    for (const char* code : {"2468", "4321", "4320", "8765", "file:Cikti/ADISYON.txt"})
        EXPECT_TRUE(codes.contains(code)) << code;

    // Only on a file with no program running on it.
    EXPECT_FALSE(FillDemoData(file, &error));
}

TEST_F(DemoDataTest, ANewcomerLogsInSeesTheRestaurantAndTakesAnOrder) {
    QString error;
    ASSERT_TRUE(FillDemoData(file, &error)) << error.toStdString();
    startProgram();
    // Here the open is required outright, unlike the first test, which accepts a database already
    // opened at start-up.
    ASSERT_TRUE(module->DB.open(&error)) << error.toStdString();
    // A bill already open on one table, so the map shows both states.
    ASSERT_TRUE(module->DB
                    .exec("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI,GARSONKODU,TOPLAM) "
                          "VALUES (1000900,'01',(SELECT MIN(MASANO) FROM MASALAR WHERE "
                          "DEPART='01'),2,'AYSE',450)")
                    .ok);
    WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "01");
    // Reset before the bill data module and the window are made, so they start from reset state
    // rather than one left by an earlier test in the process.
    PosState::reset();
    TFDM fdm;
    TFMain window(fdm);
    // The expectation must be in place before Open, which shows the login; the handler types 1111
    // on the keypad and confirms.
    Responder().expectModal("pos::TFTSLogin", [](QObject* login) {
        tapDigits(login, "1111");
        press(login, "ESifre", Qt::Key_Return);
        return result(login);
    });
    window.Open();
    window.resize(1280, 800);
    window.show();
    EXPECT_EQ(LoginContext::current().WaiterCode, "AYSE");
    ASSERT_EQ(window.MR->currentIndex(), TFMain::MasaPage);
    const std::vector<TableMapEntry>& tables = window.tableMap()->entries();
    EXPECT_GE(tables.size(), 10u);
    // Icon 1 counts as occupied; the single bill inserted above makes exactly one.
    const auto occupied = std::count_if(tables.begin(), tables.end(),
                                        [](const TableMapEntry& t) { return t.icon == 1; });
    EXPECT_EQ(occupied, 1);
    EXPECT_FALSE(SaveScreenshot(&window, "demo-table-map").isEmpty());

    // A free table, the persons and "Yeni Çek Aç", then one product of the quick list.
    const auto free = std::find_if(tables.begin(), tables.end(),
                                   [](const TableMapEntry& t) { return t.icon == 0; });
    // Asserted because `free` is dereferenced below.
    ASSERT_NE(free, tables.end());
    Responder().expectModal("pos::TFMasaIslem", [](QObject* dialog) {
        choose(dialog, "CbKisi", "2");
        tap(dialog, "BtnYeniCek");
        return result(dialog);
    });
    tapTable(&window, free->table);
    ASSERT_TRUE(fdm.hasBill());
    // No waiter chosen in the dialog: the waiter page asks who serves the table.
    ASSERT_EQ(window.MR->currentIndex(), TFMain::GarsonPage);
    // Lets pending events run before the waiter button is looked up and tapped.
    QCoreApplication::processEvents();
    tap(&window, "garson_AYSE");
    ASSERT_EQ(window.MR->currentIndex(), TFMain::MenuPageIndex);
    EXPECT_EQ(fdm.tAdisyon.value("GARSONKODU").toString(), "AYSE");
    const QStringList products = buttonNames(&window, "urun_");
    ASSERT_FALSE(products.isEmpty());
    tap(&window, products.front());
    EXPECT_EQ(fdm.tAdsSatir.recordCount(), 1);
    EXPECT_FALSE(SaveScreenshot(&window, "demo-menu-page").isEmpty());
    // Registered before the tap that raises the message, so the message is answered instead of
    // counted as unexpected.
    Responder().expectMessage(MessageKind::Info, "Yazıcıya Gönderildi");
    tap(&window, "AraHesap");
    EXPECT_EQ(module->DB.exec("SELECT COUNT(*) FROM ADSSATIR").value().toInt(), 1);
    EXPECT_EQ(window.MR->currentIndex(), TFMain::MasaPage);

    // The bill goes to the demo's bill printer, a file of the program folder.
    tapTable(&window, free->table);
    ASSERT_TRUE(fdm.hasBill());
    tap(&window, "btnAdisyon");
    // The bill printer's target is relative to the program folder, which is the temporary folder
    // here.
    QFile printed(dir.filePath("Cikti/ADISYON.txt"));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // The comparison is on raw bytes; the spaced-out word is what the printed bill is expected to
    // contain.
    EXPECT_TRUE(printed.readAll().contains("T O P L A M"));
}

} // namespace
} // namespace pos::test
