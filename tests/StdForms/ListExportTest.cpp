/*
 * Tests ListExport, which writes a model's visible columns in grid order to an xlsx, csv or html
 * file. The file is named from the caption in the program's Export folder. The tests unpack the
 * xlsx to check its strings and cells, and compare the csv and html text exactly. They also show
 * that rows a model has not fetched yet are written, and that an unwritable path is reported.
 */
#include "StdForms/ListExport.h"
#include "core/ProgramFolder.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pos::test {
namespace {

// A list as a grid shows it: a code, a name with Turkish letters, a price, a date (once as
// SQLite hands it over) and a column the user hid.
class ListExportTest : public ::testing::Test {
protected:
    // Row A1 holds a real QDate; B2 holds its date as an ISO string and a name with a comma and
    // quotes; C3 is empty except for the hidden column.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ProgramFolder::set(dir_.path());
        model_.setHorizontalHeaderLabels({"KODU", "ADI", "FIYAT", "TARIH", "GIZLI"});
        addRow({"A1", "Çiğköfte", 12.5, QDate(2026, 12, 14), "gizli değer"});
        addRow({"B2", "Ayran, büyük \"şişe\"", 3, QStringLiteral("2026-01-02"), "gizli"});
        addRow({"C3", QVariant(), QVariant(), QVariant(), "gizli"});
    }
    // Values go into EditRole, the role the export reads; PagedModel below answers only in
    // EditRole and still gets written.
    void addRow(const QVariantList& values) {
        QList<QStandardItem*> items;
        for (const QVariant& value : values) {
            auto* item = new QStandardItem;
            item->setData(value, Qt::EditRole);
            items << item;
        }
        model_.appendRow(items);
    }
    QString exportTo(ExportFormat format) {
        // The caption's ':' and '/' become '_' in the file name; the sheet keeps the plain
        // caption.
        const QString path = ExportFilePath(QStringLiteral("Ürün Listesi: Bar/Mutfak"), format);
        QString error;
        EXPECT_TRUE(ExportList(model_, visible_, format, path, "Ürün Listesi", &error))
            << error.toStdString();
        return path;
    }
    // Prints one member of the xlsx zip with the unzip tool, so the test needs unzip on the path.
    static QString unzipped(const QString& file, const QString& member) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
        EXPECT_TRUE(unzip.waitForFinished(30000));
        EXPECT_EQ(unzip.exitCode(), 0) << member.toStdString();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }
    static QString read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll());
    }

    QTemporaryDir dir_;
    QStandardItemModel model_;
    // Logical columns 0, 3, 1, 2 give KODU, TARIH, ADI, FIYAT; column 4 (GIZLI) is left out.
    const QList<int> visible_{0, 3, 1, 2}; // the order the grid shows, GIZLI hidden
};

TEST_F(ListExportTest, TheFileIsNamedAfterTheCaptionInTheExportFolder) {
    EXPECT_EQ(ExportFilePath("Ürün Listesi: Bar/Mutfak", ExportFormat::Xlsx),
              ProgramFolder::path() + "Export/Ürün Listesi_ Bar_Mutfak.xlsx");
    // Path separators become '_', so "../..\\x" gives "_.._x", and a blank caption falls back to
    // "Liste".
    EXPECT_EQ(ExportFileStem("../..\\x"), "_.._x");
    EXPECT_EQ(ExportFileStem("  "), "Liste");
    // Building the path creates the Export folder.
    EXPECT_TRUE(QFile::exists(ProgramFolder::path() + "Export"));
}

