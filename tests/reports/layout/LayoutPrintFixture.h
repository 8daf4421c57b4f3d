/*
 * Gives layout print tests a bill in the test database and three data sets over it. AfterStart
 * binds master, detail and vat to the test database and clears the target printer and the named
 * report texts. BeforeStop clears them again, so no test sees another's. A test calls bill to
 * insert rows and open to query them, then builds a Layout to prepare or print. printToPdf turns
 * layout printing on and points the target printer at a PDF file.
 */
#pragma once

#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "core/TDDSet.h"
#include "reports/layout/Layout.h"
#include "reports/layout/LayoutPrint.h"
#include "tests/reports/layout/LayoutBuilders.h"
#include "tests/support/TestProgram.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <vector>

namespace pos::test {

// One bill row as bill takes it: name finds or creates the STOK product, and group is written to
// GGRUP.
struct BillLine {
    const char* name;
    double quantity;
    double price;
    const char* group;
};

// A bill in the database, its data sets, and layouts printed to PDF files.
class LayoutPrintFixture : public DbTest {
protected:
    void AfterStart() override {
        LayoutTargetPrinter().clear();
        LayoutReportTexts() = LayoutNamedTexts{};
        // open runs its queries through these connections, so they must be set before any test
        // calls it.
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
        // The same sum of quantity times price is written to both STOPLAM and TOPLAM of the
        // ADISYON row. No discount or service charge is added.
        double total = 0;
        for (const BillLine& line : lines) {
            const StatementResult found =
                sql("SELECT STOKID FROM STOK WHERE ADI=?", {QString::fromUtf8(line.name)});
            // A product is first looked up by name, so a name repeated across lines or bills
            // reuses one STOK row.
            int product = found.hasRows() ? found.value().toInt() : 0;
            if (!product) {
                // New ids count up from products_, which starts at 0 in each fixture. Odd ids get
                // SATISKDV 10 and even ids get 20, so the first new product gets 10 and the second
                // gets 20.
                product = ++products_;
                sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SATISKDV) VALUES (?,?,?,'Mamul',?)",
                    {product, QString::number(product), QString::fromUtf8(line.name),
                     product % 2 ? 10 : 20});
            }
            // For example, 2 × 10 gives a TUTAR of 20.
            const double amount = line.quantity * line.price;
            total += amount;
            sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,SIP,"
                "GGRUP) VALUES (?,?,?,?,?,?,0,0,?)",
                {id, product, QString::fromUtf8(line.name), line.quantity, line.price, amount,
                 QString::fromUtf8(line.group)});
        }
        // The header row goes in after its lines, with fixed depot, waiter and guest values. Its
        // bill number is the id as text.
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
        // ASSERT_TRUE in a helper only returns from open. The calling test keeps running with the
        // sets opened so far.
        ASSERT_TRUE(master.open()) << master.lastError().toStdString();
        // The product name comes as URUNADI, and rows are ordered by COUNTER.
        detail.commandText =
            "SELECT URUN.ADI AS URUNADI, ADSSATIR.* FROM ADSSATIR, STOK URUN WHERE "
            "ADSSATIR.STOKID=URUN.STOKID AND FISCOUNTER=? ORDER BY COUNTER";
        detail.parameters = {id};
        ASSERT_TRUE(detail.open()) << detail.lastError().toStdString();
        // For each SATISKDV rate, KDVTUTAR adds TUTAR×rate/(100+rate), the tax inside a gross
        // amount. For example, 110 at rate 10 gives 10.
        vat.commandText = "SELECT URUN.SATISKDV AS KDVORAN, SUM(ADSSATIR.TUTAR*URUN.SATISKDV/"
                          "(100+URUN.SATISKDV)) AS KDVTUTAR FROM ADSSATIR, STOK URUN WHERE "
                          "ADSSATIR.STOKID=URUN.STOKID AND FISCOUNTER=? GROUP BY URUN.SATISKDV "
                          "ORDER BY URUN.SATISKDV";
        vat.parameters = {id};
        ASSERT_TRUE(vat.open()) << vat.lastError().toStdString();
    }

    // Layout files sit in the FR3 folder of the test program folder.
    QString layoutPath(const QString& name) { return program().path("FR3/" + name); }
    void writeLayout(const QString& name, const Layout& layout) {
        QString error;
        ASSERT_TRUE(SaveLayoutFile(layoutPath(name), layout, &error)) << error.toStdString();
    }
    // Prints through the target printer (a PDF file here).
    void printToPdf(const QString& pdf) {
        // Without this parameter the default printer is used, whatever the target printer says.
        WriteParam("Yazdir", "Siparis Cıktısında FR3 Kullan", "1");
        LayoutTargetPrinter() = pdfPrinter(pdf);
    }
    // Printer files are named inside the program folder.
    QString pdfPrinter(const QString& pdf) {
        // The target is written relative to the program folder because absolute paths are refused.
        // For example, <folder>/slip.pdf becomes pdf:slip.pdf.
        return "pdf:" + QDir(program().folder()).relativeFilePath(pdf);
    }

    // A bill layout of small bounded pages: a header, one line per row, a footer.
    static Layout pagedBill() {
        // The 80×60 page with margins of 4 leaves 52 in height. The header takes 6 and the footer
        // 5, which leaves 41, so eight 5-high lines fit on a page.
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

    // Line i costs 10+i. Names repeat every eight lines, so later lines reuse the products of
    // earlier ones.
    std::vector<BillLine> manyLines(int count) {
        std::vector<BillLine> lines;
        static const char* names[] = {"Çiğ Köfte", "Şalgam Suyu", "İskender", "Ayran",
                                      "Künefe",    "Gözleme",     "Lahmacun", "Üzüm"};
        for (int i = 0; i < count; ++i)
            lines.push_back({names[i % 8], 1, 10.0 + i, "YY"});
        return lines;
    }

    // Only items with text are kept, in page order, so images and empty fields are left out.
    static QStringList texts(const LayoutPage& page) {
        QStringList list;
        for (const LayoutItem& item : page.items)
            if (!item.text.isEmpty())
                list << item.text;
        return list;
    }

    // On a timeout after 30 seconds, a failed start or a nonzero exit, this returns a marker
    // holding stderr, so a text comparison fails and shows why.
    static QString pdfText(const QString& pdf) {
        QProcess tool;
        tool.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
            return "<pdftotext failed: " + QString::fromUtf8(tool.readAllStandardError()) + ">";
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    TDDSet master, detail, vat;
    // Last product id made by bill.
    int products_ = 0;
};

} // namespace pos::test
