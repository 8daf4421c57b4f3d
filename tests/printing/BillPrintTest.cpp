/*
 * Tests PrintBill against a local printer listener and against the database marks a print leaves.
 * They check the bytes of the text template: the code page, control characters from data turned
 * into text, the reset and the cut. They also check the YAZ mark on lines and YAZCOUNT on the
 * bill, and the failure paths: a refusing printer, a failed VAT query, and a missing or failing
 * layout hook. Further tests cover the payment settings, the report-layout route including PDF
 * output, and the installation of default templates. The fixture saves the global layout hook in
 * AfterStart and restores it, with the target printer name and output kind, in BeforeStop. This
 * keeps tests that replace these globals from affecting each other.
 */
#include "printing/BillPrint.h"
#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/ProgramFolder.h"
#include "core/TFSDM.h"
#include "platform/RawPrint.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "printing/DefaultTemplates.h"
#include "printing/OutputChannel.h"
#include "printing/TemplatePrint.h"
#include "tests/support/BillTest.h"
#include "tests/support/ConnectionKiller.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/RunTask.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace pos::test {
namespace {

// Used both to split the bytes of two consecutive prints and to count the cuts that are genuinely
// ours.
const QByteArray kCut("\x1d\x56\x42\x00", 4); // GS V 66 0

class BillPrintTest : public BillTest {
protected:
    void AfterStart() override {
        BillTest::AfterStart();
        StandardOutputKind() = 0;
        sql("INSERT INTO DEPART (KODU, ADI) VALUES ('05', 'Deniz Restoran')");
        sql("INSERT INTO GARSON (GKODU, GADI) VALUES ('G1', 'Ayşe Yılmaz'), ('K1', 'Kasa Bir')");
        // `kind` is stored as POSTURU. Products 1, 2 and 4 are kind "1" and product 3 is kind "2",
        // which sends their amounts to different revenue shares (YTOPLAM and ITOPLAM below).
        const struct {
            int id;
            const char* name;
            double price;
            const char* kind;
        } products[] = {{1, "Mercimek Çorbası", 45.5, "1"},
                        {2, "Şiş Kebap", 250, "1"},
                        {3, "Ayran", 20, "2"},
                        {4, "Sütlaç", 60, "1"}};
        for (const auto& p : products)
            sql("INSERT INTO STOK (STOKID, KODU, ADI, TURU, SFIYAT1, POSTURU, SATISKDV) "
                "VALUES (?, ?, ?, 'MAMUL', ?, ?, 8)",
                {p.id, QString::number(p.id), QString::fromUtf8(p.name), p.price,
                 QString::fromLatin1(p.kind)});
        WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", printer.address());
        // Keeps the hook that was in place before the test, so BeforeStop can put it back after
        // tests that assign their own.
        layoutPrint = BillLayoutPrint();
    }
    void BeforeStop() override {
        BillLayoutPrint() = layoutPrint;
        TargetPrinterName().clear();
        StandardOutputKind() = 0;
        BillTest::BeforeStop();
    }
    // STOKID -1 marks note lines, so only product lines marked printed are counted.
    int printedLines(int bill) {
        return sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND YAZ=1 AND STOKID<>-1",
                   {bill})
            .value()
            .toInt();
    }
    int printCount(int bill) {
        return sql("SELECT YAZCOUNT FROM ADISYON WHERE FISCOUNTER=?", {bill}).value().toInt();
    }

    PrinterListener printer;
    BillLayoutPrinter layoutPrint;
};

