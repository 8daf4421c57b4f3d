/*
 * Prepares and prints layouts against bills made by the fixture. Some tests build a Layout in code
 * and read the pages PrepareLayout returns as item texts, positions and reported fields. Others
 * write layout files and call PrintLayoutDirect or PrintLayoutPreview, then check the files
 * written and the messages shown. Each message a test expects is announced to Responder before the
 * call. Several tests end by checking that none is left pending.
 */
#include "reports/layout/LayoutPrint.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "reports/layout/LayoutFill.h"
#include "reports/layout/LayoutRender.h"
#include "tests/reports/layout/LayoutPrintFixture.h"

#include <QFile>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace pos::test {
namespace {

class LayoutPrintTest : public LayoutPrintFixture {};

TEST_P(LayoutPrintTest, PagesBreakWithHeadersFootersAndEveryLineOnce) {
    // Twenty-three lines at eight per page need three pages.
    bill(7201, "8", manyLines(23));
    open(7201);
    const PreparedLayout report = PrepareLayout(pagedBill(), LayoutData{&master, &detail});
    ASSERT_GE(report.pageCount(), 3);
    QStringList lines;
    for (int p = 0; p < report.pageCount(); ++p) {
        // Each page's items come in order: the header, then name and amount for each row, then the
        // footer.
        const LayoutPage& page = report.pages[std::size_t(p)];
        EXPECT_EQ(page.height, 60);
        const QStringList t = texts(page);
        ASSERT_GE(t.size(), 2);
        EXPECT_EQ(t.first(), "8");
        EXPECT_EQ(t.last(), QString("Sayfa %1/%2").arg(p + 1).arg(report.pageCount()));
        for (const LayoutItem& item : page.items) {
            // The footer ends at the bottom margin, 60−4=56. Everything else ends above the 5-high
            // footer, at 51 or less.
            if (item.text.startsWith("Sayfa"))
                EXPECT_NEAR(item.rect.bottom(), 60 - 4, 0.001);
            else
                EXPECT_LE(item.rect.bottom(), 60 - 4 - 5 + 0.001) << item.text.toStdString();
        }
        // Names sit at the odd indexes between header and footer. With eight rows, t has 18
        // entries and i takes 1, 3, …, 15.
        for (int i = 1; i + 1 < t.size(); i += 2)
            lines << t[i];
    }
    QStringList expected;
    for (const BillLine& line : manyLines(23))
        expected << QString::fromUtf8(line.name);
    // Across all pages, each line appears once and in bill order.
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(report.missingFields.isEmpty()) << report.missingFields.join(",").toStdString();
}

TEST_P(LayoutPrintTest, GroupsSumsAndCountsFollowTheDetailRows) {
    bill(7301, "3",
         {{"Ayran", 2, 10, "IC"},
          {"Çiğ Köfte", 1, 45.5, "YY"},
          {"Şalgam Suyu", 1, 20, "IC"},
          {"İskender", 2, 150, "YY"}});
    // This query has no URUNADI, so the detail field below prints ACIKLAMA instead.
    detail.commandText = "SELECT * FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY GGRUP, ACIKLAMA";
    detail.parameters = {7301};
    ASSERT_TRUE(detail.open()) << detail.lastError().toStdString();
    Layout layout;
    layout.page = SlipPage();
    LayoutBand header =
        band(LayoutBandKind::GroupHeader, 5,
             {fieldObject(LayoutDataset::Detail, "GGRUP", {0, 0, 72, 5})}, LayoutDataset::Detail);
    header.groupField = "GGRUP";
    // Sorted by GGRUP then ACIKLAMA, IC holds Ayran 2×10 and Şalgam Suyu 20, for a total of 40. YY
    // holds Çiğ Köfte 45.5 and İskender 2×150, for 345.5. The summary adds both to 385.5, and each
    // group footer also counts its 2 rows.
    layout.bands = {
        header,
        band(LayoutBandKind::DetailData, 5,
             {fieldObject(LayoutDataset::Detail, "URUNADI|ACIKLAMA", {0, 0, 50, 5})},
             LayoutDataset::Detail),
        band(LayoutBandKind::GroupFooter, 5,
             {sumObject(LayoutDataset::Detail, {}, {0, 0, 10, 5}, true),
              sumObject(LayoutDataset::Detail, "TUTAR", {40, 0, 32, 5}, false)},
             LayoutDataset::Detail),
        band(LayoutBandKind::Summary, 5,
             {sumObject(LayoutDataset::Detail, "TUTAR", {40, 0, 32, 5}, false)}),
    };
    const PreparedLayout report = PrepareLayout(layout, LayoutData{nullptr, &detail});
    ASSERT_EQ(report.pageCount(), 1);
    EXPECT_EQ(texts(report.pages[0]),
              QStringList({"IC", "Ayran", "Şalgam Suyu", "2", "40,00", "YY", "Çiğ Köfte",
                           "İskender", "2", "345,50", "385,50"}));
    // A slip is as long as what is on it.
    EXPECT_NEAR(report.pages[0].height, SlipPage().marginTop + 9 * 5 + SlipPage().marginBottom,
                0.001);

    // On pages, a group header that would stand alone at the bottom moves to the next page
    // with its first row: here the second header would still fit, its first row not.
    layout.page = LayoutPageSetup{80, 4 + 27 + 4, 4, 4, 4, 4};
    // With 27 of usable height, page one holds IC at 5+10+5=20. The YY header would reach 25, but
    // its first row would reach 30, so both move to page two. Page two ends at 25 with the
    // summary.
    const PreparedLayout paged = PrepareLayout(layout, LayoutData{nullptr, &detail});
    ASSERT_EQ(paged.pageCount(), 2);
    EXPECT_EQ(texts(paged.pages[0]), QStringList({"IC", "Ayran", "Şalgam Suyu", "2", "40,00"}));
    EXPECT_EQ(texts(paged.pages[1]),
              QStringList({"YY", "Çiğ Köfte", "İskender", "2", "345,50", "385,50"}));
}

TEST_P(LayoutPrintTest, DetailRowsFollowTheirMasterRowAndMissingFieldsAreReported) {
    bill(7401, "5", {{"Ayran", 1, 10, "IC"}, {"Künefe", 1, 80, "YY"}});
    bill(7402, "6", {{"Gözleme", 2, 60, "YY"}});
    // Master has no parameter and returns both bills. Detail holds the lines of both, and the
    // band's masterField and detailField keep only the current bill's rows.
    master.commandText = "SELECT * FROM ADISYON ORDER BY FISCOUNTER";
    ASSERT_TRUE(master.open());
    detail.commandText = "SELECT * FROM ADSSATIR ORDER BY COUNTER";
    ASSERT_TRUE(detail.open());
    Layout layout;
    layout.page = SlipPage();
    LayoutBand lines = band(LayoutBandKind::DetailData, 5,
                            {fieldObject(LayoutDataset::Detail, "URUNADI|ACIKLAMA", {0, 0, 50, 5}),
                             fieldObject(LayoutDataset::Detail, "YOKALAN", {50, 0, 20, 5})},
                            LayoutDataset::Detail);
    lines.masterField = "FISCOUNTER";
    lines.detailField = "FISCOUNTER";
    layout.bands = {
        band(LayoutBandKind::MasterData, 5,
             {fieldObject(LayoutDataset::Master, "MASANO", {0, 0, 20, 5}),
              fieldObject(LayoutDataset::Master, "TOPLAM", {20, 0, 20, 5}, LayoutFormat::Money)}),
        lines,
        band(LayoutBandKind::GroupFooter, 5,
             {sumObject(LayoutDataset::Detail, "TUTAR", {40, 0, 32, 5}, false)},
             LayoutDataset::Detail),
    };
    const PreparedLayout report = PrepareLayout(layout, LayoutData{&master, &detail});
    // The group footer sums each bill's lines apart: 10+80=90 for table 5 and 2×60=120 for table
    // 6.
    EXPECT_EQ(texts(report.pages[0]), QStringList({"5", "90,00", "Ayran", "Künefe", "90,00", "6",
                                                   "120,00", "Gözleme", "120,00"}));
    // YOKALAN is missing on all three detail rows but is listed once.
    EXPECT_EQ(report.missingFields, QStringList({"detail.YOKALAN"}));
}

TEST_P(LayoutPrintTest, NamedObjectsGetTitlesConditionsAndTheLogo) {
    Layout layout;
    layout.page = SlipPage();
    LayoutObject picture;
    picture.kind = LayoutObjectKind::Image;
    picture.name = "picture1";
    picture.rect = QRectF(0, 0, 72, 20);
    LayoutBand logoBand = band(LayoutBandKind::Title, 20, {picture});
    // With fit set, the logo band shrinks to nothing when no picture is found.
    logoBand.fit = true;
    layout.bands = {
        logoBand,
        band(LayoutBandKind::Title, 25,
             {textObject("Unvan1", "x", {0, 0, 72, 5}), textObject("Unvan2", "x", {0, 5, 72, 5}),
              textObject("Baslik", "x", {0, 10, 72, 5}),
              textObject("Kosullar", "x", {0, 15, 72, 5}),
              textObject("YetkiliAdi", "x", {0, 20, 72, 5})}),
    };
    // FillNamedObjects takes the logged-in user name for YetkiliAdi and the report texts for
    // Baslik and Kosullar.
    LoginContext::current().UserName = "Ayşe Yılmaz";
    LayoutReportTexts().conditions = " Koşullar : MASANO: 1 .. 9, ";
    LayoutReportTexts().title = "Satış Listesi";

    // Without a logo the picture's band takes no room; the company title is the report title
    // of the database until the program names one.
    Layout plain = layout;
    // plain is a copy, so the second fill below starts again from the unfilled "x" texts.
    FillNamedObjects(plain, CurrentLayoutTexts());
    PreparedLayout report = PrepareLayout(plain, {});
    QStringList t = texts(report.pages[0]);
    // Of the five named texts, Unvan2 has nothing to fill yet, so it drops out and four remain.
    ASSERT_EQ(t.size(), 4) << t.join("|").toStdString();
    EXPECT_EQ(t[1], "Satış Listesi");
    EXPECT_EQ(t[2], " Koşullar : MASANO: 1 .. 9, ");
    EXPECT_EQ(t[3], "Ayşe Yılmaz");
    EXPECT_FALSE(t[0].isEmpty());
    // The first text starts at the top margin because the empty logo band took no height.
    EXPECT_NEAR(report.pages[0].items.front().rect.top(), SlipPage().marginTop, 0.001);

    QDir().mkpath(program().path("LOGO"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(program().path("LOGO/LOGO.JPG"), "JPG"));
    LayoutReportTexts().title1 = "Zelvori Lokantası";
    LayoutReportTexts().title2 = "Kadıköy Şubesi";
    // With LOGO/LOGO.JPG present, the picture becomes the first item and takes its full 20.
    FillNamedObjects(layout, CurrentLayoutTexts());
    report = PrepareLayout(layout, {});
    t = texts(report.pages[0]);
    EXPECT_EQ(t.mid(0, 2), QStringList({"Zelvori Lokantası", "Kadıköy Şubesi"}));
    const LayoutItem& image = report.pages[0].items.front();
    EXPECT_EQ(image.kind, LayoutObjectKind::Image);
    EXPECT_EQ(QFileInfo(image.file).canonicalFilePath(),
              QFileInfo(program().path("LOGO/LOGO.JPG")).canonicalFilePath());
    EXPECT_NEAR(report.pages[0].items[1].rect.top(), SlipPage().marginTop + 20, 0.001);
}

TEST_P(LayoutPrintTest, FilesPrintersAndPicturesOutsideTheProgramFolderAreRefused) {
    bill(7951, "2", {{"Ayran", 1, 10, "IC"}});
    open(7951);
    writeLayout("Adisyon.FR3", pagedBill());
    QTemporaryDir outside;
    // beside leaves the program folder through "..". The refusal comes from the path text itself,
    // whatever folder it reaches.
    const QString beside = "../" + QFileInfo(outside.path()).fileName() + '/';
    const QString up = QStringLiteral("\"..\" ile program klasörünün dışına çıkılamaz");
    const QString absolute = QStringLiteral("tam yol verilemez");
    WriteParam("Yazdir", "Siparis Cıktısında FR3 Kullan", "1");
    const struct {
        QString printer;
        QString layout;
        QString reason;
    } cases[] = {
        {"pdf:" + outside.path() + "/a.pdf", "Adisyon.FR3", absolute},
        {"pdf:" + beside + "b.pdf", "Adisyon.FR3", up},
        {"file:" + outside.path() + "/c.bin", "Adisyon.FR3", absolute},
        {"file:" + beside + "d.bin", "Adisyon.FR3", up},
        {"pdf:icerde.pdf", beside + "Liste.FR3", up},
        {"pdf:icerde.pdf", outside.path() + "/Liste.FR3", absolute},
    };
    // Each case is refused before anything is printed. The error says whether it was an absolute
    // path or an up-path.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.printer + " " + c.layout).toStdString());
        LayoutTargetPrinter() = c.printer;
        Responder().expectMessage(MessageKind::Error, c.reason);
        EXPECT_FALSE(PrintLayoutDirect(c.layout, &master, &detail));
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    }
    // Nothing was written there, not even an empty layout.
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // Even a target inside the folder gets no file when the layout path is refused.
    EXPECT_FALSE(QFile::exists(program().path("icerde.pdf")));

    // A picture a layout names outside is left out and told; one inside is drawn.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(outside.path() + "/resim.png", "PNG"));
    QDir().mkpath(program().path("LOGO"));
    ASSERT_TRUE(picture.save(program().path("LOGO/resim.png"), "PNG"));
    for (const QString& file :
         {outside.path() + "/resim.png", beside + "resim.png", QStringLiteral("LOGO/resim.png")}) {
        SCOPED_TRACE(file.toStdString());
        LayoutObject image;
        image.kind = LayoutObjectKind::Image;
        image.file = file;
        image.rect = QRectF(0, 0, 40, 20);
        Layout layout;
        layout.page = SlipPage();
        layout.bands = {band(LayoutBandKind::Title, 20, {image})};
        const PreparedLayout report = PrepareLayout(layout, {});
        const bool inside = file.startsWith("LOGO/");
        ASSERT_EQ(report.pages.size(), 1u);
        // A refused picture draws nothing and puts one entry naming its path in refusedFiles.
        EXPECT_EQ(report.pages[0].items.size(), inside ? 1u : 0u);
        EXPECT_EQ(report.refusedFiles.size(), inside ? 0 : 1);
        if (!inside) {
            EXPECT_TRUE(report.refusedFiles[0].contains(file))
                << report.refusedFiles[0].toStdString();
        }
    }
}

TEST_P(LayoutPrintTest, MissingLayoutIsCreatedEmptyAndNothingPrinted) {
    bill(7601, "2", {{"Ayran", 1, 10, "IC"}});
    open(7601);
    const QString pdf = program().path("missing.pdf");
    printToPdf(pdf);
    // Both the direct call and the preview call are checked, each with its own layout name.
    for (const bool preview : {false, true}) {
        const QString name = preview ? "KasaHesap.FR3" : "POSTransferFisi.FR3";
        Responder().expectMessage(MessageKind::Info, name + " dizaynı bulunamadı");
        EXPECT_FALSE(preview ? PrintLayoutPreview(name, &master, &detail)
                             : PrintLayoutDirect(name, &master, &detail));
        const QStringList shown = Responder().messages(MessageKind::Info);
        ASSERT_FALSE(shown.isEmpty());
        // After the not-found message, a further info message is shown as well.
        EXPECT_TRUE(shown.last().contains("dizayn ekranı yoktur")) << shown.last().toStdString();
        Layout created;
        QString error;
        // The missing layout is saved as a new file with no bands, under the name as given.
        ASSERT_TRUE(LoadLayoutFile(layoutPath(name), &created, &error)) << error.toStdString();
        EXPECT_TRUE(created.bands.empty());
        // FindLayoutFile ignores case, so the lower-case name still finds the file just made.
        EXPECT_EQ(FindLayoutFile(name.toLower()), layoutPath(name));

        // Until someone fills it, the empty layout prints no blank page either.
        Responder().expectMessage(MessageKind::Info, name + " dizaynı boş");
        EXPECT_FALSE(preview ? PrintLayoutPreview(name, &master, &detail)
                             : PrintLayoutDirect(name, &master, &detail));
    }
    // A name with a folder is a file of the program folder, its case ignored as well.
    ASSERT_TRUE(SaveLayoutFile(program().path("RPRTSRKASA/Liste.FR3"), pagedBill(), nullptr));
    // Backslashes are read as folder separators, and case is ignored in the file name.
    EXPECT_EQ(FindLayoutFile("RPRTSRKASA\\liste.fr3"), program().path("RPRTSRKASA/Liste.FR3"));
    EXPECT_EQ(NewLayoutFilePath("RPRTSRKASA\\Yeni.FR3"), program().path("RPRTSRKASA/Yeni.FR3"));
    // Neither the missing nor the empty layout produced the PDF.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(LayoutPrintTest, TargetPrinterOnlyWhenSetAndItsNameShownWhenAsked) {
    bill(7801, "2", {{"Ayran", 1, 10, "IC"}});
    open(7801);
    writeLayout("Siparis.fr3", pagedBill());
    const QString pdf = program().path("slip.pdf");
    LayoutTargetPrinter() = pdfPrinter(pdf);

    // Off: the default printer, whatever the target says.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        Responder().expectMessage(MessageKind::Error, "Varsayılan yazıcı tanımlı değil");
        EXPECT_FALSE(PrintLayoutDirect("Siparis.fr3", &master, &detail));
        EXPECT_FALSE(QFile::exists(pdf));
    }

    WriteParam("Yazdir", "Siparis Cıktısında FR3 Kullan", "1");
    WriteParam("Yazdir", "Siparis Yazici Adini Goster", "1");
    // With the show-name parameter on, the chosen target is shown as an info message before
    // printing.
    Responder().expectMessage(MessageKind::Info, "Grup Yazicisi:" + pdfPrinter(pdf));
    EXPECT_TRUE(PrintLayoutDirect("Siparis.fr3", &master, &detail));
    EXPECT_TRUE(QFile::exists(pdf));

    // A printer nobody knows is an error, not a silent loss.
    LayoutTargetPrinter() = "cups:";
    QString error;
    WriteParam("Yazdir", "Siparis Yazici Adini Goster", "0");
    EXPECT_FALSE(
        PrintLayoutDirect("Siparis.fr3", &master, &detail, false, nullptr, nullptr, &error));
    // With the name display off, no info is shown. The failure comes back through the error
    // argument, prefixed with the layout name.
    EXPECT_TRUE(error.startsWith("Siparis.fr3: ")) << error.toStdString();
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

POS_DB_TEST_SUITE(LayoutPrintTest);

} // namespace
} // namespace pos::test
