/*
 * Tests the X report of a business day. BuildXReport gathers a department's bills into text blocks
 * with totals, and XReportModeForCode and AskXReportMode turn an access code into the full or
 * restricted mode. LayXReportLines and EncodeXReportJob lay lines out into numbered pages and
 * printer bytes, and PrintXReport sends them. The TFXRapFilitre, TFXRaporu and TFRaporDosyaSec
 * windows pick the hours, show and save reports, and reopen old ones. The fixture switches to the
 * Turkish locale and clears the shared time window before inserting its data, and puts both back
 * afterwards.
 */
#include "printing/XReport.h"

#include "auth/TouchKeypad.h"
#include "core/Formatting.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/Passwords.h"
#include "dayend/TFXRaporu.h"
#include "platform/RawPrint.h"
#include "pos/bill/PosState.h"
#include "printing/OutputChannel.h"
#include "printing/TFRaporDosyaSec.h"
#include "printing/TFXRapFilitre.h"
#include "printing/TemplatePrint.h"
#include "printing/XReportPrint.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/RunTask.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WindowDriving.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>

namespace pos::test {
namespace {

// The business day of department "05" (hand-computed below):
//   1 cash     12:30  200  slip   2 × Şiş Kebap 80, 2 × Ayran 20; one kebap returned
//   2 card     13:15  150         1 × Şiş Kebap, 1 × Sütlaç 70 (10 % line discount); discount 15
//   3 room     20:00  100  slip   5 × Ayran; service 10
//   4 staff    21:00   40         2 × Ayran, on the staff account P1
//   5 cash     23:30   80  slip   1 × Şiş Kebap, paid 2 USD at 40
// and, not in the department's report: an open bill of "05", a bill of yesterday and a
// closed bill of department "06" (cash 500, in the all-departments report only).
class XReportTest : public DbTest {
protected:
    void AfterStart() override {
        // PosState is reset so an integration mode set by another test does not change which
        // payments count as collected.
        PosState::reset();
        previousLocale = FormatLocale();
        // The Turkish locale gives the decimal comma and dot grouping of "1.070,00" that the
        // expected lines hold.
        SetFormatLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        // The window is shared state reached by reference; clearing it here and in BeforeStop
        // keeps the hours one test sets from reaching the next.
        CurrentXReportTimeWindow() = XReportTimeWindow{};
        // Bills take this date unless bill() is given another.
        day = ProgramDate();
        sql("INSERT INTO DEPART (KODU, ADI) VALUES ('05', 'Deniz Restoran'), ('06', 'Havuz Bar')");
        sql("INSERT INTO GARSON (GKODU, GADI) VALUES ('G1', 'Ayşe Yılmaz')");
        sql("INSERT INTO GELIRGRUP (KODU, ADI) VALUES ('01', 'YIYECEK'), ('02', 'ICECEK')");
        // Only Kuzu Eti has a last price, which together with the recipe below prices the raw
        // material: four kebaps sold × 0.2 kg = 0.8 kg, which at 400 gives 320.
        const struct {
            int id;
            const char* name;
            const char* group;
            double lastPrice;
        } products[] = {{2, "Şiş Kebap", "01", 0},
                        {3, "Ayran", "02", 0},
                        {4, "Sütlaç", "01", 0},
                        {10, "Kuzu Eti", "", 400}};
        for (const auto& p : products)
            sql("INSERT INTO STOK (STOKID, KODU, ADI, GGRUP, SONALISF) VALUES (?, ?, ?, ?, ?)",
                {p.id, QStringLiteral("U%1").arg(p.id, 2, 10, QLatin1Char('0')),
                 QString::fromUtf8(p.name), QString::fromLatin1(p.group), p.lastPrice});
        // A kebap takes 0.2 kg of lamb.
        sql("INSERT INTO RECETE (URUNID, STOKID, ORAN) VALUES (2, 10, 0.2)");

        // The last argument is a SET fragment for columns this helper does not insert, such as the
        // payment split and guest count.
        bill(1, "05", "Z1", "SATIS", 200, "12:30:00", 1, "ONAKIT=200,KISI=2");
        bill(2, "05", "Z2", "SATIS", 150, "13:15:00", 0,
             "OKK=150,KKTURU='VISA',KISI=3,INDTUTAR=15");
        bill(3, "05", "Z3", "SATIS", 100, "20:00:00", 1,
             "OACIK=100,MKNO=101,KISI=1,SERVISTUTAR=10");
        bill(4, "05", "Z4", "PERSONEL", 40, "21:00:00", 0,
             "OACIK=40,MUSTERIID=7,MUSTERIKODU='P1',MUSTERIADI='Ayşe Yılmaz',KISI=1");
        bill(5, "05", "Z5", "SATIS", 80, "23:30:00", 1,
             "ONAKIT=80,DTURU='USD',DOVIZTOPLAM=2,DOVIZKURU=40,KISI=1");
        // Bill 6 is the open bill; it adds to the count only when the open-bills parameter is set.
        bill(6, "05", "12", "SATIS", 999, "14:00:00", 1, "ONAKIT=999,KISI=4");
        bill(7, "05", "Z7", "SATIS", 300, "14:00:00", 1, "ONAKIT=300,KISI=2", day.addDays(-1));
        bill(8, "06", "Z8", "SATIS", 500, "15:00:00", 1, "ONAKIT=500,KISI=2");
        line(1, 2, 2, 80);
        line(1, 3, 2, 20);
        line(2, 2, 1, 80);
        line(2, 4, 1, 70, 0.1);
        line(3, 3, 5, 20);
        line(4, 3, 2, 20);
        line(5, 2, 1, 80);
        line(6, 2, 10, 80);
        // Department 06's 25 Ayran at 20 make up its 500.
        line(8, 3, 25, 20);
        // One kebap of bill 1 is returned, and is listed in the return block at 80.
        sql("INSERT INTO ADSIADE (FISCOUNTER, STOKID, ADET, BIRIMFIYAT, TUTAR) VALUES "
            "(1, 2, 1, 80, 80)");
    }
    void BeforeStop() override {
        SetFormatLocale(previousLocale);
        CurrentXReportTimeWindow() = XReportTimeWindow{};
    }
    void bill(int id, const char* department, const char* table, const char* kind, double total,
              const char* closed, int slip, const char* columns, QDate date = {}) {
        const QDate billDate = date.isValid() ? date : day;
        sql("INSERT INTO ADISYON (FISCOUNTER, DEPKODU, MASANO, TUR, TOPLAM, TARIH, KSAATI, "
            "FISLI, GARSONKODU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'G1')",
            {id, QString::fromLatin1(department), QString::fromLatin1(table),
             QString::fromLatin1(kind), total, SqlDialect::bindDate(billDate),
             SqlDialect::bindDateTime(
                 QDateTime(billDate, QTime::fromString(QString::fromLatin1(closed), "HH:mm:ss"))),
             slip});
        // The fragment is spliced into the statement as it stands, so it must be valid SQL for the
        // table.
        sql(QStringLiteral("UPDATE ADISYON SET ") + QString::fromUtf8(columns) +
                QStringLiteral(" WHERE FISCOUNTER=?"),
            {id});
    }
    void line(int bill, int product, double quantity, double price, double discount = 0) {
        sql("INSERT INTO ADSSATIR (FISCOUNTER, STOKID, ADET, BIRIMFIYAT, TUTAR, INDORAN) VALUES "
            "(?, ?, ?, ?, ?, ?)",
            {bill, product, quantity, price, quantity * price, discount});
    }
    // The defaults give department 05's full report over the whole day.
    XReportResult report(const QString& department = QStringLiteral("05"),
                         XReportMode mode = XReportMode::Full,
                         XReportTimeWindow window = XReportTimeWindow{}) {
        XReportRequest request;
        request.department = department;
        request.mode = mode;
        request.window = window;
        return BuildXReport(request);
    }
    // Every expected line appears, in this order.
    static void expectLines(const XReportResult& r, const QStringList& expected) {
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // Each search starts just after the previous match, so other lines may lie between
        // expected ones, but their order must hold.
        qsizetype from = 0;
        for (const QString& e : expected) {
            const qsizetype at = r.lines.indexOf(e, from);
            EXPECT_GE(at, 0) << "missing or out of order: \"" << e.toStdString() << "\"\n"
                             << r.text().toStdString();
            // A missing line leaves the start where it was, so the lines after it are still
            // checked.
            if (at >= 0)
                from = at + 1;
        }
    }

