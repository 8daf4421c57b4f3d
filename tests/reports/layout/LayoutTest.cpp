#include "reports/layout/Layout.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "core/TDDSet.h"
#include "platform/RawPrint.h"
#include "printing/ReportLayouts.h"
#include "reports/layout/LayoutFill.h"
#include "reports/layout/LayoutPrint.h"
#include "reports/layout/LayoutRender.h"
#include "reports/layout/TFLayoutPreview.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WindowDriving.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <tuple>

namespace pos::test {
namespace {

// ---- the file format -------------------------------------------------------------------------

LayoutObject textObject(const QString& name, const QString& text, QRectF rect) {
    LayoutObject o;
    o.name = name;
    o.text = text;
    o.rect = rect;
    return o;
}

LayoutObject fieldObject(LayoutDataset dataset, const QString& field, QRectF rect,
                         LayoutFormat format = LayoutFormat::Text) {
    LayoutObject o;
    o.kind = LayoutObjectKind::Field;
    o.dataset = dataset;
    o.field = field;
    o.rect = rect;
    o.format = format;
    return o;
}

LayoutObject sumObject(LayoutDataset dataset, const QString& field, QRectF rect, bool count) {
    LayoutObject o = fieldObject(dataset, field, rect, LayoutFormat::Money);
    o.kind = LayoutObjectKind::Sum;
    o.count = count;
    if (count)
        o.format = LayoutFormat::Text;
    return o;
}

LayoutBand band(LayoutBandKind kind, double height, std::vector<LayoutObject> objects,
                LayoutDataset dataset = LayoutDataset::Master) {
    LayoutBand b;
    b.kind = kind;
    b.height = height;
    b.dataset = dataset;
    b.objects = std::move(objects);
    return b;
}

// Every kind of band and object with values away from the defaults.
Layout everythingLayout() {
    Layout layout;
    layout.name = "Her Şey.FR3";
    layout.page = SlipPage();
    LayoutObject picture;
    picture.kind = LayoutObjectKind::Image;
    picture.name = "Picture1";
    picture.file = "LOGO/LOGO.JPG";
    picture.rect = QRectF(1, 2, 30, 15);
    picture.align = LayoutAlign::Center;
    LayoutBand title = band(LayoutBandKind::Title, 17, {picture});
    title.fit = true;
    LayoutObject unvan = textObject("Unvan1", "Çağrı Lokantası", QRectF(0, 0, 72, 5.5));
    unvan.font = LayoutFont{"DejaVu Serif", 11.5, true};
    unvan.wrap = true;
    unvan.visible = false;
    LayoutObject line;
    line.kind = LayoutObjectKind::Line;
    line.rect = QRectF(0, 6, 72, 0);
    line.lineWidth = 0.5;
    LayoutObject date =
        fieldObject(LayoutDataset::Master, "TARIH", {0, 1, 20, 4}, LayoutFormat::Date);
    LayoutObject number =
        fieldObject(LayoutDataset::Detail, "ADET", {40, 0, 10, 4}, LayoutFormat::Number);
    number.decimals = 3;
    number.align = LayoutAlign::Right;
    LayoutBand groupHeader =
        band(LayoutBandKind::GroupHeader, 5,
             {fieldObject(LayoutDataset::Detail, "GGRUP", {0, 0, 72, 5})}, LayoutDataset::Detail);
    groupHeader.groupField = "GGRUP";
    LayoutBand detail =
        band(LayoutBandKind::DetailData, 4.5,
             {fieldObject(LayoutDataset::Detail, "URUNADI|ACIKLAMA", {0, 0, 40, 4}), number},
             LayoutDataset::Detail);
    detail.masterField = "FISCOUNTER";
    detail.detailField = "FISCOUNTER";
    layout.bands = {
        title,
        band(LayoutBandKind::PageHeader, 6, {unvan, line}),
        band(LayoutBandKind::MasterData, 5, {date}),
        groupHeader,
        detail,
        band(LayoutBandKind::GroupFooter, 5,
             {sumObject(LayoutDataset::Detail, "TUTAR", {40, 0, 32, 5}, false),
              sumObject(LayoutDataset::Detail, {}, {0, 0, 10, 5}, true)},
             LayoutDataset::Detail),
        band(LayoutBandKind::DetailData, 4,
             {fieldObject(LayoutDataset::Third, "KDVTUTAR", {0, 0, 30, 4}, LayoutFormat::Time)},
             LayoutDataset::Third),
        band(LayoutBandKind::Summary, 4,
             {fieldObject(LayoutDataset::Fourth, "X", {0, 0, 30, 4}, LayoutFormat::DateTime)}),
        band(LayoutBandKind::PageFooter, 4, {textObject({}, "[PAGE]/[PAGES]", {0, 0, 72, 4})}),
    };
    return layout;
}

TEST(LayoutFile, WritesAndReadsBackEveryBandAndObject) {
    const Layout layout = everythingLayout();
    const QByteArray text = WriteLayout(layout);
    Layout read;
    QString error;
    ASSERT_TRUE(ReadLayout(text, &read, &error)) << error.toStdString();
    EXPECT_EQ(read, layout);
    EXPECT_EQ(WriteLayout(read), text);

    QTemporaryDir dir;
    const QString path = dir.filePath("sub/Her Şey.FR3");
    ASSERT_TRUE(SaveLayoutFile(path, layout, &error)) << error.toStdString();
    Layout loaded;
    ASSERT_TRUE(LoadLayoutFile(path, &loaded, &error)) << error.toStdString();
    EXPECT_EQ(loaded, layout);
}

TEST(LayoutFile, RefusesBrokenFilesWithAReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"this is no json", "okunamadı"},
        {R"({"bands": []})", "biçimi tanınmadı"},
        {R"({"zelvoriLayout": 2})", "biçimi tanınmadı"},
        {R"({"zelvoriLayout": 1, "page": {"width": 10, "margins": {"left": 6, "right": 6}}})",
         "sayfa ölçüleri"},
        {R"({"zelvoriLayout": 1, "bands": [{"type": "sidebar"}]})", "sidebar"},
        {R"({"zelvoriLayout": 1, "bands": [{"height": 5}]})", "türü"},
        {R"({"zelvoriLayout": 1, "bands": [{"type": "groupHeader"}]})", "groupField"},
        {R"({"zelvoriLayout": 1, "bands": [{"type": "title", "objects": [{"x": 1}]}]})", "türü"},
        {R"({"zelvoriLayout": 1, "bands": [{"type": "title", "objects": [{"type": "field"}]}]})",
         "field"},
        {R"({"zelvoriLayout": 1, "bands": [{"type": "title",
             "objects": [{"type": "text", "align": "justify"}]}]})",
         "justify"},
    };
    for (const auto& c : cases) {
        Layout layout;
        QString error;
        EXPECT_FALSE(ReadLayout(QByteArray(c.text), &layout, &error)) << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
}