TEST_F(ListExportTest, TheSpreadsheetHoldsTheRowsWithNumbersAndDates) {
    const QString path = exportTo(ExportFormat::Xlsx);
    const QString strings = unzipped(path, "xl/sharedStrings.xml");
    for (const char* text : {"KODU", "TARIH", "ADI", "FIYAT", "A1", "B2", "C3", "Çiğköfte"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(strings.contains("Ayran, büyük &quot;şişe&quot;") ||
                strings.contains("Ayran, büyük \"şişe\""));
    EXPECT_FALSE(strings.contains("gizli")) << "hidden columns stay out";
    EXPECT_FALSE(strings.contains("12.5")) << "numbers are not texts";

    const QString sheet = unzipped(path, "xl/worksheets/sheet1.xml");
    // FIYAT is the fourth visible column, so column D, and row 2 is the first data row under the
    // header; the price is a plain number value.
    EXPECT_TRUE(sheet.contains("<c r=\"D2\"><v>12.5</v></c>")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<c r=\"D3\"><v>3</v></c>"));
    // Dates are serial day numbers with a date format, whichever way they came.
    const qint64 serial = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 14));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>%1</v>").arg(serial)));
    EXPECT_TRUE(sheet.contains(
        QStringLiteral("<v>%1</v>").arg(QDate(1899, 12, 30).daysTo(QDate(2026, 1, 2)))));
    // C3's TARIH is null, so cell B4 (second column, fourth row) is not written at all.
    EXPECT_FALSE(sheet.contains("<c r=\"B4\"")) << "an empty cell is left out";
    EXPECT_TRUE(unzipped(path, "xl/styles.xml").contains("dd.mm.yyyy"));
    EXPECT_TRUE(unzipped(path, "xl/workbook.xml").contains("name=\"Ürün Listesi\""));
}

TEST_F(ListExportTest, CsvAndHtmlHoldTheSameRows) {
    const QString csv = read(exportTo(ExportFormat::Csv));
    // The CSV starts with a UTF-8 BOM, ends lines with CRLF, writes dates as yyyy-MM-dd and nulls
    // as nothing, and quotes a cell holding a comma, doubling its quotes.
    EXPECT_EQ(csv, QString::fromUtf8("\xEF\xBB\xBF") +
                       "KODU,TARIH,ADI,FIYAT\r\n"
                       "A1,2026-12-14,Çiğköfte,12.5\r\n"
                       "B2,2026-01-02,\"Ayran, büyük \"\"şişe\"\"\",3\r\n"
                       "C3,,,\r\n");
    const QString html = read(exportTo(ExportFormat::Html));
    EXPECT_TRUE(html.contains("<th>KODU</th><th>TARIH</th><th>ADI</th><th>FIYAT</th>"));
    // HTML shows dates as dd.MM.yyyy and right-aligns numbers.
    EXPECT_TRUE(html.contains("<td>A1</td><td>14.12.2026</td><td>Çiğköfte</td>"
                              "<td align=\"right\">12.5</td>"));
    EXPECT_TRUE(html.contains("Ayran, büyük &quot;şişe&quot;"));
    EXPECT_FALSE(html.contains("gizli"));
}

// A list that hands out its rows a hundred at a time, as the grid scrolls.
class PagedModel : public QAbstractTableModel {
public:
    // Starts with 100 rows; each fetchMore adds up to 100 more until 250, so 100, 200, 250.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : fetched_;
    }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::EditRole ? QVariant(index.row() + 1) : QVariant();
    }
    QVariant headerData(int, Qt::Orientation, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("SIRA")) : QVariant();
    }
    bool canFetchMore(const QModelIndex&) const override { return fetched_ < 250; }
    void fetchMore(const QModelIndex&) override {
        // qMin cuts the last batch to 50, so the row count never passes 250.
        const int more = qMin(100, 250 - fetched_);
        beginInsertRows({}, fetched_, fetched_ + more - 1);
        fetched_ += more;
        endInsertRows();
    }

private:
    int fetched_ = 100;
};

TEST_F(ListExportTest, AListFetchedAsItScrollsIsWrittenWhole) {
    PagedModel model;
    const QString path = ExportFilePath("Sıralı", ExportFormat::Csv);
    QString error;
    ASSERT_TRUE(ExportList(model, {0}, ExportFormat::Csv, path, "Sıralı", &error));
    const QStringList lines = read(path).split("\r\n", Qt::SkipEmptyParts);
    // 250 data lines plus the header: the export has to keep fetching until canFetchMore is false.
    ASSERT_EQ(lines.size(), 251);
    EXPECT_EQ(lines.last(), "250");
}

TEST_F(ListExportTest, AFolderThatCannotBeWrittenIsTold) {
    QString error;
    // The "yok" folder does not exist, so both the xlsx and csv writers fail and fill in the
    // error.
    EXPECT_FALSE(ExportList(model_, visible_, ExportFormat::Xlsx, dir_.path() + "/yok/a.xlsx",
                            "Liste", &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(ExportList(model_, visible_, ExportFormat::Csv, dir_.path() + "/yok/a.csv",
                            "Liste", &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace pos::test