    QDate day;
    QLocale previousLocale;
};

TEST_P(XReportTest, TheDepartmentsReportSumsItsClosedBillsOfTheDayBlockByBlock) {
    // Turns on the waiter block, which is off by default.
    WriteParam("X Raporu", "Garson Performans Analizi", "1");
    const XReportResult r = report();
    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(", ").toStdString();
    // Five closed bills of 05 today: 200 + 150 + 100 + 40 + 80 = 570. Collected is cash 280 plus
    // card 150.
    EXPECT_EQ(r.totals.bills, 5);
    EXPECT_NEAR(r.totals.total, 570, 0.001);
    EXPECT_NEAR(r.totals.collected, 430, 0.001); // hotel mode: cash and card
    EXPECT_EQ(r.lines.first(), " ***** ZELVORI POS SISTEM *****");
    EXPECT_EQ(r.lines.last(), " ***** ZELVORI POS SISTEM *****");
    // Shares are of the 430 collected: 280 gives 65 %, 150 gives 35 %, and the 140 of room and
    // staff credit gives 33 %. The 8 guests share 570 as 71,25, five bills average 114, sales of
    // 530 leave out the staff bill's 40, and Ayran's 9 is 2 + 5 + 2.
    expectLines(r, {
                       "            P.TARIH :" + day.toString("dd.MM.yyyy"),
                       "Deniz Restoran",
                       "  S A T I S     A N A L I Z I  ",
                       "NAKIT      :        280,00   65%",
                       "K KARTI    :        150,00   35%",
                       "KREDI      :        140,00   33%",
                       "ALINAN     :        430,00  100%",
                       "TOPLAM     :        570,00",
                       "KALAN      :        140,00",
                       "        KREDI DETAY            ",
                       "ODA KREDI              100,00",
                       "CARI PERSONEL           40,00",
                       "ALINAN DÖVİZ ANALİZİ ",
                       "USD           2,00   80,00 TL",
                       "TL                  200,00 TL",
                       "KREDİ KARTI    ANALİZİ ",
                       "VISA                   150,00",
                       "SERVIS  :         10,00    2%",
                       "INDIRIM :         15,00    3%",
                       "KISI    :      8        71,25",
                       "ADISYON :      5       114,00",
                       "SATIS   :        530,00   93%",
                       "PERS/UYE:         40,00    7%",
                       "ODENMEZ :          0,00    0%",
                       "TOPLAM  :        570,00  100%",
                       "       IADE URUNLER ANALIZI",
                       "Şiş Kebap       1,0     80,00",
                       "       URUNLER ANALIZI",
                       "Şiş Kebap       4,0    320,00",
                       "Ayran           9,0    180,00",
                       "Sütlaç          1,0     70,00",
                       "SERVIS         +        10,00",
                       "INDIRIM        -        15,00",
                       "TUKETILEN URUN:        570,00",
                       "   GELIR GRUPLARI ANALIZI    ",
                       "ICECEK                 180,00",
                       "YIYECEK                383,00", // 320 + 70 less its 10 %
                       "TOPLAM:                563,00",
                       "   HAMMADDE MALİYET ANALIZI",
                       "Kuzu Eti         0,800    320,00",
                       "TUKETILEN HAM.:           320,00",
                       "   GARSON PERFORMANS ANALIZI",
                       "G1  Ayşe Yılma       570,00",
                       "PERSONEL  ODENMEZ IKRAM TOPLAMI",
                       "P1  Ayşe Yılmaz              40",
                       "PERSONEL TOPLAMI :        40,00",
                   });
    // Off by default: the ticket block and the account detail.
    EXPECT_FALSE(r.lines.contains("TİCKET    ANALİZİ              "));
    EXPECT_FALSE(r.lines.contains("   AÇIK HESAP DETAY            "));
}

TEST_P(XReportTest, TheTimeWindowLimitsEveryBlockToBillsClosedWithinIt) {
    // Only bills 1 (12:30) and 2 (13:15) fall between 12:00 and 14:00. That gives 350 in all, cash
    // 200 at 57 %, three kebaps and two Ayran, 0.6 kg of lamb at 400 = 240, and no staff bill.
    XReportTimeWindow lunch{QTime(12, 0), QTime(14, 0)};
    const XReportResult r = report("05", XReportMode::Full, lunch);
    EXPECT_EQ(r.totals.bills, 2);
    expectLines(r, {"NAKIT      :        200,00   57%", "TOPLAM     :        350,00",
                    "TL                  200,00 TL", "Şiş Kebap       1,0     80,00",
                    "Şiş Kebap       3,0    240,00", "Ayran           2,0     40,00",
                    "Kuzu Eti         0,600    240,00", "PERSONEL TOPLAMI :         0,00"});
    EXPECT_FALSE(r.text().contains("USD"));
    EXPECT_FALSE(r.text().contains("ODA KREDI"));

    // A night that runs over midnight takes the bills from 20:30 on and until 02:00.
    const XReportResult night =
        report("05", XReportMode::Full, XReportTimeWindow{QTime(20, 30), QTime(2, 0)});
    EXPECT_EQ(night.totals.bills, 2);
    expectLines(night, {"TOPLAM     :        120,00", "USD           2,00   80,00 TL",
                        "P1  Ayşe Yılmaz              40"});
}

TEST_P(XReportTest, TheRestrictedReportCountsOnlySlipBillsAndLeavesOutTheStaff) {
    // Only bills with a slip count: 1, 3 and 5, so 200 + 100 + 80 = 380. Cash 280 is 100 % of what
    // was collected, and 2 + 1 + 1 = 4 guests average 95.
    const XReportResult r = report("05", XReportMode::Restricted);
    EXPECT_EQ(r.totals.bills, 3);
    expectLines(r, {"NAKIT      :        280,00  100%", "K KARTI    :          0,00    0%",
                    "TOPLAM     :        380,00", "KISI    :      4        95,00",
                    " ***** ZELVORI POS SISTEM *****"});
    EXPECT_FALSE(r.text().contains("PERSONEL  ODENMEZ IKRAM TOPLAMI"));
    EXPECT_FALSE(r.text().contains("P1  Ayşe"));
}

TEST_P(XReportTest, AllDepartmentsOpenBillsAndTheRestaurantsCollectedAmount) {
    // An empty department takes every department. Bill 8 adds its 500, giving 6 bills, 1.070 in
    // all and cash of 780, which is 84 % of the 930 collected.
    const XReportResult all = report(QString());
    EXPECT_EQ(all.totals.bills, 6);
    expectLines(all, {"Genel X Raporu", "NAKIT      :        780,00   84%",
                      "TOPLAM     :      1.070,00", "Ayran          25,0    500,00"});

    WriteParam("X Raporu", "X Raporunda Acik Adisyonlari Goster", "1");
    // With open bills shown, bill 6 raises the count to six. The parameter is reset afterwards so
    // later reports leave the open bill out again.
    EXPECT_EQ(report().totals.bills, 6);
    WriteParam("X Raporu", "X Raporunda Acik Adisyonlari Goster", "0");

    // Outside the hotel the tickets and the credit count as collected.
    PosState::current().IntegrationMode = "1";
    // The second ticket line takes its caption from this parameter.
    WriteParam("Gorunum", "Ticket 2 Tusun Adi", "Edenred");
    expectLines(report(), {"NAKIT      :        280,00   49%", "Sodexho    :          0,00    0%",
                           "Edenred     :          0,00    0%", "Multinet   :          0,00    0%",
                           "ALINAN     :        570,00  100%", "KALAN      :          0,00"});
}

TEST_P(XReportTest, ADayWithoutAmountsPrintsZerosAndNoBillsIsAnError) {
    // With every bill gone, the report fails with an error and no lines.
    sql("DELETE FROM ADSSATIR");
    sql("DELETE FROM ADSIADE");
    sql("DELETE FROM ADISYON");
    XReportResult none = report();
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.error, "X Raporu Almak İçin Adisyon Yok");
    EXPECT_TRUE(none.lines.isEmpty());

