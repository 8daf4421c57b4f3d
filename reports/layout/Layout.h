#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace pos {

// The system's own report layouts: a page, bands printed in a fixed flow, and objects placed on
// them in millimetres. There is no designer; the files are written by hand as JSON:
//
//   { "zelvoriLayout": 1, "name": "Adisyon.FR3",
//     "page": { "width": 80, "height": 0,                  // height 0: a slip, one long page
//               "margins": { "left": 4, "top": 2, "right": 4, "bottom": 8 } },
//     "bands": [
//       { "type": "title" | "pageHeader" | "masterData" | "groupHeader" | "detailData" |
//                 "groupFooter" | "summary" | "pageFooter",
//         "height": 5, "fit": false,                      // fit: as tall as what it shows
//         "dataset": "master" | "detail" | "third" | "fourth",
//         "groupField": "GA",                             // groupHeader
//         "masterField": "FISCOUNTER", "detailField": "FISCOUNTER", // detailData, optional
//         "objects": [
//           { "type": "text" | "field" | "sum" | "line" | "image", "name": "Unvan1",
//             "x": 0, "y": 0, "w": 72, "h": 4,            // millimetres within the band
//             "text": "Masa No:",                         // text; [PAGE] [PAGES] [DATE] [TIME]
//             "dataset": "detail", "field": "URUNADI|ACIKLAMA", "count": false,
//             "format": "text" | "money" | "number" | "date" | "time" | "datetime",
//             "decimals": 2, "align": "left" | "center" | "right", "wrap": false,
//             "font": { "name": "DejaVu Sans", "size": 8, "bold": false },
//             "lineWidth": 0.3, "file": "LOGO/LOGO.JPG", "visible": true } ] } ] }
//
// Flow: title bands; for each row of the first masterData band's data set the masterData bands,
// then each detailData band over its rows (group headers listed just before it, outer first;
// group footers just after it, inner first; a footer beyond the headers closes the whole band);
// summary bands. Page headers open and page footers close every page.

// The data sets a layout is filled from.
enum class LayoutDataset { Master, Detail, Third, Fourth };
inline constexpr int kLayoutDatasetCount = 4;

enum class LayoutBandKind {
    Title,       // once, at the top of the first page
    PageHeader,  // at the top of every page (after the title on the first)
    MasterData,  // once per row of its data set
    GroupHeader, // before a group of the detail band that follows it
    DetailData,  // once per row of its data set, after each master row
    GroupFooter, // after a group of the detail band that precedes it
    Summary,     // once, after all data
    PageFooter,  // at the bottom of every page (after the summary on a slip)
};

enum class LayoutObjectKind {
    Text,  // fixed text; "[PAGE]", "[PAGES]", "[DATE]" and "[TIME]" are replaced
    Field, // a field of a data set, formatted
    Sum,   // SUM (or COUNT) of a field over the rows in scope
    Line,  // a line from the rectangle's top-left to its bottom-right corner
    Image, // a picture file, scaled into the rectangle keeping its proportions
};

enum class LayoutFormat { Text, Money, Number, Date, Time, DateTime };
enum class LayoutAlign { Left, Center, Right };

struct LayoutFont {
    QString name = QStringLiteral("DejaVu Sans");
    double size = 8; // points
    bool bold = false;
    bool operator==(const LayoutFont&) const = default;
};

struct LayoutObject {
    LayoutObjectKind kind = LayoutObjectKind::Text;
    QString name; // objects named "Unvan1", "Baslik", "Picture1" ... are filled by the program
    QRectF rect;  // millimetres, relative to the band's top-left corner
    QString text; // Text
    LayoutDataset dataset = LayoutDataset::Master; // Field, Sum
    // Field, Sum. For a field, alternatives separated by "|": the first the data set has and
    // that is not empty is shown ("URUNADI|ACIKLAMA").
    QString field;
    bool count = false; // Sum: the number of rows instead of the sum
    LayoutFormat format = LayoutFormat::Text;
    int decimals = 2; // Number
    LayoutFont font;
    LayoutAlign align = LayoutAlign::Left;
    bool wrap = false;      // long text breaks into lines and the band grows
    double lineWidth = 0.3; // Line, millimetres
    QString file;           // Image: relative to the program folder, or absolute
    bool visible = true;
    bool operator==(const LayoutObject&) const = default;
};

struct LayoutBand {
    LayoutBandKind kind = LayoutBandKind::MasterData;
    double height = 5; // millimetres, as designed
    // Its height follows the objects that have something to show (it may shrink to nothing).
    bool fit = false;
    LayoutDataset dataset = LayoutDataset::Master; // MasterData, DetailData, groups
    QString groupField;                            // GroupHeader
    // DetailData: only rows whose detail field equals the master row's field (both optional).
    QString masterField;
    QString detailField;
    std::vector<LayoutObject> objects;
    bool operator==(const LayoutBand&) const = default;
};

struct LayoutPageSetup {
    double width = 210;
    double height = 297; // 0 or less: a slip of unbounded height (one page)
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    bool slip() const { return height <= 0; }
    bool operator==(const LayoutPageSetup&) const = default;
};

struct Layout {
    QString name;
    LayoutPageSetup page;
    std::vector<LayoutBand> bands;
    bool operator==(const Layout&) const = default;

    // Every object with this name (case-insensitive) in any band.
    std::vector<LayoutObject*> objectsNamed(const QString& objectName);
};

// A new layout with nothing on it: an A4 page without bands.
Layout EmptyLayout(const QString& name);
// An 80 mm slip of unbounded height with 4 mm side margins (72 mm printable, 576 dots).
LayoutPageSetup SlipPage();

QString LayoutDatasetName(LayoutDataset dataset);

// The file of that name in the folder whatever the case of its letters ("Adisyon.FR3" finds
// "ADISYON.FR3"); the exact name first. Empty when there is none.
QString FindFileIgnoringCase(const QString& folder, const QString& fileName);

// JSON text in and out. Reading fails with a message naming what is wrong; unknown keys are
// ignored so newer files still open.
bool ReadLayout(const QByteArray& text, Layout* layout, QString* error);
QByteArray WriteLayout(const Layout& layout);
bool LoadLayoutFile(const QString& path, Layout* layout, QString* error);
bool SaveLayoutFile(const QString& path, const Layout& layout, QString* error);

} // namespace pos
