/*
 * Checks the shipped report layouts end to end. It installs them into a folder without overwriting
 * a site's own copy, loads and prepares them against bill data, prints them to PDF and to slip
 * printers, and refuses them by list right. The install test works on a bare temporary folder. The
 * other tests run on LayoutPrintFixture, whose bill() and open() fill the database and open the
 * master, detail and VAT data sets that each print call reads. Output is read back as PDF text, as
 * prepared page texts or as the bytes a PrinterListener receives. The Responder scripts the
 * expected messages and reports any that nobody expected.
 */
#include "printing/ReportLayouts.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "platform/RawPrint.h"
#include "printing/BillPrint.h"
#include "tests/reports/layout/LayoutPrintFixture.h"
#include "tests/support/PrinterListener.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace pos::test {
namespace {

TEST(ReportLayoutsInstallTest, ShippedLayoutsAreInstalledOnlyWhereMissing) {
    QTemporaryDir dir;
    // A bill layout the site changed, under another case of the name, stays as it is.
    QFile own(dir.filePath("ADISYON.FR3"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("site's own");
    own.close();

    // Install must succeed although one target already exists. Afterwards there are exactly three
    // files: the site's ADISYON.FR3 stands for the shipped bill layout, so no second copy
    // differing only in case is written beside it.
    ASSERT_TRUE(InstallDefaultLayouts(dir.path()));
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // The list is sorted so that the comparison does not depend on the order the file system
    // returns.
    files.sort();
    EXPECT_EQ(files, QStringList({"ADISYON.FR3", "AdsFatura.FR3", "Siparis.fr3"}));
    QFile kept(dir.filePath("ADISYON.FR3"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("site's own"));

    // With the site's file gone, a second install writes the shipped bill layout again. Every name
    // from DefaultLayoutNames must then load and hold at least one band.
    QFile::remove(dir.filePath("ADISYON.FR3"));
    ASSERT_TRUE(InstallDefaultLayouts(dir.path()));
    for (const QString& name : DefaultLayoutNames()) {
        Layout layout;
        QString error;
        ASSERT_TRUE(LoadLayoutFile(dir.filePath(name), &layout, &error)) << error.toStdString();
        EXPECT_FALSE(layout.bands.empty()) << name.toStdString();
    }
    // The lookup returns the path with the case found on disk, and an empty string when no file
    // matches in any case.
    EXPECT_EQ(FindFileIgnoringCase(dir.path(), "adsfatura.fr3"), dir.filePath("AdsFatura.FR3"));
    EXPECT_TRUE(FindFileIgnoringCase(dir.path(), "Yok.FR3").isEmpty());
}

class ReportLayoutsTest : public LayoutPrintFixture {};

TEST_P(ReportLayoutsTest, ShippedBillPrintsToPdfWithTableLinesAndTotal) {
    // The existing message names the pdftotext tool as what reads the PDF back, so without it the
    // test is skipped rather than failed.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; cannot read the PDF back";
    ASSERT_TRUE(InstallDefaultLayouts(program().path("FR3")));
    // Worked totals: 2 × 45,50 = 91,00 and 3 × 12,25 = 36,75, so the bill comes to 91,00 + 30,00 +
    // 36,75 = 157,75. These are the figures searched for below.
    bill(7001, "12",
         {{"Çiğ Köfte", 2, 45.5, "YY"}, {"Şalgam Suyu", 1, 30, "IC"}, {"Ayran", 3, 12.25, "IC"}});
    bill(7002, "1", {{"Gözleme", 1, 99, "YY"}}); // another table's bill stays out
    open(7001);
    const QString pdf = program().path("out/adisyon.pdf");
    // The out folder must exist before printToPdf points the output at a file inside it.
    QDir().mkpath(program().path("out"));
    printToPdf(pdf);

    ASSERT_TRUE(PrintLayoutDirect("Adisyon.FR3", &master, &detail, true, nullptr, &vat));
    const QString text = pdfText(pdf);
    for (const char* expected : {"ADİSYON", "Masa No:", "Çiğ Köfte", "Şalgam Suyu", "Ayran",
                                 "91,00", "36,75", "157,75", "13.12.2026", "19:45"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    // \s+ allows any spacing the PDF text keeps between label and value, and \b stops a longer
    // number such as 120 from passing for table 12.
    EXPECT_TRUE(text.contains(QRegularExpression("Masa No:\\s+12\\b"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("TOPLAM\\s+157,75"))) << text.toStdString();
    // Bill 7002 shares the database but belongs to table 1, so its line must not reach this bill's
    // print.
    EXPECT_FALSE(text.contains("Gözleme"));
    // The VAT split of the third data set: 10 % on odd product numbers, 20 % on even ones.
    EXPECT_TRUE(text.contains(QRegularExpression("KDV %\\s+10\\s+11,61"))) << text.toStdString();
    // Any message the print raised that no expectation covered would show up here.
    EXPECT_TRUE(Responder().unexpected().isEmpty());
}

TEST_P(ReportLayoutsTest, ShippedOrderSlipAndInvoiceShowTheDataTheyAreGiven) {
    ASSERT_TRUE(InstallDefaultLayouts(program().path("FR3")));
    bill(7051, "14",
         {{"Çiğ Köfte", 2, 45.5, "YY"}, {"Şalgam Suyu", 1, 30, "IC"}, {"Ayran", 3, 12.25, "IC"}});
    // The groups are added so that the slip query's join on STOKGRUP with TURU='URUN' finds a
    // group for each product.
    sql("INSERT INTO STOKGRUP (KODU,ADI,TURU) VALUES ('YY','Yiyecek','URUN'),"
        "('IC','İçecek','URUN')");
    // Together the two updates leave Çiğ Köfte in group YY and every other named stock row in IC.
    // The expected slip order rests on this grouping.
    sql("UPDATE STOK SET GRUP='IC' WHERE ADI<>?", {QString("Çiğ Köfte")});
    sql("UPDATE STOK SET GRUP='YY' WHERE ADI=?", {QString("Çiğ Köfte")});
    // The invoice party fields go onto the bill header. MATRAH plus KDV gives 146,06 + 11,69 =
    // 157,75, the bill total.
    sql("UPDATE ADISYON SET FUNVANI=?,FADRESI1=?,FVD=?,FVDNO=?,MATRAH=?,KDV=?,FYAZIYLA=?",
        {"Deniz Gıda A.Ş.", "Moda Cad. 5 Kadıköy", "Kadıköy", "1234567890", 146.06, 11.69,
         "YüzElliYediTL-YetmişBeşKR"});
    // Lines carry notes for the kitchen, not names.
    sql("UPDATE ADSSATIR SET ACIKLAMA=NULL");
    // Only the 45,5 line, Çiğ Köfte, gets a note, so Acısız must appear right after that line and
    // nowhere else.
    sql("UPDATE ADSSATIR SET ACIKLAMA=? WHERE BIRIMFIYAT=45.5", {QString("Acısız")});
    open(7051);
    // The order slip's lines as the kitchen print hands them over.
    TDDSet slipLines(&db());
    // The order by group name, then product name, fixes the sequence that the slip check below
    // walks through.
    slipLines.commandText =
        "SELECT URUN.ADI AS URUNADI, UG.ADI AS GA, UG.KODU AS GK, ADSSATIR.*, "
        "(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT) AS TUTAR FROM ADSSATIR,STOK AS URUN, STOKGRUP AS "
        "UG WHERE ADSSATIR.STOKID=URUN.STOKID AND UG.KODU=URUN.GRUP AND UG.TURU='URUN' AND "
        "SIP=0 AND FISCOUNTER=? ORDER BY UG.ADI,URUN.ADI";
    slipLines.parameters = {7051};
    ASSERT_TRUE(slipLines.open()) << slipLines.lastError().toStdString();

    // Each layout is loaded, given the current texts for its named objects and prepared against
    // the data sets. A load failure is reported, but the layout is still prepared.
    const auto prepared = [](const QString& path, const LayoutData& data) {
        Layout layout;
        QString error;
        EXPECT_TRUE(LoadLayoutFile(path, &layout, &error)) << error.toStdString();
        FillNamedObjects(layout, CurrentLayoutTexts());
        return PrepareLayout(layout, data);
    };
    const PreparedLayout slip =
        prepared(FindLayoutFile("SIPARIS.FR3"), LayoutData{&master, &slipLines});
    ASSERT_EQ(slip.pageCount(), 1);
    // A field that the layout names but the data sets lack would be listed in missingFields.
    EXPECT_TRUE(slip.missingFields.isEmpty()) << slip.missingFields.join(",").toStdString();
    const QStringList slipTexts = texts(slip.pages[0]);
    // Groups in the order of the query (byte order: "Y" before "İ"), the note under its line.
    const QStringList kitchen = {"Yiyecek", "2", "Çiğ Köfte",   "Acısız",      "İçecek", "3",
                                 "Ayran",   "1", "Şalgam Suyu", "Toplam Adet", "6"};
    // The search starts at table number 14, and each expected text must appear after the one
    // before. indexOf gives -1 on a miss, which fails the check, and std::max keeps the position
    // from moving back after a miss.
    qsizetype from = slipTexts.indexOf("14");
    ASSERT_GE(from, 0) << slipTexts.join("|").toStdString();
    for (const QString& text : kitchen) {
        const qsizetype at = slipTexts.indexOf(text, from + 1);
        EXPECT_GT(at, from) << text.toStdString() << " in " << slipTexts.join("|").toStdString();
        from = std::max(from, at);
    }
    // The other notes were cleared, so the product name is printed once, as its line, and not
    // again as a note.
    EXPECT_EQ(slipTexts.count("Çiğ Köfte"), 1);

    const PreparedLayout invoice =
        prepared(FindLayoutFile("ADSFATURA.FR3"), LayoutData{&master, &detail});
    ASSERT_EQ(invoice.pageCount(), 1);
    EXPECT_TRUE(invoice.missingFields.isEmpty()) << invoice.missingFields.join(",").toStdString();
    EXPECT_EQ(invoice.pages[0].width, 210);
    const QStringList invoiceTexts = texts(invoice.pages[0]);
    // 45,50 is the unit price and 91,00 the line amount. 146,06 and 11,69 are the base and VAT set
    // above, and Sayfa 1/1 is the counter of a single page.
    for (const char* expected :
         {"FATURA", "Deniz Gıda A.Ş.", "Moda Cad. 5 Kadıköy", "1234567890", "Çiğ Köfte", "45,50",
          "91,00", "146,06", "11,69", "157,75", "YüzElliYediTL-YetmişBeşKR", "Sayfa 1/1"})
        EXPECT_TRUE(invoiceTexts.contains(QString::fromUtf8(expected)))
            << expected << " in " << invoiceTexts.join("|").toStdString();

    // The bill layout reads the header the bill print hands over: once paid, the guest's table
    // and how it was paid.
    sql("UPDATE ADISYON SET MASANO='Z14', ONAKIT=157.75, VPARA=200 WHERE FISCOUNTER=7051");
    // The header comes from the bill print's own query rather than from master, so the layout sees
    // what a bill print hands over.
    const std::unique_ptr<TDDSet> header = OpenBillPrintHeader(db(), 7051);
    ASSERT_TRUE(header);
    const PreparedLayout billSlip =
        prepared(FindLayoutFile("adisyon.fr3"), LayoutData{header.get(), &detail, &vat});
    EXPECT_TRUE(billSlip.missingFields.isEmpty()) << billSlip.missingFields.join(",").toStdString();
    const QString billText = texts(billSlip.pages[0]).join(u'|');
    // The separators make 14 match only as a whole text while MASANO now holds Z14, so the header
    // gives the table number without the stored prefix.
    EXPECT_TRUE(billText.contains("|14|")) << billText.toStdString();
    EXPECT_FALSE(billText.contains("Z14"));
    // The change is VPARA − ONAKIT = 200,00 − 157,75 = 42,25, laid out with the layout's own
    // padding.
    EXPECT_TRUE(billText.contains("Para Üstü   :        42,25")) << billText.toStdString();
}

TEST_P(ReportLayoutsTest, BillsAndInvoicesGoToSlipPrintersOnePageAtATime) {
    // Each case prints one layout name, with or without page-wise printing, and gives the number
    // of connections the slip printer should see.
    const struct {
        const char* layout;
        bool pageWise;
        int jobs; // one connection per page asked for
    } cases[] = {
        {"ADISYON.FR3", true, 2},
        {"adsfatura.fr3", true, 2},
        {"ADISYON.FR3", false, 1},
        {"Siparis.fr3", true, 1}, // not a bill or invoice: all pages at once
    };
    // Fourteen lines on pagedBill make two pages, so page-wise printing has two pages to split.
    bill(7101, "4", manyLines(14));
    open(7101);
    Layout layout = pagedBill();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // The same paged layout is written under each case's name, so only the name decides
        // whether it counts as a bill or invoice.
        writeLayout(c.layout, layout);
        PrinterListener printer;
        WriteParam("Yazdir", "Siparis Cıktısında FR3 Kullan", "1");
        LayoutTargetPrinter() = printer.address();
        // Info messages pile up over the loop, so only those shown after this count are compared.
        const std::size_t shownBefore = Responder().messages(MessageKind::Info).size();
        if (c.jobs == 2) {
            // Before each page of a split print, the user is asked to put in that page of the two.
            Responder().expectMessage(MessageKind::Info, "1/2 sayfayı takınız.");
            Responder().expectMessage(MessageKind::Info, "2/2 sayfayı takınız.");
        }
        ASSERT_TRUE(PrintReportLayout(c.layout, &master, &detail, c.pageWise));
        // Waits with a limit of 10000 until the expected number of connections has arrived, then
        // returns the bytes received.
        const QByteArray received = printer.received(10000, c.jobs);
        EXPECT_EQ(printer.connections(), c.jobs);
        EXPECT_TRUE(received.startsWith(EscPos::initialize()));
        EXPECT_TRUE(received.endsWith(EscPos::cut()));
        // Two pages either way, each of 448 rows of 576 dots in two blocks.
        EXPECT_EQ(received.count(QByteArray::fromHex("1d7630004800")), 4);
        const QStringList shown = Responder().messages(MessageKind::Info).mid(int(shownBefore));
        if (c.jobs == 2)
            EXPECT_EQ(shown, QStringList({"1/2 sayfayı takınız.", "2/2 sayfayı takınız."}));
        else
            EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
        // Every scripted page message must have been used.
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    }
    // Page by page into PDF files: one file per page, named after it.
    const QString pdf = program().path("pages/bill.pdf");
    QDir().mkpath(program().path("pages"));
    // A PDF target in place of the slip printer makes page-wise printing write one file per page,
    // named from bill.pdf.
    LayoutTargetPrinter() = pdfPrinter(pdf);
    Responder().expectMessage(MessageKind::Info, "1/2 sayfayı takınız.");
    Responder().expectMessage(MessageKind::Info, "2/2 sayfayı takınız.");
    ASSERT_TRUE(PrintLayoutDirect("ADISYON.FR3", &master, &detail, true));
    QStringList files = QDir(program().path("pages")).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, QStringList({"bill-1.pdf", "bill-2.pdf"}));
}

TEST_P(ReportLayoutsTest, ListRightRefusesTheReportWhenReportsAreLimited) {
    bill(7501, "2", {{"Ayran", 1, 10, "IC"}});
    open(7501);
    writeLayout("Adisyon.FR3", pagedBill());
    const QString pdf = program().path("limited.pdf");
    printToPdf(pdf);
    // With reports limited to the list right, the USERD row for group KASA and this form, with
    // LISTE=0, forbids the report.
    WriteParam("Raporlar", "Menudeki Raporlar Liste Yetkisi Ile Sinirli", "1");
    LoginContext::current().UserGroup = "KASA";
    sql("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('KASA','Adisyon.FR3',0)");

    Responder().expectMessage(MessageKind::Error,
                              "Adisyon.FR3 raporunu almaya yetkili degilsiniz.");
    // Print shows the refusal as the one expected error message. Preview hands the same text back
    // through its error argument, and neither call creates the PDF.
    EXPECT_FALSE(PrintReportLayout("Adisyon.FR3", &master, &detail));
    QString error;
    EXPECT_FALSE(PreviewReportLayout("Adisyon.FR3", &master, &detail, nullptr, &error));
    EXPECT_EQ(error, "Adisyon.FR3 raporunu almaya yetkili degilsiniz.");
    EXPECT_FALSE(QFile::exists(pdf));

    // LISTE=1 grants the right, and the same print now reaches the PDF.
    sql("UPDATE USERD SET LISTE=1 WHERE KODU='KASA'");
    EXPECT_TRUE(PrintReportLayout("Adisyon.FR3", &master, &detail));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

POS_DB_TEST_SUITE(ReportLayoutsTest);

} // namespace
} // namespace pos::test