TEST_P(BillPrintTest, TheBillOfATableReachesItsPrinterInTheTurkishCodePage) {
    // The pairs are product and quantity: 2 × 45.5 + 250 + 3 × 20 = 401, the total expected below.
    const int bill = billWith({{1, 2}, {2, 1}, {3, 3}});
    // A note line the bill view hides: not printed, not counted, but no longer new.
    sql("INSERT INTO ADSSATIR (FISCOUNTER, STOKID, ACIKLAMA, ADET, YAZ) VALUES "
        "(?, -1, 'Doğum günü pastası', 0, 0)",
        {bill});
    ASSERT_TRUE(Finish(PrintBill(*fdm, true)));
    const QByteArray bytes = printer.received();
    // Header, table, waiter, lines and totals, with Turkish letters in code page 857.
    for (const QString& expected :
         {QStringLiteral("Deniz Restoran"), QStringLiteral("A D İ S Y O N"),
          QStringLiteral("Masa   : 12"), QStringLiteral("Garson : Ayşe Yılmaz"),
          QStringLiteral("Mercimek Çorbası"), QStringLiteral("Şiş Kebap"),
          QStringLiteral("     2,0 Mercimek Çorbası"), QStringLiteral("T O P L A M :"),
          FormatMoney(401), QStringLiteral("%8: ") + FormatMoney(401 * 8 / 108.0)})
        EXPECT_TRUE(bytes.contains(EncodeForPrinter(expected))) << expected.toStdString();
    EXPECT_TRUE(bytes.contains(QByteArray("\x9e"
                                          "i\x9f Kebap"))); // Ş, ş in IBM857
    // The raw UTF-8 form must be absent, which shows the text was converted rather than passed
    // through.
    EXPECT_FALSE(bytes.contains(QStringLiteral("Şiş").toUtf8()));
    EXPECT_TRUE(bytes.startsWith("\x1b@")); // the template resets the printer
    EXPECT_TRUE(bytes.contains(kCut));
    EXPECT_EQ(printedLines(bill), 3);
    // YAZCOUNT counts printed product lines, not quantities: three lines give 3, although six
    // items were sold.
    EXPECT_EQ(printCount(bill), 3);
    EXPECT_FALSE(bytes.contains(EncodeForPrinter("Doğum günü")));
    // The note line is marked printed even though it was left out of the output.
    EXPECT_EQ(
        sql("SELECT YAZ FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=-1", {bill}).value().toInt(),
        1);
    // The view shows the marks (printed lines cannot be changed any more), and the revenue
    // shares were saved before the print.
    EXPECT_EQ(fdm->tAdsSatir.value("YAZ").toInt(), 1);
    const StatementResult shares =
        sql("SELECT YTOPLAM, ITOPLAM, DTOPLAM FROM ADISYON WHERE FISCOUNTER=?", {bill});
    // Kind "1" sums to 2 × 45.5 + 250 = 341 in YTOPLAM, and kind "2" sums to 3 × 20 = 60 in
    // ITOPLAM.
    EXPECT_NEAR(shares.value(0, 0).toDouble(), 341, 0.001);
    EXPECT_NEAR(shares.value(0, 1).toDouble(), 60, 0.001);
    EXPECT_NEAR(shares.value(0, 2).toDouble(), 0, 0.001);
    // The target printer name is cleared again once the print is done.
    EXPECT_TRUE(TargetPrinterName().isEmpty());
    // A new installation prints with the text template; the setting says so from now on.
    EXPECT_EQ(sql("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='Yazdir' AND "
                  "KEYNAME='Adisyon Cıktısında FR3 Kullan'")
                  .value()
                  .toString(),
              "0");
    EXPECT_TRUE(QFile::exists(program().path("Tsr/ADISYON.RPF")));
}

TEST_P(BillPrintTest, PrinterCommandsInAProductNamePrintAsText) {
    // ESC p opens the drawer, GS V cuts the paper, FS starts a stored picture: none may come
    // from the data. DEL would reach the printer as FS through the code page.
    const QString name = QStringLiteral("Kola") + QChar(27) + QStringLiteral("p0") + QChar(25) +
                         QChar(250) + QChar(29) + QStringLiteral("VA") + QChar(3) + QChar(0x7F) +
                         QChar(28) + QStringLiteral("p") + QChar(1) + QStringLiteral(" Şişe");
    sql("INSERT INTO STOK (STOKID, KODU, ADI, TURU, SFIYAT1, POSTURU, SATISKDV) "
        "VALUES (5, '5', ?, 'MAMUL', 30, '2', 8)",
        {name});
    // The cut command is switched on so there is a real cut to compare against the injected GS V.
    WriteParam("Kesme", "05 Kesme Komutu Gonder", "1");
    const int bill = billWith({{5, 1}, {3, 1}});
    ASSERT_TRUE(Finish(PrintBill(*fdm, true)));
    const QByteArray bytes = printer.received();
    EXPECT_TRUE(bytes.contains(EncodeForPrinter(QStringLiteral("Kolap0úVAp Şişe"))))
        << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("\x1bp")) << "no drawer kick";
    EXPECT_FALSE(bytes.contains("\x1cp")) << "no stored picture";
    for (const char control : {'\x19', '\x03', '\x01', '\x1c', '\x7f'})
        EXPECT_FALSE(bytes.contains(control)) << int(control);
    // The printer's own commands still go out: the reset, and the cut only where ours is.
    EXPECT_TRUE(bytes.startsWith("\x1b@"));
    // Every GS V in the output must be a full cut command of ours, so both counts agree.
    EXPECT_EQ(bytes.count("\x1dV"), bytes.count(kCut));
    EXPECT_GE(bytes.count(kCut), 1);
    EXPECT_EQ(printedLines(bill), 2);
}

