#pragma once

#include "reports/layout/Layout.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

namespace pos {

class TDDSet;

// The data a layout is filled from; any may be null. Rows are read, never moved to.
struct LayoutData {
    const TDDSet* master = nullptr;
    const TDDSet* detail = nullptr;
    const TDDSet* third = nullptr;
    const TDDSet* fourth = nullptr;
    const TDDSet* get(LayoutDataset which) const;
};

// The texts the program puts into named objects of a layout.
struct LayoutNamedTexts {
    QString title1;     // "Unvan1": the company title
    QString title2;     // "Unvan2": the second title line of report headings
    QString conditions; // "Kosullar": the conditions of the running report
    QString title;      // "Baslik": the title of the running report
    QString userName;   // "YetkiliAdi"
    QString logoFile;   // "Picture1" (and "LOGO"), in the program folder: shown when it exists
};

// What the report runner sets for the run (conditions, title) and clears afterwards; the
// company titles are read from the settings when left empty here.
LayoutNamedTexts& LayoutReportTexts();

// The named texts of this run: LayoutReportTexts(), company titles from the settings
// ("Rapor Baslik" per database, "Raporda Standart Unvan2"), the user and "LOGO/LOGO.JPG".
LayoutNamedTexts CurrentLayoutTexts();

// Puts the texts into the objects named "Picture1"/"LOGO", "Unvan1", "Unvan2", "Kosullar",
// "Baslik" and "YetkiliAdi" when the layout has them; a missing logo leaves the picture empty.
void FillNamedObjects(Layout& layout, const LayoutNamedTexts& texts);

// A prepared report: pages of things to draw, in millimetres from the page's top-left corner.
struct LayoutItem {
    LayoutObjectKind kind = LayoutObjectKind::Text; // Text (also fields and sums), Line, Image
    QRectF rect;
    QString text;
    LayoutFont font;
    LayoutAlign align = LayoutAlign::Left;
    bool wrap = false;
    double lineWidth = 0.3;
    QString file; // Image, an absolute path
};

struct LayoutPage {
    double width = 0, height = 0; // millimetres
    std::vector<LayoutItem> items;
};

struct PreparedLayout {
    LayoutPageSetup page;
    std::vector<LayoutPage> pages;
    // Fields the data sets lack ("detail.URUNADI"), each once: shown empty, written to the log.
    QStringList missingFields;
    // Picture files refused because they name a place outside the program folder: why, each once.
    QStringList refusedFiles;
    int pageCount() const { return int(pages.size()); }
};

// Runs the bands over the data: title; for each master row its band, then each detail band
// over its rows (with group headers and footers); summary; page headers and footers around
// page breaks. A slip is one page as long as its content.
PreparedLayout PrepareLayout(const Layout& layout, const LayoutData& data);

// The height a text needs in the width at that font, in millimetres (wrapping when asked).
double LayoutTextHeight(const QString& text, const LayoutFont& font, double widthMm, bool wrap);

// The font a layout names, ready for a painter (its size in points).
QFont LayoutQFont(const LayoutFont& font);

// The field's value as a layout shows it in that format.
QString FormatLayoutValue(const QVariant& value, LayoutFormat format, int decimals);

} // namespace pos