TEST(LayoutFile, ShippedLayoutsAreInstalledOnlyWhereMissing) {
    QTemporaryDir dir;
    // A bill layout the site changed, under another case of the name, stays as it is.
    QFile own(dir.filePath("ADISYON.FR3"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("site's own");
    own.close();

    ASSERT_TRUE(InstallDefaultLayouts(dir.path()));
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, QStringList({"ADISYON.FR3", "AdsFatura.FR3", "Siparis.fr3"}));
    QFile kept(dir.filePath("ADISYON.FR3"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("site's own"));

    QFile::remove(dir.filePath("ADISYON.FR3"));
    ASSERT_TRUE(InstallDefaultLayouts(dir.path()));
    for (const QString& name : DefaultLayoutNames()) {
        Layout layout;
        QString error;
        ASSERT_TRUE(LoadLayoutFile(dir.filePath(name), &layout, &error)) << error.toStdString();
        EXPECT_FALSE(layout.bands.empty()) << name.toStdString();
    }
    EXPECT_EQ(FindFileIgnoringCase(dir.path(), "adsfatura.fr3"), dir.filePath("AdsFatura.FR3"));
    EXPECT_TRUE(FindFileIgnoringCase(dir.path(), "Yok.FR3").isEmpty());
}

TEST(LayoutFormat, ShowsValuesAsTheFormatSays) {
    const std::tuple<QVariant, LayoutFormat, int, const char*> cases[] = {
        {1234.5, LayoutFormat::Money, 2, "1.234,50"},
        {-0.001, LayoutFormat::Money, 2, "0,00"},
        {3.14159, LayoutFormat::Number, 3, "3,142"},
        {2.0, LayoutFormat::Text, 2, "2"},
        {1.5, LayoutFormat::Text, 2, "1,5"},
        {QString("2026-12-13"), LayoutFormat::Date, 2, "13.12.2026"},
        {QString("2026-12-13 14:35:10"), LayoutFormat::Time, 2, "14:35"},
        {QString("14:35"), LayoutFormat::Time, 2, "14:35"},
        {QString("2026-12-13T09:05:00"), LayoutFormat::DateTime, 2, "13.12.2026 09:05"},
        {QDate(2026, 1, 2), LayoutFormat::Date, 2, "02.01.2026"},
        {QString("yarın"), LayoutFormat::Date, 2, "yarın"},
        {QVariant(), LayoutFormat::Money, 2, ""},
    };
    for (const auto& [value, format, decimals, expected] : cases)
        EXPECT_EQ(FormatLayoutValue(value, format, decimals), QString::fromUtf8(expected))
            << value.toString().toStdString();
}

// ---- the raster of slip printers -----------------------------------------------------------

TEST(LayoutRaster, EncodesDotsMostSignificantBitFirst) {
    QImage image(10, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::pair<int, int> black[] = {{0, 0}, {7, 0}, {8, 0}, {9, 2}};
    for (const auto& [x, y] : black)
        image.setPixel(x, y, qRgb(0, 0, 0));
    image.setPixel(1, 1, qRgb(100, 100, 100)); // darker than half grey: black
    image.setPixel(2, 1, qRgb(200, 200, 200)); // lighter: paper

    const QByteArray expected = QByteArray::fromHex("1d763000" // GS v 0, normal size
                                                    "0200"     // 2 bytes per row
                                                    "0300"     // 3 rows
                                                    "8180"     // x 0, 7 | x 8
                                                    "4000"     // x 1
                                                    "0040");   // x 9
    EXPECT_EQ(EncodeEscPosRaster(image).toHex(), expected.toHex());

    // Tall pictures go in blocks; the rows continue where the last block stopped.
    const QByteArray split = EncodeEscPosRaster(image, 2);
    EXPECT_EQ(split.toHex(), QByteArray::fromHex("1d76300002000200818040001d7630000200010000"
                                                 "40")
                                 .toHex());

    // Transparent parts are paper.
    QImage clear(8, 1, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    clear.setPixel(3, 0, qRgba(0, 0, 0, 255));
    EXPECT_EQ(EncodeEscPosRaster(clear).toHex(), QByteArray("1d76300001000100"
                                                            "10"));
}

TEST(LayoutRaster, SlipPagesFillTheLineOfTheSlipPrinter) {
    LayoutPage page;
    page.width = 80;
    page.height = 30;
    LayoutItem item;
    item.kind = LayoutObjectKind::Line;
    item.rect = QRectF(4, 10, 72, 0); // margin to margin
    item.lineWidth = 0.5;
    page.items.push_back(item);
    const QImage image = RenderSlipImage(page, SlipPage());
    ASSERT_EQ(image.width(), kSlipRasterDots);
    EXPECT_EQ(image.height(), int((30 - SlipPage().marginTop) * 8 + 0.5));
    const int lineRow = int((10 - SlipPage().marginTop) * 8);
    EXPECT_EQ(qGray(image.pixel(0, lineRow)), 0);
    EXPECT_EQ(qGray(image.pixel(kSlipRasterDots - 1, lineRow)), 0);
    EXPECT_EQ(qGray(image.pixel(kSlipRasterDots / 2, 2)), 255);

    PreparedLayout report;
    report.page = SlipPage();
    report.pages = {page, page};
    const QByteArray job = LayoutRasterJob(report, 1, 1);
    EXPECT_TRUE(job.startsWith(EscPos::initialize()));
    EXPECT_TRUE(job.endsWith(EscPos::cut()));
    EXPECT_EQ(job.count(EscPos::cut()), 1);
    EXPECT_TRUE(job.contains(QByteArray::fromHex("1d7630004800"))); // 72 bytes = 576 dots
}

// ---- filled from the database --------------------------------------------------------------

struct BillLine {
    const char* name;
    double quantity;
    double price;
    const char* group;
};

class LayoutDbTest : public DbTest {
protected:
    void AfterStart() override {
        LayoutTargetPrinter().clear();
        LayoutReportTexts() = LayoutNamedTexts{};
        master.setConnection(&db());
        detail.setConnection(&db());
        vat.setConnection(&db());
    }
    void BeforeStop() override {
        LayoutTargetPrinter().clear();
        LayoutReportTexts() = LayoutNamedTexts{};
    }

    // A bill with its lines; products are made as needed. Returns the bill total.
    double bill(int id, const QString& table, const std::vector<BillLine>& lines) {
        double total = 0;
        for (const BillLine& line : lines) {
            const StatementResult found =
                sql("SELECT STOKID FROM STOK WHERE ADI=?", {QString::fromUtf8(line.name)});
            int product = found.hasRows() ? found.value().toInt() : 0;
            if (!product) {
                product = ++products_;
                sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SATISKDV) VALUES (?,?,?,'Mamul',?)",
                    {product, QString::number(product), QString::fromUtf8(line.name),
                     product % 2 ? 10 : 20});
            }
            const double amount = line.quantity * line.price;
            total += amount;
            sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,SIP,"
                "GGRUP) VALUES (?,?,?,?,?,?,0,0,?)",
                {id, product, QString::fromUtf8(line.name), line.quantity, line.price, amount,
                 QString::fromUtf8(line.group)});
        }
        sql("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,ASAATI,GARSONKODU,KISI,"
            "STOPLAM,INDTOPLAM,SERVISTUTAR,TOPLAM,ADISYONNO) VALUES "
            "(?,'05',?,?,?,'G1',2,?,0,0,?,?)",
            {id, table, SqlDialect::bindDate(QDate(2026, 12, 13)),
             SqlDialect::bindDateTime(QDateTime(QDate(2026, 12, 13), QTime(19, 45))), total, total,
             QString::number(id)});
        return total;
    }

    // The bill's header, its lines with product names, and its VAT split.
    void open(int id) {
        master.commandText = "SELECT * FROM ADISYON WHERE FISCOUNTER=?";
        master.parameters = {id};
        ASSERT_TRUE(master.open()) << master.lastError().toStdString();
        detail.commandText =
            "SELECT URUN.ADI AS URUNADI, ADSSATIR.* FROM ADSSATIR, STOK URUN WHERE "
            "ADSSATIR.STOKID=URUN.STOKID AND FISCOUNTER=? ORDER BY COUNTER";
        detail.parameters = {id};
        ASSERT_TRUE(detail.open()) << detail.lastError().toStdString();
        vat.commandText = "SELECT URUN.SATISKDV AS KDVORAN, SUM(ADSSATIR.TUTAR*URUN.SATISKDV/"
                          "(100+URUN.SATISKDV)) AS KDVTUTAR FROM ADSSATIR, STOK URUN WHERE "
                          "ADSSATIR.STOKID=URUN.STOKID AND FISCOUNTER=? GROUP BY URUN.SATISKDV "
                          "ORDER BY URUN.SATISKDV";
        vat.parameters = {id};
        ASSERT_TRUE(vat.open()) << vat.lastError().toStdString();
    }

    QString layoutPath(const QString& name) { return program().path("FR3/" + name); }
    void writeLayout(const QString& name, const Layout& layout) {
        QString error;
        ASSERT_TRUE(SaveLayoutFile(layoutPath(name), layout, &error)) << error.toStdString();
    }
    // Prints through the target printer (a PDF file here).
    void printToPdf(const QString& pdf) {
        WriteParam("Yazdir", "Siparis Cıktısında FR3 Kullan", "1");
        LayoutTargetPrinter() = pdfPrinter(pdf);
    }
    // Printer files are named inside the program folder.
    QString pdfPrinter(const QString& pdf) {
        return "pdf:" + QDir(program().folder()).relativeFilePath(pdf);
    }

    // A bill layout of small bounded pages: a header, one line per row, a footer.
    static Layout pagedBill() {
        Layout layout;
        layout.page.width = 80;
        layout.page.height = 60;
        layout.page.marginLeft = layout.page.marginRight = 4;
        layout.page.marginTop = layout.page.marginBottom = 4;
        layout.bands = {
            band(LayoutBandKind::PageHeader, 6,
                 {fieldObject(LayoutDataset::Master, "MASANO", {0, 0, 72, 5})}),
            band(LayoutBandKind::DetailData, 5,
                 {fieldObject(LayoutDataset::Detail, "URUNADI", {0, 0, 50, 5}),
                  fieldObject(LayoutDataset::Detail, "TUTAR", {50, 0, 22, 5}, LayoutFormat::Money)},
                 LayoutDataset::Detail),
            band(LayoutBandKind::PageFooter, 5,
                 {textObject({}, "Sayfa [PAGE]/[PAGES]", {0, 0, 72, 5})}),
        };
        return layout;
    }

    std::vector<BillLine> manyLines(int count) {
        std::vector<BillLine> lines;
        static const char* names[] = {"Çiğ Köfte", "Şalgam Suyu", "İskender", "Ayran",
                                      "Künefe",    "Gözleme",     "Lahmacun", "Üzüm"};
        for (int i = 0; i < count; ++i)
            lines.push_back({names[i % 8], 1, 10.0 + i, "YY"});
        return lines;
    }

    static QStringList texts(const LayoutPage& page) {
        QStringList list;
        for (const LayoutItem& item : page.items)
            if (!item.text.isEmpty())
                list << item.text;
        return list;
    }

    static QString pdfText(const QString& pdf) {
        QProcess tool;
        tool.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
            return "<pdftotext failed: " + QString::fromUtf8(tool.readAllStandardError()) + ">";
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    TDDSet master, detail, vat;
    int products_ = 0;
};

TEST_P(LayoutDbTest, ShippedBillPrintsToPdfWithTableLinesAndTotal) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; cannot read the PDF back";
    ASSERT_TRUE(InstallDefaultLayouts(program().path("FR3")));
    bill(7001, "12",
         {{"Çiğ Köfte", 2, 45.5, "YY"}, {"Şalgam Suyu", 1, 30, "IC"}, {"Ayran", 3, 12.25, "IC"}});
    bill(7002, "1", {{"Gözleme", 1, 99, "YY"}}); // another table's bill stays out
    open(7001);
    const QString pdf = program().path("out/adisyon.pdf");
    QDir().mkpath(program().path("out"));
    printToPdf(pdf);

    ASSERT_TRUE(PrintLayoutDirect("Adisyon.FR3", &master, &detail, true, nullptr, &vat));
    const QString text = pdfText(pdf);
    for (const char* expected : {"ADİSYON", "Masa No:", "Çiğ Köfte", "Şalgam Suyu", "Ayran",
                                 "91,00", "36,75", "157,75", "13.12.2026", "19:45"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Masa No:\\s+12\\b"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("TOPLAM\\s+157,75"))) << text.toStdString();
    EXPECT_FALSE(text.contains("Gözleme"));
    // The VAT split of the third data set: 10 % on odd product numbers, 20 % on even ones.
    EXPECT_TRUE(text.contains(QRegularExpression("KDV %\\s+10\\s+11,61"))) << text.toStdString();
    EXPECT_TRUE(Responder().unexpected().isEmpty());
}

TEST_P(LayoutDbTest, ShippedOrderSlipAndInvoiceShowTheDataTheyAreGiven) {
    ASSERT_TRUE(InstallDefaultLayouts(program().path("FR3")));
    bill(7051, "14",
         {{"Çiğ Köfte", 2, 45.5, "YY"}, {"Şalgam Suyu", 1, 30, "IC"}, {"Ayran", 3, 12.25, "IC"}});
    sql("INSERT INTO STOKGRUP (KODU,ADI,TURU) VALUES ('YY','Yiyecek','URUN'),"
        "('IC','İçecek','URUN')");
    sql("UPDATE STOK SET GRUP='IC' WHERE ADI<>?", {QString("Çiğ Köfte")});
    sql("UPDATE STOK SET GRUP='YY' WHERE ADI=?", {QString("Çiğ Köfte")});
    sql("UPDATE ADISYON SET FUNVANI=?,FADRESI1=?,FVD=?,FVDNO=?,MATRAH=?,KDV=?,FYAZIYLA=?",
        {"Deniz Gıda A.Ş.", "Moda Cad. 5 Kadıköy", "Kadıköy", "1234567890", 146.06, 11.69,
         "YüzElliYediTL-YetmişBeşKR"});
    // Lines carry notes for the kitchen, not names.
    sql("UPDATE ADSSATIR SET ACIKLAMA=NULL");
    sql("UPDATE ADSSATIR SET ACIKLAMA=? WHERE BIRIMFIYAT=45.5", {QString("Acısız")});
    open(7051);
    // The order slip's lines as the kitchen print hands them over.
    TDDSet slipLines(&db());
    slipLines.commandText =
        "SELECT URUN.ADI AS URUNADI, UG.ADI AS GA, UG.KODU AS GK, ADSSATIR.*, "
        "(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT) AS TUTAR FROM ADSSATIR,STOK AS URUN, STOKGRUP AS "
        "UG WHERE ADSSATIR.STOKID=URUN.STOKID AND UG.KODU=URUN.GRUP AND UG.TURU='URUN' AND "
        "SIP=0 AND FISCOUNTER=? ORDER BY UG.ADI,URUN.ADI";
    slipLines.parameters = {7051};
    ASSERT_TRUE(slipLines.open()) << slipLines.lastError().toStdString();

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
    EXPECT_TRUE(slip.missingFields.isEmpty()) << slip.missingFields.join(",").toStdString();
    const QStringList slipTexts = texts(slip.pages[0]);
    // Groups in the order of the query (byte order: "Y" before "İ"), the note under its line.
    const QStringList kitchen = {"Yiyecek", "2", "Çiğ Köfte",   "Acısız",      "İçecek", "3",
                                 "Ayran",   "1", "Şalgam Suyu", "Toplam Adet", "6"};
    qsizetype from = slipTexts.indexOf("14");
    ASSERT_GE(from, 0) << slipTexts.join("|").toStdString();
    for (const QString& text : kitchen) {
        const qsizetype at = slipTexts.indexOf(text, from + 1);
        EXPECT_GT(at, from) << text.toStdString() << " in " << slipTexts.join("|").toStdString();
        from = std::max(from, at);
    }
    EXPECT_EQ(slipTexts.count("Çiğ Köfte"), 1);

    const PreparedLayout invoice =
        prepared(FindLayoutFile("ADSFATURA.FR3"), LayoutData{&master, &detail});
    ASSERT_EQ(invoice.pageCount(), 1);
    EXPECT_TRUE(invoice.missingFields.isEmpty()) << invoice.missingFields.join(",").toStdString();
    EXPECT_EQ(invoice.pages[0].width, 210);
    const QStringList invoiceTexts = texts(invoice.pages[0]);
    for (const char* expected :
         {"FATURA", "Deniz Gıda A.Ş.", "Moda Cad. 5 Kadıköy", "1234567890", "Çiğ Köfte", "45,50",
          "91,00", "146,06", "11,69", "157,75", "YüzElliYediTL-YetmişBeşKR", "Sayfa 1/1"})
        EXPECT_TRUE(invoiceTexts.contains(QString::fromUtf8(expected)))
            << expected << " in " << invoiceTexts.join("|").toStdString();

    const PreparedLayout billSlip =
        prepared(FindLayoutFile("adisyon.fr3"), LayoutData{&master, &detail, &vat});
    EXPECT_TRUE(billSlip.missingFields.isEmpty()) << billSlip.missingFields.join(",").toStdString();
}

TEST_P(LayoutDbTest, BillsAndInvoicesGoToSlipPrintersOnePageAtATime) {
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
    bill(7101, "4", manyLines(14));
    open(7101);
    Layout layout = pagedBill();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        writeLayout(c.layout, layout);
        PrinterListener printer;
        WriteParam("Yazdir", "Siparis Cıktısında FR3 Kullan", "1");
        LayoutTargetPrinter() = printer.address();
        const std::size_t shownBefore = Responder().messages(MessageKind::Info).size();
        if (c.jobs == 2) {
            Responder().expectMessage(MessageKind::Info, "1/2 sayfayı takınız.");
            Responder().expectMessage(MessageKind::Info, "2/2 sayfayı takınız.");
        }
        ASSERT_TRUE(PrintReportLayout(c.layout, &master, &detail, c.pageWise));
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
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    }
    // Page by page into PDF files: one file per page, named after it.
    const QString pdf = program().path("pages/bill.pdf");
    QDir().mkpath(program().path("pages"));
    LayoutTargetPrinter() = pdfPrinter(pdf);
    Responder().expectMessage(MessageKind::Info, "1/2 sayfayı takınız.");
    Responder().expectMessage(MessageKind::Info, "2/2 sayfayı takınız.");
    ASSERT_TRUE(PrintLayoutDirect("ADISYON.FR3", &master, &detail, true));
    QStringList files = QDir(program().path("pages")).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, QStringList({"bill-1.pdf", "bill-2.pdf"}));
}

TEST_P(LayoutDbTest, PagesBreakWithHeadersFootersAndEveryLineOnce) {
    bill(7201, "8", manyLines(23));
    open(7201);
    const PreparedLayout report = PrepareLayout(pagedBill(), LayoutData{&master, &detail});
    ASSERT_GE(report.pageCount(), 3);
    QStringList lines;
    for (int p = 0; p < report.pageCount(); ++p) {
        const LayoutPage& page = report.pages[std::size_t(p)];
        EXPECT_EQ(page.height, 60);
        const QStringList t = texts(page);
        ASSERT_GE(t.size(), 2);
        EXPECT_EQ(t.first(), "8");
        EXPECT_EQ(t.last(), QString("Sayfa %1/%2").arg(p + 1).arg(report.pageCount()));
        for (const LayoutItem& item : page.items) {
            if (item.text.startsWith("Sayfa"))
                EXPECT_NEAR(item.rect.bottom(), 60 - 4, 0.001);
            else
                EXPECT_LE(item.rect.bottom(), 60 - 4 - 5 + 0.001) << item.text.toStdString();
        }
        for (int i = 1; i + 1 < t.size(); i += 2)
            lines << t[i];
    }
    QStringList expected;
    for (const BillLine& line : manyLines(23))
        expected << QString::fromUtf8(line.name);
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(report.missingFields.isEmpty()) << report.missingFields.join(",").toStdString();
}

TEST_P(LayoutDbTest, GroupsSumsAndCountsFollowTheDetailRows) {
    bill(7301, "3",
         {{"Ayran", 2, 10, "IC"},
          {"Çiğ Köfte", 1, 45.5, "YY"},
          {"Şalgam Suyu", 1, 20, "IC"},
          {"İskender", 2, 150, "YY"}});
    detail.commandText = "SELECT * FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY GGRUP, ACIKLAMA";
    detail.parameters = {7301};
    ASSERT_TRUE(detail.open()) << detail.lastError().toStdString();
    Layout layout;
    layout.page = SlipPage();
    LayoutBand header =
        band(LayoutBandKind::GroupHeader, 5,
             {fieldObject(LayoutDataset::Detail, "GGRUP", {0, 0, 72, 5})}, LayoutDataset::Detail);
    header.groupField = "GGRUP";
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
    const PreparedLayout paged = PrepareLayout(layout, LayoutData{nullptr, &detail});
    ASSERT_EQ(paged.pageCount(), 2);
    EXPECT_EQ(texts(paged.pages[0]), QStringList({"IC", "Ayran", "Şalgam Suyu", "2", "40,00"}));
    EXPECT_EQ(texts(paged.pages[1]),
              QStringList({"YY", "Çiğ Köfte", "İskender", "2", "345,50", "385,50"}));
}

TEST_P(LayoutDbTest, DetailRowsFollowTheirMasterRowAndMissingFieldsAreReported) {
    bill(7401, "5", {{"Ayran", 1, 10, "IC"}, {"Künefe", 1, 80, "YY"}});
    bill(7402, "6", {{"Gözleme", 2, 60, "YY"}});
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
    EXPECT_EQ(texts(report.pages[0]), QStringList({"5", "90,00", "Ayran", "Künefe", "90,00", "6",
                                                   "120,00", "Gözleme", "120,00"}));
    EXPECT_EQ(report.missingFields, QStringList({"detail.YOKALAN"}));
}

TEST_P(LayoutDbTest, NamedObjectsGetTitlesConditionsAndTheLogo) {
    Layout layout;
    layout.page = SlipPage();
    LayoutObject picture;
    picture.kind = LayoutObjectKind::Image;
    picture.name = "picture1";
    picture.rect = QRectF(0, 0, 72, 20);
    LayoutBand logoBand = band(LayoutBandKind::Title, 20, {picture});
    logoBand.fit = true;
    layout.bands = {
        logoBand,
        band(LayoutBandKind::Title, 25,
             {textObject("Unvan1", "x", {0, 0, 72, 5}), textObject("Unvan2", "x", {0, 5, 72, 5}),
              textObject("Baslik", "x", {0, 10, 72, 5}),
              textObject("Kosullar", "x", {0, 15, 72, 5}),
              textObject("YetkiliAdi", "x", {0, 20, 72, 5})}),
    };
    LoginContext::current().UserName = "Ayşe Yılmaz";
    LayoutReportTexts().conditions = " Koşullar : MASANO: 1 .. 9, ";
    LayoutReportTexts().title = "Satış Listesi";

    // Without a logo the picture's band takes no room; the company title is the report title
    // of the database until the program names one.
    Layout plain = layout;
    FillNamedObjects(plain, CurrentLayoutTexts());
    PreparedLayout report = PrepareLayout(plain, {});
    QStringList t = texts(report.pages[0]);
    ASSERT_EQ(t.size(), 4) << t.join("|").toStdString();
    EXPECT_EQ(t[1], "Satış Listesi");
    EXPECT_EQ(t[2], " Koşullar : MASANO: 1 .. 9, ");
    EXPECT_EQ(t[3], "Ayşe Yılmaz");
    EXPECT_FALSE(t[0].isEmpty());
    EXPECT_NEAR(report.pages[0].items.front().rect.top(), SlipPage().marginTop, 0.001);

    QDir().mkpath(program().path("LOGO"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(program().path("LOGO/LOGO.JPG"), "JPG"));
    LayoutReportTexts().title1 = "Zelvori Lokantası";
    LayoutReportTexts().title2 = "Kadıköy Şubesi";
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

TEST_P(LayoutDbTest, FilesPrintersAndPicturesOutsideTheProgramFolderAreRefused) {
    bill(7951, "2", {{"Ayran", 1, 10, "IC"}});
    open(7951);
    writeLayout("Adisyon.FR3", pagedBill());
    QTemporaryDir outside;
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
    for (const auto& c : cases) {
        SCOPED_TRACE((c.printer + " " + c.layout).toStdString());
        LayoutTargetPrinter() = c.printer;
        Responder().expectMessage(MessageKind::Error, c.reason);
        EXPECT_FALSE(PrintLayoutDirect(c.layout, &master, &detail));
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    }
    // Nothing was written there, not even an empty layout.
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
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
        EXPECT_EQ(report.pages[0].items.size(), inside ? 1u : 0u);
        EXPECT_EQ(report.refusedFiles.size(), inside ? 0 : 1);
        if (!inside) {
            EXPECT_TRUE(report.refusedFiles[0].contains(file))
                << report.refusedFiles[0].toStdString();
        }
    }
}

TEST_P(LayoutDbTest, ListRightRefusesTheReportWhenReportsAreLimited) {
    bill(7501, "2", {{"Ayran", 1, 10, "IC"}});
    open(7501);
    writeLayout("Adisyon.FR3", pagedBill());
    const QString pdf = program().path("limited.pdf");
    printToPdf(pdf);
    WriteParam("Raporlar", "Menudeki Raporlar Liste Yetkisi Ile Sinirli", "1");
    LoginContext::current().UserGroup = "KASA";
    sql("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('KASA','Adisyon.FR3',0)");

    Responder().expectMessage(MessageKind::Error,
                              "Adisyon.FR3 raporunu almaya yetkili degilsiniz.");
    EXPECT_FALSE(PrintReportLayout("Adisyon.FR3", &master, &detail));
    QString error;
    EXPECT_FALSE(PreviewReportLayout("Adisyon.FR3", &master, &detail, nullptr, &error));
    EXPECT_EQ(error, "Adisyon.FR3 raporunu almaya yetkili degilsiniz.");
    EXPECT_FALSE(QFile::exists(pdf));

    sql("UPDATE USERD SET LISTE=1 WHERE KODU='KASA'");
    EXPECT_TRUE(PrintReportLayout("Adisyon.FR3", &master, &detail));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(LayoutDbTest, MissingLayoutIsCreatedEmptyAndNothingPrinted) {
    bill(7601, "2", {{"Ayran", 1, 10, "IC"}});
    open(7601);
    const QString pdf = program().path("missing.pdf");
    printToPdf(pdf);
    for (const bool preview : {false, true}) {
        const QString name = preview ? "KasaHesap.FR3" : "POSTransferFisi.FR3";
        Responder().expectMessage(MessageKind::Info, name + " dizaynı bulunamadı");
        EXPECT_FALSE(preview ? PrintLayoutPreview(name, &master, &detail)
                             : PrintLayoutDirect(name, &master, &detail));
        const QStringList shown = Responder().messages(MessageKind::Info);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown.last().contains("dizayn ekranı yoktur")) << shown.last().toStdString();
        Layout created;
        QString error;
        ASSERT_TRUE(LoadLayoutFile(layoutPath(name), &created, &error)) << error.toStdString();
        EXPECT_TRUE(created.bands.empty());
        EXPECT_EQ(FindLayoutFile(name.toLower()), layoutPath(name));

        // Until someone fills it, the empty layout prints no blank page either.
        Responder().expectMessage(MessageKind::Info, name + " dizaynı boş");
        EXPECT_FALSE(preview ? PrintLayoutPreview(name, &master, &detail)
                             : PrintLayoutDirect(name, &master, &detail));
    }
    // A name with a folder is a file of the program folder, its case ignored as well.
    ASSERT_TRUE(SaveLayoutFile(program().path("RPRTSRKASA/Liste.FR3"), pagedBill(), nullptr));
    EXPECT_EQ(FindLayoutFile("RPRTSRKASA\\liste.fr3"), program().path("RPRTSRKASA/Liste.FR3"));
    EXPECT_EQ(NewLayoutFilePath("RPRTSRKASA\\Yeni.FR3"), program().path("RPRTSRKASA/Yeni.FR3"));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(LayoutDbTest, PreviewFirstWhenAskedAndPrintedFromThere) {
    bill(7701, "9", manyLines(14));
    open(7701);
    writeLayout("Adisyon.FR3", pagedBill());
    const QString pdf = program().path("preview.pdf");
    printToPdf(pdf);
    WriteParam("Adisyon", "Once Ekranda Goster", "1");
    QStringList seen;
    Responder().expectModal("pos::TFLayoutPreview", [&seen](QObject* dialog) {
        auto* preview = qobject_cast<TFLayoutPreview*>(dialog);
        if (!preview)
            return 0;
        auto* image = widget<QLabel>(preview, "pageImage");
        seen << textOf(preview, "lblSayfa");
        tap(preview, "btnSonraki");
        seen << textOf(preview, "lblSayfa")
             << (widget<QPushButton>(preview, "btnSonraki")->isEnabled() ? "next on" : "next off");
        seen << (image->pixmap().isNull() ? "no page" : "page shown");
        SaveScreenshot(preview, "LayoutPreview");
        tap(preview, "btnYazdir");
        return preview->result();
    });
    // Page by page is for the printer; the preview prints both pages at once.
    EXPECT_TRUE(PrintLayoutDirect("Adisyon.FR3", &master, &detail, true));
    EXPECT_EQ(seen, QStringList({"Sayfa 1 / 2", "Sayfa 2 / 2", "next off", "page shown"}));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(Responder().messages(MessageKind::Info).isEmpty());
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(LayoutDbTest, TargetPrinterOnlyWhenSetAndItsNameShownWhenAsked) {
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
    Responder().expectMessage(MessageKind::Info, "Grup Yazicisi:" + pdfPrinter(pdf));
    EXPECT_TRUE(PrintLayoutDirect("Siparis.fr3", &master, &detail));
    EXPECT_TRUE(QFile::exists(pdf));

    // A printer nobody knows is an error, not a silent loss.
    LayoutTargetPrinter() = "cups:";
    QString error;
    WriteParam("Yazdir", "Siparis Yazici Adini Goster", "0");
    EXPECT_FALSE(
        PrintLayoutDirect("Siparis.fr3", &master, &detail, false, nullptr, nullptr, &error));
    EXPECT_TRUE(error.startsWith("Siparis.fr3: ")) << error.toStdString();
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

POS_DB_TEST_SUITE(LayoutDbTest);

} // namespace
} // namespace pos::test