    // One bill with a zero total and no guests: every share and average prints as 0,00 or 0 %.
    bill(1, "05", "Z1", "SATIS", 0, "12:00:00", 1, "KISI=0");
    expectLines(report(), {"NAKIT      :          0,00    0%", "TOPLAM     :          0,00",
                           "SERVIS  :          0,00    0%", "KISI    :      0         0,00",
                           "ADISYON :      1         0,00", "TOPLAM  :          0,00    0%"});
}

TEST_P(XReportTest, AFailingBlockIsLeftOutAndTheRestStands) {
    // Without the recipe table the raw-material block cannot be built. An error message names the
    // block, the block lands in failed, and the blocks around it still print.
    sql("DROP TABLE RECETE");
    Responder().expectMessage(MessageKind::Error, "Hammadde maliyeti");
    const XReportResult r = report();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.failed, QStringList{"Hammadde maliyeti"});
    EXPECT_FALSE(r.text().contains("HAMMADDE"));
    expectLines(r, {"   GELIR GRUPLARI ANALIZI    ", "PERSONEL  ODENMEZ IKRAM TOPLAMI"});
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(XReportTest, TheAccessCodesOpenTheFullOrTheRestrictedReport) {
    // Nothing is set: no code opens anything, not even an empty one.
    EXPECT_FALSE(XReportModeForCode("").has_value());
    EXPECT_FALSE(XReportModeForCode("1234").has_value());
    WriteParam("VASO", "X Raporu", "4321"); // a clear code of an older installation
    // The restricted code is stored hashed, the full one in clear text.
    WriteParam("VASO", "X Raporu Sadece Fişli", HashPassword("1111"));
    EXPECT_EQ(XReportModeForCode("4321"), XReportMode::Full);
    EXPECT_EQ(XReportModeForCode("1111"), XReportMode::Restricted);
    EXPECT_FALSE(XReportModeForCode("").has_value());
    // Matching the clear code leaves a hash in its place.
    EXPECT_TRUE(IsPasswordHash(ReadParam("VASO", "X Raporu", "")));

    // A wrong code is refused with a warning and gives no mode.
    Responder().expectText("X Raporu Şifresini Giriniz", QString("9999"));
    Responder().expectMessage(MessageKind::Warning, "Yetkiniz Yok");
    EXPECT_FALSE(AskXReportMode().has_value());
    Responder().expectText("X Raporu Şifresini Giriniz", QString("1111"));
    EXPECT_EQ(AskXReportMode(), XReportMode::Restricted);
}

TEST_P(XReportTest, ThePrintReachesTheReportPrinterInPagesAndIsCut) {
    PrinterListener printer;
    // Turns off the default printer so the report goes to the listener's address.
    WriteParam("X Raporu", "Varsayilan Yazici Kullan", "0");
    WriteParam("X Raporu", "Z Raporu Yazicisi", printer.address());
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", printer.address());
    // Forty lines a page for the station, which spreads the report over three pages.
    WriteStationParam("Printer", "Windows Çıktısında Satır Sayısı", "40");
    EXPECT_EQ(XReportPrinterName("05"), printer.address());
    XReportResult r = report();
    ASSERT_TRUE(r.ok);
    // Marks inserted after the first line: "@018 " asks for 18 points, "@009" returns to the base
    // size of 9, and a leading Õ makes one line bold.
    r.lines.insert(1, "@018 BÜYÜK YAZI");
    r.lines.insert(2, "@009");
    r.lines.insert(3, QString(QChar(0x00D5)) + "KOYU SATIR");

    ASSERT_TRUE(Finish(PrintXReport(r.lines, "05")));
    const QByteArray bytes = printer.received(5000, 2);
    // Two connections: the report job, then the cut sent on its own.
    ASSERT_EQ(printer.connections(), 2); // the report, then the cut
    EXPECT_TRUE(bytes.startsWith("\x1b@"));
    // 18 points on a base of 9: double width and height, back to normal on the next mark.
    EXPECT_TRUE(bytes.contains(QByteArray("\x1d!\x11") + EncodeForPrinter("     BÜYÜK YAZI\r\n")));
    // The "@009" mark resets the size with GS ! 0, and its four characters print as four blanks.
    EXPECT_TRUE(bytes.contains(QByteArray("\x1d!\x00", 3) + "    \r\n"));
    // The bold mark turns into ESC E 1 and leaves a blank in its place.
    EXPECT_TRUE(bytes.contains(QByteArray("\x1b"
                                          "E\x01",
                                          3) +
                               " KOYU SATIR\r\n"));
    EXPECT_TRUE(bytes.contains(EncodeForPrinter("Şiş Kebap       4,0    320,00\r\n")));
    EXPECT_TRUE(bytes.contains(EncodeForPrinter("NAKIT      :        280,00   65%")));
    // Three pages, each closing with its number, CRLF and a form feed.
    for (const char* footer : {" Sayfa : 1\r\n\x0c", " Sayfa : 2\r\n\x0c", " Sayfa : 3\r\n\x0c"})
        EXPECT_TRUE(bytes.contains(footer)) << footer;
    EXPECT_FALSE(bytes.contains(" Sayfa : 4"));
    const qsizetype cut = bytes.indexOf(QByteArray("\x1d\x56\x42\x00", 4)); // GS V 66 0
    // The cut comes after the last page.
    EXPECT_GT(cut, bytes.indexOf(" Sayfa : 3"));
    EXPECT_EQ(StandardOutputKind(), 0);

    // Without the cut: one job only.
    WriteParam("Kesme", "05 Kesme Komutu Gonder", "0");
    PrinterListener second;
    WriteParam("X Raporu", "Z Raporu Yazicisi", second.address());
    ASSERT_TRUE(Finish(PrintXReport({"TEK SATIR"}, "05")));
    EXPECT_TRUE(second.received().contains("TEK SATIR\r\n"));
    EXPECT_EQ(second.connections(), 1);
}

TEST_P(XReportTest, APrinterThatCannotBeReachedIsTold) {
    WriteParam("X Raporu", "Varsayilan Yazici Kullan", "0");
    // A port with nothing listening, so the send fails.
    WriteParam("X Raporu", "Z Raporu Yazicisi",
               QStringLiteral("127.0.0.1:%1").arg(PrinterListener::closedPort()));
    // The failure is shown as an error naming the address, and PrintXReport reports false.
    Responder().expectMessage(MessageKind::Error, "127.0.0.1");
    EXPECT_FALSE(Finish(PrintXReport({"SATIR"}, "05")));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(XReportTest, TheWindowsShowTheReportOfTheChosenHoursAndSaveIt) {
    WriteParam("VASO", "X Raporu", HashPassword("4321"));
    WriteParam("Sistem", "Z Raporu Şifresi", HashPassword("2468"));
    // The filter window opens on the whole day. 12:00 is tapped on the keypad after clearing the
    // field, 14:00 is typed, and the report is built for those hours.
    Responder().expectModal("pos::TFXRapFilitre", [](QObject* window) {
        auto* filter = qobject_cast<TFXRapFilitre*>(window);
        EXPECT_EQ(textOf(filter, "LDepartman"), "Deniz Restoran");
        EXPECT_EQ(filter->fromField()->text(), "00:00:00");
        EXPECT_EQ(filter->toField()->text(), "23:59:59");
        // Typed on the keypad: 12:00 to 14:00.
        type(filter->fromField(), QString());
        tap(filter->keypad(), QStringList{"Btn1", "Btn2", "BtnIkiNokta", "Btn00"});
        type(filter->toField(), "1400");
        tap(filter, "BtnRaporuHazirla");
        return filter->result();
    });
    // The report code is asked after the hours are chosen.
    Responder().expectText("X Raporu Şifresini Giriniz", QString("4321"));
    QString saved;
    Responder().expectModal("pos::TFXRaporu", [&](QObject* window) {
        auto* report = qobject_cast<TFXRaporu*>(window);
        const QString text = report->reportText()->toPlainText();
        EXPECT_TRUE(text.contains("TOPLAM     :        350,00")) << text.toStdString();
        EXPECT_TRUE(text.startsWith(" ***** ZELVORI POS SISTEM *****"));
        // The text cursor is left at the start, so the report shows from its top.
        EXPECT_EQ(report->reportText()->textCursor().position(), 0);
        SaveScreenshot(report, "XReportWindow");
        Responder().expectMessage(MessageKind::Info, "Rapor Kaydedildi : ");
        // Saving writes one file starting with 05 into ZRAP, and its UTF-8 content equals the
        // shown text.
        tap(report, "BtnDosyala");
        const QStringList files = QDir(program().path("ZRAP")).entryList({"05*.ZRP"}, QDir::Files);
        EXPECT_EQ(files.size(), 1);
        if (!files.isEmpty()) {
            QFile file(program().path("ZRAP/" + files.first()));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            saved = QString::fromUtf8(file.readAll());
        }
        EXPECT_EQ(saved, text);
        // The Z report starts from the window and asks its own questions; No changes nothing.
        Responder().expectText("Z Raporu Şifresini Giriniz", QString("2468"));
        // Declining the archive question leaves all eight bills in place.
        Responder().expectMessage(MessageKind::Confirm, "Adisyonlarınız Arsivlenecek", false);
        tap(report, "BtnZRaporu");
        EXPECT_EQ(sql("SELECT COUNT(*) FROM ADISYON").value().toInt(), 8);
        tap(report, "BtnKapat");
        return report->result();
    });
    OpenXReport("05");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty())
        << Responder().pendingExpectations().join(", ").toStdString();
    EXPECT_FALSE(saved.isEmpty());
    // The hours stay for the next report of the run.
    EXPECT_EQ(CurrentXReportTimeWindow().from, QTime(12, 0));
    EXPECT_EQ(CurrentXReportTimeWindow().to, QTime(14, 0));

    // Unreadable hours take the whole day.
    TFXRapFilitre filter("Deniz Restoran");
    // A new filter window starts from the hours kept by the last report.
    EXPECT_EQ(filter.fromField()->text(), "12:00:00");
    type(filter.fromField(), "ab");
    type(filter.toField(), "25:99");
    // Unreadable from and to hours fall back to the whole day, and the to field is rewritten to
    // 23:59:59.
    filter.accept();
    EXPECT_EQ(CurrentXReportTimeWindow().from, QTime(0, 0));
    EXPECT_EQ(CurrentXReportTimeWindow().to, QTime(23, 59, 59));
    EXPECT_EQ(filter.toField()->text(), "23:59:59");
}

TEST_P(XReportTest, OldReportsAreChosenFromTheirFolder) {
    QDir().mkpath(program().path("ZRAP"));
    // An earlier saved report, placed in the folder the chooser lists.
    QFile old(program().path("ZRAP/0512122026230000.ZRP"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QStringLiteral("ESKİ Z RAPORU\nTOPLAM 1.234,00").toUtf8());
    old.close();

    // A wrong code shows nothing; the report screen refuses and stays empty.
    WriteParam("VASO", "X Raporu", HashPassword("4321"));
    // The window asks for the X code when the report is built; a wrong code leaves the text empty.
    TFXRaporu window("05");
    Responder().expectText("X Raporu Şifresini Giriniz", QString("1"));
    Responder().expectMessage(MessageKind::Warning, "Yetkiniz Yok");
    EXPECT_FALSE(window.buildReport());
    EXPECT_TRUE(window.reportText()->toPlainText().isEmpty());

    // Old Z reports have their own code, asked before the file chooser opens.
    WriteParam("Sistem", "Eski Z Raporları Şifresi", HashPassword("77"));
    Responder().expectText("Eski Z Raporları Şifresi", QString("77"));
    Responder().expectModal("pos::TFRaporDosyaSec", [](QObject* dialog) {
        auto* chooser = qobject_cast<TFRaporDosyaSec*>(dialog);
        EXPECT_EQ(chooser->files()->count(), 1);
        touchRowAt(chooser->files(), 0);
        tap(chooser, "BtnSec");
        return chooser->result();
    });
    // The chosen file's text replaces the report text.
    trigger(&window, "MnEskiZRaporu");
    EXPECT_EQ(window.reportText()->toPlainText(), "ESKİ Z RAPORU\nTOPLAM 1.234,00");

    // "Eski X Raporlarını Gör": the chosen file goes to the desktop's viewer.
    QString opened;
    const auto editor = TemplateEditor();
    // TemplateEditor is a replaceable function reached by reference. The test records the path
    // instead of opening a viewer, then puts the old function back.
    TemplateEditor() = [&opened](const QString& path) {
        opened = path;
        return true;
    };
    Responder().expectModal("pos::TFRaporDosyaSec", [](QObject* dialog) {
        tap(dialog, "BtnSec");
        return result(dialog);
    });
    OpenOldReportFiles();
    TemplateEditor() = editor;
    // Tapping BtnSec without touching a row still opens the single listed file.
    EXPECT_EQ(QFileInfo(opened).fileName(), "0512122026230000.ZRP");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

POS_DB_TEST_SUITE(XReportTest);

TEST(XReportPrintTest, PagesCloseWithTheirNumberAndRepeatTheHeader) {
    XReportPageSettings settings;
    // Eight lines a page, with a two-line header.
    settings.linesPerPage = 8;
    settings.header1 = "H1";
    settings.header2 = "H2";
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("L%1").arg(i);
    // Page 1 holds L1 to L8, then a blank, a rule, the page number and a form feed. Page 2 opens
    // with three blanks and the header, leaves 8 − 3 = 5 slots for L9 to L12 plus one filler, and
    // closes the same way.
    const XReportLayout layout = LayXReportLines(lines, settings);
    QStringList texts;
    for (const XReportPrintLine& l : layout.lines)
        texts << (l.formFeed ? QStringLiteral("<FF>") : l.text);
    // The second page is 3 lines shorter for its header and is filled up at the end.
    const QStringList expected = {"L1", "L2", "L3",           "L4",         "L5",   "L6",  "L7",
                                  "L8", "",   " ___________", " Sayfa : 1", "<FF>", "",    "",
                                  "",   "H1", "H2",           "L9",         "L10",  "L11", "L12",
                                  "",   "",   " ___________", " Sayfa : 2", "<FF>"};
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(layout.warnings.isEmpty());

    // Without a header a page holds the full count; a single line still makes a closed page.
    settings.header1.clear();
    // A single line is filled to eight with blanks, then a blank, the rule at index 9, the number
    // and a form feed: 12 entries.
    const XReportLayout one = LayXReportLines({"X"}, settings);
    ASSERT_EQ(one.lines.size(), 8 + 4);
    EXPECT_EQ(one.lines[9].text, " ___________");
    EXPECT_TRUE(one.lines.last().formFeed);
}

TEST(XReportPrintTest, SizeMarksAndBoldMarksPrintAsBlanks) {
    XReportPageSettings settings;
    settings.linesPerPage = 20;
    settings.fontSize = 9;
    // "@012 orta" prints as five blanks plus the text and keeps size 12 for the lines after it. Õ
    // bolds only its own line and becomes a blank. "@" inside a line, and "@000", are left as they
    // stand.
    const XReportLayout layout = LayXReportLines(
        {"normal", "@012 orta", "devam", QString(QChar(0x00D5)) + "koyu", "a@bcd", "@000 sıfır"},
        settings);
    const struct {
        const char* text;
        int size;
        bool bold;
    } expected[] = {{"normal", 9, false}, {"     orta", 12, false}, {"devam", 12, false},
                    {" koyu", 12, true},  {"a@bcd", 12, false},     {"@000 sıfır", 12, false}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(layout.lines[i].text, QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(layout.lines[i].fontSize, expected[i].size) << i;
        EXPECT_EQ(layout.lines[i].bold, expected[i].bold) << i;
    }
    // Marks without a three-digit size are told, and the line prints as it stands.
    ASSERT_EQ(layout.warnings.size(), 2);
    EXPECT_TRUE(layout.warnings[0].startsWith("Font Size Okunamadı; @012 Seklinde olmalı "));
}

TEST(XReportPrintTest, NamesFromTheDataCarryNoPrinterCommands) {
    // A group name with a drawer kick and a cut, on a big bold line: only our own size and bold
    // switches and the form feed reach the printer.
    const QString group = QStringLiteral("İçecek") + QChar(27) + QStringLiteral("p0") + QChar(25) +
                          QChar(29) + QStringLiteral("VA") + QChar(3);
    // A bold 18-point text line and an empty 9-point form-feed line.
    const QList<XReportPrintLine> lines = {{group, 18, true, false}, {{}, 9, false, true}};
    const QByteArray bytes = EncodeXReportJob(lines, 9);
    // Expected bytes: initialize, size 18 (GS ! 0x11), bold on, the cleaned text with CRLF, the
    // form feed, then size and bold reset to the base of 9.
    EXPECT_EQ(bytes, EscPos::initialize() + QByteArray("\x1d!\x11", 3) +
                         QByteArray("\x1b"
                                    "E\x01",
                                    3) +
                         EncodeForPrinter(QStringLiteral("İçecekp0VA")) + "\r\n" + '\x0c' +
                         QByteArray("\x1d!\x00", 3) +
                         QByteArray("\x1b"
                                    "E\x00",
                                    3));
}

} // namespace
} // namespace pos::test