TEST_P(BillPrintTest, ASecondPrintCountsOnlyTheNewLinesAndAtTheTableLeavesPrintedOnesBlank) {
    // Each pass uses its own table (8, then 7) and a fresh listener, so the two bills and their
    // bytes stay apart. CloseBillView at the end of a pass lets the next pass open a new bill.
    for (const bool atTable : {false, true}) {
        SCOPED_TRACE(atTable ? "bill at the table" : "whole bill");
        WriteParam("Adisyon", "Adisyonu Yazdirip Masaya Birak", atTable ? "1" : "0");
        PosState::current().CurrentTable = atTable ? "7" : "8";
        PrinterListener slip;
        WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", slip.address());
        const int bill = billWith({{1, 1}, {3, 2}});
        ASSERT_TRUE(Finish(PrintBill(*fdm, true)));
        ASSERT_EQ(printCount(bill), 2);
        addLine(4, 1);
        ASSERT_TRUE(fdm->SaveBill());
        ASSERT_TRUE(Finish(PrintBill(*fdm, true)));
        const QByteArray both = slip.received(5000, 2);
        ASSERT_EQ(slip.connections(), 2);
        // The bytes after the first cut are the second print, which should hold the newly added
        // line.
        const QByteArray second = both.mid(both.indexOf(kCut) + kCut.size());
        EXPECT_TRUE(second.contains(QByteArray("S\x81tla\x87"))); // Sütlaç
        // At the table, lines that were already printed are left blank, so the soup appears only
        // when the whole bill is reprinted.
        EXPECT_EQ(second.contains(EncodeForPrinter("Mercimek Çorbası")), !atTable);
        // 2 lines from the first print plus 1 new line give 3.
        EXPECT_EQ(printCount(bill), 3);
        EXPECT_EQ(printedLines(bill), 3);
        fdm->CloseBillView();
    }
}

TEST_P(BillPrintTest, APrinterThatRefusesIsNamedAndTheLinesStayNew) {
    // A port where nothing listens, so the connection is refused.
    const QString dead = QStringLiteral("127.0.0.1:%1").arg(PrinterListener::closedPort());
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", dead);
    const int bill = billWith({{1, 1}, {2, 1}});
    // The error message must name the refusing address.
    Responder().expectMessage(MessageKind::Error, dead);
    EXPECT_FALSE(Finish(PrintBill(*fdm, true)));
    EXPECT_EQ(printedLines(bill), 0);
    EXPECT_EQ(printCount(bill), 0);
    EXPECT_TRUE(TargetPrinterName().isEmpty());
    QFile log(program().path("Errors/ErrorLog.Txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(dead));

    // Once the printer works the same lines print and count.
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", printer.address());
    // The same lines were left new by the failure, so now they all print and count.
    ASSERT_TRUE(Finish(PrintBill(*fdm, true)));
    EXPECT_TRUE(printer.received().contains(EncodeForPrinter("Şiş Kebap")));
    EXPECT_EQ(printedLines(bill), 2);
    EXPECT_EQ(printCount(bill), 2);
}

TEST_P(BillPrintTest, ABillWhoseVatCannotBeReadIsNotPrinted) {
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "the VAT query is made to fail by ending the server's connection";
    const int bill = billWith({{1, 1}, {2, 1}});
    // The pattern matches the text of the VAT query, so only that statement loses its connection.
    ConnectionKiller killer(db(), program().target(), "SUM\\(\\(100\\+ADISYON.SERVISORAN");
    killer.fireOutsideUnits();
    ASSERT_TRUE(killer.arm());
    Responder().expectMessage(MessageKind::Error, "KDV dökümü okunamadı");
    EXPECT_FALSE(Finish(PrintBill(*fdm, true)));
    EXPECT_TRUE(killer.fired());
    killer.disarm();
    // Nothing may arrive within 500 ms: the bill is dropped before any byte is sent.
    EXPECT_TRUE(printer.received(500).isEmpty());
    EXPECT_EQ(printedLines(bill), 0);

    // Once the killer is disarmed, the next print succeeds and includes the 8% VAT line.
    ASSERT_TRUE(Finish(PrintBill(*fdm, true)));
    EXPECT_TRUE(printer.received().contains(EncodeForPrinter(QStringLiteral("%8: "))));
    EXPECT_EQ(printedLines(bill), 2);
}

TEST_P(BillPrintTest, TheBillAtPaymentFollowsItsSettings) {
    // Each case sets the two payment settings and states whether a slip is expected and which
    // title it carries.
    const struct {
        const char* name;
        const char* printAtPayment; // "<computer> Odemealda Adisyonu Yaz"
        const char* alternative;    // "Odeme Al Icin Farkli Adisyon Dizayni Kullan"
        bool sent;
        const char* title;
    } cases[] = {
        {"the same design", "1", "0", true, "A D İ S Y O N"},
        {"the payment design", "1", "1", true, "H E S A P"},
        {"not printed here", "0", "0", false, ""},
    };
    int table = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteParam("Adisyon", "TESTPC Odemealda Adisyonu Yaz", c.printAtPayment);
        WriteParam("Yazdir", "Odeme Al Icin Farkli Adisyon Dizayni Kullan", c.alternative);
        // Where nothing may be printed the printer is one that refuses: an attempt would fail.
        PrinterListener slip;
        // Where no print is expected, the address refuses connections, so any attempt would fail
        // the print.
        const QString address =
            c.sent ? slip.address()
                   : QStringLiteral("127.0.0.1:%1").arg(PrinterListener::closedPort());
        WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", address);
        // Each case gets its own table (20, 21, 22), so billWith starts a separate bill every
        // time.
        PosState::current().CurrentTable = QString::number(table++);
        const int bill = billWith({{2, 1}});
        // Called with false, as at payment. The call must succeed even when the settings skip the
        // print.
        ASSERT_TRUE(Finish(PrintBill(*fdm, false)));
        if (c.sent) {
            EXPECT_TRUE(slip.received().contains(EncodeForPrinter(QString::fromUtf8(c.title))));
        }
        // Left out by the settings counts as printed, as a print does.
        EXPECT_EQ(printedLines(bill), 1);
        fdm->CloseBillView();
    }
}

TEST_P(BillPrintTest, TheReportLayoutPathGoesThroughItsHookOrIsRefusedClearly) {
    WriteParam("Yazdir", "Adisyon Cıktısında FR3 Kullan", "1");
    const int bill = billWith({{1, 1}, {3, 1}});
    // With no hook assigned, the report-layout route fails with an error that names the layout
    // file.
    BillLayoutPrint() = nullptr;
    Responder().expectMessage(MessageKind::Error, "Adisyon.FR3");
    EXPECT_FALSE(Finish(PrintBill(*fdm, true)));
    EXPECT_EQ(printedLines(bill), 0);

    QString layout, printerDuringPrint;
    int lineCount = -1;
    QList<VatShare> vat;
    // The hook records what it receives: the layout name, the printer set during the call, the
    // line count and the VAT shares.
    BillLayoutPrint() = [&](const QString& name, const BillLayoutData& data) {
        layout = name;
        printerDuringPrint = TargetPrinterName();
        lineCount = data.lines->recordCount();
        vat = data.vat;
        return true;
    };
    WriteParam("Kesme", "05 Kesme Komutu Gonder", "1");
    ASSERT_TRUE(Finish(PrintBill(*fdm, true)));
    EXPECT_EQ(layout, "Adisyon.FR3");
    EXPECT_EQ(printerDuringPrint, printer.address());
    EXPECT_EQ(lineCount, 2);
    ASSERT_EQ(vat.size(), 1);
    // One VAT rate gives one share: (45.5 + 20) × 8 / 108 ≈ 4.85.
    EXPECT_NEAR(vat[0].amount, 65.5 * 8 / 108, 0.001);
    // The cut follows on the bill printer.
    EXPECT_TRUE(printer.received().contains(kCut));
    EXPECT_EQ(printedLines(bill), 2);

    // A layout print that fails leaves the lines new.
    addLine(4, 1);
    ASSERT_TRUE(fdm->SaveBill());
    // A hook that returns false must leave the new line unprinted, so both counts stay at 2.
    BillLayoutPrint() = [](const QString&, const BillLayoutData&) { return false; };
    EXPECT_FALSE(Finish(PrintBill(*fdm, true)));
    EXPECT_EQ(printedLines(bill), 2);
    EXPECT_EQ(printCount(bill), 2);
}

TEST_P(BillPrintTest, TheReportLayoutOfTheBillPrintsOnTheBillPrinter) {
    WriteParam("Yazdir", "Adisyon Cıktısında FR3 Kullan", "1");
    WriteParam("Yazdir", "Siparis Cıktısında FR3 Kullan", "1");
    const QString pdf = program().path("adisyon.pdf");
    // A "pdf:" target writes the file in the program folder, where `pdf` points.
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", "pdf:adisyon.pdf");
    // A page printer takes no cut command (the cut is on by default since slips cut).
    WriteParam("Kesme", "05 Kesme Komutu Gonder", "0");
    const int bill = billWith({{1, 1}, {3, 1}});
    ASSERT_TRUE(Finish(PrintBill(*fdm, true)));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_EQ(printedLines(bill), 2);
    EXPECT_TRUE(TargetPrinterName().isEmpty());

    // The VAT per rate as the layouts read it.
    const auto vat = OpenVatShares({{8, 4.85}, {18, 1.5}});
    ASSERT_TRUE(vat);
    ASSERT_EQ(vat->recordCount(), 2);
    EXPECT_NEAR(vat->valueAt(1, vat->fieldIndex("KDVTUTAR")).toDouble(), 1.5, 0.001);
    EXPECT_EQ(OpenVatShares({})->recordCount(), 0);
}

TEST_P(BillPrintTest, AnEmptyBillKeepsItsRevenueSharesAndPrintsZeroTotals) {
    const int bill = billWith({});
    // Shares set by hand must survive a print of a bill with no lines, which shows they are not
    // recomputed to zero.
    sql("UPDATE ADISYON SET YTOPLAM=7, ITOPLAM=3 WHERE FISCOUNTER=?", {bill});
    ASSERT_TRUE(fdm->OpenBill(QString(), bill));
    ASSERT_TRUE(Finish(PrintBill(*fdm, true)));
    // The quantity total prints as 0. YAZCOUNT stays 0 because no product line was printed.
    EXPECT_TRUE(printer.received().contains(EncodeForPrinter(" Adet :    0")));
    const StatementResult shares =
        sql("SELECT YTOPLAM, ITOPLAM, YAZCOUNT FROM ADISYON WHERE FISCOUNTER=?", {bill});
    EXPECT_EQ(shares.value(0, 0).toDouble(), 7);
    EXPECT_EQ(shares.value(0, 1).toDouble(), 3);
    EXPECT_EQ(shares.value(0, 2).toInt(), 0);
}

POS_DB_TEST_SUITE(BillPrintTest);

TEST(BillPrintDefaultTemplatesTest, MissingTemplatesAreWrittenAndEditedOnesKept) {
    QTemporaryDir dir;
    const QString tsr = dir.filePath("Tsr");
    QDir().mkpath(tsr);
    QFile edited(tsr + "/ADISYON.RPF");
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("Bizim adisyonumuz\n");
    edited.close();
    // The folder already holds an edited ADISYON.RPF, which the install must not overwrite.
    ASSERT_TRUE(InstallDefaultTemplates(tsr));
    for (const char* name : {"ADISYON.RPF", "ADISYON2.RPF", "SIPARIS.RPF", "SIPARISMARS.RPF",
                             "TPFatura.RPF", "SayfaKes.RPF"})
        EXPECT_TRUE(QFile::exists(tsr + '/' + name)) << name;
    ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
    EXPECT_EQ(edited.readAll(), QByteArray("Bizim adisyonumuz\n"));
    QFile slip(tsr + "/ADISYON2.RPF");
    ASSERT_TRUE(slip.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(slip.readAll()), DefaultTemplateText("adisyon2.rpf"));
    // The slip templates fit a 42-column printer once their command tags are taken out.
    for (const QString& name : DefaultTemplateNames()) {
        // TPFatura.RPF is checked against 80 columns, and every other template against 42.
        const int width = name == "TPFatura.RPF" ? 80 : 42;
        // A line splits at "é" into printed lines of their own.
        for (QString line : DefaultTemplateText(name).split('\n')) {
            // Numeric command tags such as "<27>" and empty "{}" fields take no columns, so they
            // are removed before measuring.
            line.remove(QRegularExpression("<\\d+>")).remove("{}");
            for (const QString& printed : line.split(QChar(0xE9)))
                EXPECT_LE(printed.size(), width)
                    << name.toStdString() << ": " << printed.toStdString();
        }
    }
}

} // namespace
} // namespace pos::test
