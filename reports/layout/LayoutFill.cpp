/*
 * Turns a band layout into prepared pages. A composer walks the master rows and, under each one,
 * the detail sections with their group headers and footers. It lays out each band against the
 * current row context and moves a cursor down the page, opening a new page with page headers and
 * closing the old one with page footers when a band does not fit. The row context carries, per
 * data set, the current row and the rows that sums cover, so a group footer totals only its group.
 * Page placeholders are replaced once all pages exist; free helpers supply the named texts, text
 * measurement and value formatting.
 */
#include "reports/layout/LayoutFill.h"

#include "core/ConnectionSettings.h"
#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/ProgramFolder.h"
#include "core/SqlDialect.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "platform/Clock.h"
#include "reports/layout/LayoutSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QTime>
#include <algorithm>

namespace pos {

namespace {

// Text is measured on one fixed device so a report breaks into the same pages everywhere.
constexpr double kFillMeasureDotsPerMm = 600.0 / 25.4;

// The enum value is used directly as an index into the per-set arrays, so its values must lie in
// 0..kLayoutDatasetCount-1.
int fillIndex(LayoutDataset which) {
    return int(which);
}

// Keeps the five characters starting two before the first colon, e.g. "at 09:30:15" has its colon
// at 5 and gives "09:30"; with no colon, or fewer than two characters before it, the text comes
// back unchanged.
QString fillTimeText(const QString& text) {
    const int colon = text.indexOf(u':');
    return colon >= 2 ? text.mid(colon - 2, 5) : text;
}

// Dates as the engines return them; a text that is no date stays as it is.
QDateTime fillDateTime(const QVariant& value) {
    return SqlDialect::toDateTime(value);
}

// The company title: the report title stored per database (a SQLite file by its base name).
QString fillCompanyTitle() {
    // Without an open database there is no title; the database name comes from the current
    // connection settings.
    if (!TFSDM::instance() || !TFSDM::instance()->DB.isOpen())
        return {};
    QString database = ConnectionSettings::current().DatabaseName;
    // A SQLite file name such as "shop.db" is reduced to "shop" by completeBaseName; other
    // database names are used as they are.
    if (database.endsWith(u".db", Qt::CaseInsensitive))
        database = QFileInfo(database).completeBaseName();
    return ReportTitleOf(database);
}

// The rows in scope for sums and the row fields are read from, per data set.
struct FillContext {
    // -1 means the set has no current row; fieldText then gives empty text.
    std::array<int, kLayoutDatasetCount> row{-1, -1, -1, -1};
    // A null scope makes sums fall back to all rows of the set. The pointers refer to allRows_ or
    // to vectors local to runSections, so a context must not outlive the loop that built it.
    std::array<const std::vector<int>*, kLayoutDatasetCount> scope{};
};

// A band laid out at the top of an empty band area, and its height.
struct FillBand {
    // Item rects are relative to the band's top; put shifts them onto the page.
    std::vector<LayoutItem> items;
    // How far the cursor advances, which can differ from the lowest item (see compose).
    double height = 0;
};

// A detail band with its group headers (outer first) and footers (inner first).
struct FillSection {
    std::vector<const LayoutBand*> headers;
    const LayoutBand* detail = nullptr;
    std::vector<const LayoutBand*> footers;
};

// Serves a single run: it is constructed with the layout and data, then run is called, which moves
// result_ out at the end.
class FillComposer {
public:
    FillComposer(const Layout& layout, const LayoutData& data) : layout_(layout), data_(data) {
        // Each set lists its rows 0..recordCount-1 in order; a null set gets an empty list.
        for (int i = 0; i < kLayoutDatasetCount; ++i) {
            const TDDSet* set = data_.get(LayoutDataset(i));
            const int n = set ? set->recordCount() : 0;
            for (int r = 0; r < n; ++r)
                allRows_[i].push_back(r);
        }
        buildSections();
    }

    // The first page gets the title and the page header. Then, for each master row, every
    // MasterData band is placed, followed by all detail sections filtered by that row; without a
    // master band, the sections run once over all rows.
    PreparedLayout run() {
        result_.page = layout_.page;
        FillContext ctx = firstRows();
        startPage(ctx, true);
        // The first MasterData band picks the set whose rows drive the loop; any later MasterData
        // bands are placed with it for each row.
        const LayoutBand* masterBand = nullptr;
        for (const LayoutBand& band : layout_.bands)
            if (band.kind == LayoutBandKind::MasterData && !masterBand)
                masterBand = &band;
        if (masterBand) {
            const int m = fillIndex(masterBand->dataset);
            // An empty master set places no MasterData band and no detail section at all.
            for (int r : allRows_[m]) {
                ctx.row[m] = r;
                for (const LayoutBand& band : layout_.bands)
                    if (band.kind == LayoutBandKind::MasterData)
                        place(band, ctx);
                runSections(ctx, m);
            }
        } else {
            runSections(ctx, -1);
        }
        // The summary sees the last row of each non-empty set (a set of 12 rows gives row 11). Its
        // scope is still the full lists from firstRows, because runSections took the context by
        // value, so sums there total everything.
        FillContext last = ctx;
        for (int i = 0; i < kLayoutDatasetCount; ++i)
            if (!allRows_[i].empty())
                last.row[i] = allRows_[i].back();
        // The summary counts as body, so it can break onto a new page.
        placeAll(LayoutBandKind::Summary, last, true);
        finishPage(last);
        // Only now is the page count final for [PAGES].
        numberPages();
        return std::move(result_);
    }

private:
    FillContext firstRows() const {
        FillContext ctx;
        for (int i = 0; i < kLayoutDatasetCount; ++i) {
            // Every set starts at its first row, so title and header fields show row 0 values.
            ctx.row[i] = allRows_[i].empty() ? -1 : 0;
            ctx.scope[i] = &allRows_[i];
        }
        return ctx;
    }

    // Bands are scanned in order. GroupHeaders gather until a DetailData band takes them, and
    // GroupFooters directly after it become its footers. E.g. H1, H2, D, F1, F2 gives headers
    // [H1,H2] and footers [F1,F2], where F1 closes H2's group and F2 closes H1's.
    void buildSections() {
        std::vector<const LayoutBand*> headers;
        for (std::size_t i = 0; i < layout_.bands.size(); ++i) {
            const LayoutBand& band = layout_.bands[i];
            if (band.kind == LayoutBandKind::GroupHeader) {
                headers.push_back(&band);
            } else if (band.kind == LayoutBandKind::DetailData) {
                FillSection section;
                section.headers = std::move(headers);
                // A moved-from vector is only valid, not guaranteed empty; clearing makes the next
                // section start with none.
                headers.clear();
                section.detail = &band;
                while (i + 1 < layout_.bands.size() &&
                       layout_.bands[i + 1].kind == LayoutBandKind::GroupFooter)
                    section.footers.push_back(&layout_.bands[++i]);
                sections_.push_back(std::move(section));
            } else if (band.kind != LayoutBandKind::GroupFooter) {
                headers.clear(); // headers that no detail band follows are not printed
            }
        }
    }

    // Gives the raw value as text for matching and grouping; it is empty when the set, field or
    // row is missing.
    QString valueText(const TDDSet* set, int row, const QString& field) const {
        const int column = set ? set->fieldIndex(field) : -1;
        return column < 0 || row < 0 ? QString() : set->valueAt(row, column).toString();
    }

    // The rows of a detail band under the current master row.
    std::vector<int> sectionRows(const FillSection& section, const FillContext& ctx,
                                 int masterIndex) const {
        const int d = fillIndex(section.detail->dataset);
        const LayoutBand& band = *section.detail;
        // All rows are used when there is no master row, when either link field is blank, or when
        // the detail band runs over the master set itself.
        if (masterIndex < 0 || band.masterField.isEmpty() || band.detailField.isEmpty() ||
            d == masterIndex)
            return allRows_[d];
        // Matching compares plain toString text, not formatted values: master masterField "7"
        // keeps the detail rows whose detailField reads "7". If the field is missing on both
        // sides, the key is empty and every row matches.
        const QString key = valueText(data_.get(LayoutDataset(masterIndex)), ctx.row[masterIndex],
                                      band.masterField);
        std::vector<int> rows;
        for (int r : allRows_[d])
            if (valueText(data_.get(band.dataset), r, band.detailField) == key)
                rows.push_back(r);
        return rows;
    }

    // Takes the context by value, so the row and scope changes made here do not reach run's
    // summary.
    void runSections(FillContext ctx, int masterIndex) {
        for (const FillSection& section : sections_) {
            const int d = fillIndex(section.detail->dataset);
            const std::vector<int> rows = sectionRows(section, ctx, masterIndex);
            if (rows.empty())
                continue;
            const int levels = int(section.headers.size());
            // keys[i][k]: the group value of level k at position i.
            std::vector<QStringList> keys;
            // Group keys come from the detail set's rows; rows are not sorted, so a group is a run
            // of consecutive equal keys.
            for (int r : rows) {
                QStringList k;
                for (const LayoutBand* header : section.headers)
                    k << valueText(data_.get(section.detail->dataset), r, header->groupField);
                keys.push_back(k);
            }
            const int n = int(rows.size());
            // Level k starts at row i when any key of levels 0..k differs from the previous row,
            // so an outer change restarts the inner groups even if their own key repeats. E.g.
            // keys (A,x),(A,x),(B,x): level 1 starts at rows 0 and 2.
            const auto starts = [&](int level, int i) {
                if (i == 0)
                    return true;
                for (int k = 0; k <= level; ++k)
                    if (keys[i][k] != keys[i - 1][k])
                        return true;
                return false;
            };
            // groupRows[k] holds the rows of the open group at level k. Header and footer contexts
            // point their scope at it, so their sums cover only that group. It is refilled in
            // place, which holds because its footer is placed before the next group at that level
            // opens.
            std::vector<std::vector<int>> groupRows(levels);
            FillContext c = ctx;
            // The detail band's own sums cover all rows of this section under the current master
            // row.
            c.scope[d] = &rows;
            for (int i = 0; i < n; ++i) {
                c.row[d] = rows[i];
                std::vector<FillContext> opened;
                // A start at level k implies a start at every deeper level, so the opened groups
                // form the last levels-opened.size() levels; the header loops below rely on that.
                for (int k = 0; k < levels; ++k) {
                    if (!starts(k, i))
                        continue;
                    groupRows[k].clear();
                    // Collects rows from i until the next start at this level.
                    for (int j = i; j < n && (j == i || !starts(k, j)); ++j)
                        groupRows[k].push_back(rows[j]);
                    FillContext g = c;
                    g.scope[d] = &groupRows[k];
                    opened.push_back(g);
                }
                // A group's headers start on the page of its first row.
                double together = compose(*section.detail, c).height;
                for (int k = levels - int(opened.size()), h = 0; k < levels; ++k, ++h)
                    together += compose(*section.headers[k], opened[h]).height;
                // When no group opens, place alone decides the break for the detail row.
                if (!opened.empty())
                    makeRoom(together, c);
                for (int k = levels - int(opened.size()), h = 0; k < levels; ++k, ++h)
                    place(*section.headers[k], opened[h]);
                place(*section.detail, c);
                // Footer f closes level levels-1-f. Extra footers beyond the header count get a
                // negative level and close the whole section after its last row: with one header
                // and two footers, footer 0 closes each group and footer 1 ends the band.
                for (int f = 0; f < int(section.footers.size()); ++f) {
                    const int level = levels - 1 - f;
                    if (level < 0) {
                        if (i == n - 1)
                            place(*section.footers[f], c); // a footer of the whole band
                        continue;
                    }
                    // Placed on the last row, or when the next row opens a new group at this
                    // level.
                    if (i == n - 1 || starts(level, i + 1)) {
                        FillContext g = c;
                        g.scope[d] = &groupRows[level];
                        place(*section.footers[f], g);
                    }
                }
            }
        }
    }

    // The field may list alternatives separated by '|', and the first one that exists and formats
    // to non-blank text wins: "NAME|CODE" falls back to CODE when NAME is blank. A null set or one
    // without fields gives empty text and records nothing.
    QString fieldText(const LayoutObject& object, const FillContext& ctx) {
        const TDDSet* set = data_.get(object.dataset);
        const int d = fillIndex(object.dataset);
        if (!set || set->fieldCount() == 0)
            return {};
        bool known = false;
        for (const QString& alternative : object.field.split(u'|')) {
            const int column = set->fieldIndex(alternative.trimmed());
            if (column < 0)
                continue;
            known = true;
            // A field that exists but has no current row gives empty text at once, without trying
            // the later alternatives.
            if (ctx.row[d] < 0)
                return {};
            const QString text =
                FormatLayoutValue(set->valueAt(ctx.row[d], column), object.format, object.decimals);
            if (!text.trimmed().isEmpty())
                return text;
        }
        // Only a field none of whose alternatives exist is recorded as missing.
        if (!known)
            noteMissing(object);
        return {};
    }

    QString sumText(const LayoutObject& object, const FillContext& ctx) {
        const int d = fillIndex(object.dataset);
        const std::vector<int>* scope = ctx.scope[d] ? ctx.scope[d] : &allRows_[d];
        if (object.count)
            return FormatLayoutValue(int(scope->size()), object.format, object.decimals);
        const TDDSet* set = data_.get(object.dataset);
        const int column = set ? set->fieldIndex(object.field.trimmed()) : -1;
        if (set && set->fieldCount() > 0 && column < 0)
            noteMissing(object);
        double sum = 0;
        if (column >= 0)
            for (int r : *scope)
                sum += set->valueAt(r, column).toDouble();
        return FormatLayoutValue(sum, object.format, object.decimals);
    }

    void noteMissing(const LayoutObject& object) {
        // The whole field text is recorded, including any '|' alternatives, each name once.
        const QString name = LayoutDatasetName(object.dataset) + u'.' + object.field;
        if (!result_.missingFields.contains(name))
            result_.missingFields << name;
    }

    QString objectText(const LayoutObject& object, const FillContext& ctx) {
        switch (object.kind) {
        case LayoutObjectKind::Text: {
            QString text = object.text;
            // Date and time are read each time a band is composed; [PAGE] and [PAGES] are left for
            // numberPages.
            const QDateTime now = Clock::currentDateTime();
            text.replace(QLatin1String("[DATE]"), now.toString(QStringLiteral("dd.MM.yyyy")));
            text.replace(QLatin1String("[TIME]"), now.toString(QStringLiteral("HH:mm")));
            return text;
        }
        case LayoutObjectKind::Field:
            return fieldText(object, ctx);
        case LayoutObjectKind::Sum:
            return sumText(object, ctx);
        // Line and Image objects have no text.
        default:
            return {};
        }
    }

    // Refused names are recorded once per reason; a name inside the folder that is not an existing
    // file is dropped without a record.
    QString imagePath(const LayoutObject& object) {
        if (object.file.trimmed().isEmpty())
            return {};
        // A layout file names its pictures inside the program folder only.
        QString why;
        const QString path = ProgramFolder::fileInside(object.file, &why);
        if (path.isEmpty()) {
            if (!result_.refusedFiles.contains(why))
                result_.refusedFiles << why;
            return {};
        }
        return QFileInfo(path).isFile() ? path : QString();
    }

    // Lays out the visible objects relative to the band top, with fields and sums turned into Text
    // items. Objects with empty text or no usable picture are left out, so they neither print nor
    // stretch the band. A fit band is as tall as its lowest item (0 when nothing prints); any
    // other band is the larger of its design height and that bottom. E.g. design height 10 with a
    // wrapped field reaching 14 gives 14.
    FillBand compose(const LayoutBand& band, const FillContext& ctx) {
        FillBand out;
        double used = 0;
        double grown = band.height;
        for (const LayoutObject& object : band.objects) {
            if (!object.visible)
                continue;
            LayoutItem item;
            item.kind =
                object.kind == LayoutObjectKind::Field || object.kind == LayoutObjectKind::Sum
                    ? LayoutObjectKind::Text
                    : object.kind;
            item.rect = object.rect;
            item.font = object.font;
            item.align = object.align;
            item.wrap = object.wrap;
            item.lineWidth = object.lineWidth;
            if (object.kind == LayoutObjectKind::Image) {
                item.file = imagePath(object);
                if (item.file.isEmpty())
                    continue;
            } else if (object.kind != LayoutObjectKind::Line) {
                item.text = objectText(object, ctx);
                if (item.text.isEmpty())
                    continue;
                // A wrapped text can only grow its rect downward, never below the designed height.
                if (object.wrap) {
                    const double needed =
                        LayoutTextHeight(item.text, object.font, object.rect.width(), true);
                    item.rect.setHeight(std::max(object.rect.height(), needed));
                }
            }
            used = std::max(used, item.rect.bottom());
            grown = std::max(grown, item.rect.bottom());
            out.items.push_back(std::move(item));
        }
        out.height = band.fit ? used : grown;
        return out;
    }

    double contentBottom() const { return layout_.page.height - layout_.page.marginBottom; }

    // Puts a laid-out band at the cursor.
    void put(FillBand&& band) {
        LayoutPage& page = result_.pages.back();
        for (LayoutItem& item : band.items) {
            item.rect.translate(layout_.page.marginLeft, y_);
            page.items.push_back(std::move(item));
        }
        y_ += band.height;
    }

    // Composed against the given context each time, so the reserved space follows the current
    // row's data.
    double footerHeight(const FillContext& ctx) {
        double height = 0;
        for (const LayoutBand& band : layout_.bands)
            if (band.kind == LayoutBandKind::PageFooter)
                height += compose(band, ctx).height;
        return height;
    }

    // Starts a new page when the height does not fit above the page footer (unless the page
    // holds nothing but its header, where nothing would fit better).
    void makeRoom(double height, const FillContext& ctx) {
        // Slips never break. While bodyOnPage_ is false the page holds only title and header
        // bands, so an oversize band is placed there instead of opening empty pages without end.
        // The 1e-6 lets a band ending exactly at the limit still fit.
        if (!layout_.page.slip() && bodyOnPage_ &&
            y_ + height > contentBottom() - footerHeight(ctx) + 1e-6) {
            finishPage(ctx);
            startPage(ctx, false);
        }
    }

    void place(const LayoutBand& band, const FillContext& ctx) {
        FillBand laid = compose(band, ctx);
        makeRoom(laid.height, ctx);
        put(std::move(laid));
        // After the first body band, a later band that does not fit may start a new page.
        bodyOnPage_ = true;
    }

    void placeAll(LayoutBandKind kind, const FillContext& ctx, bool body) {
        for (const LayoutBand& band : layout_.bands) {
            if (band.kind != kind)
                continue;
            // Body bands go through makeRoom and mark the page as used; title, page header and
            // page footer bands are put without a fit check.
            if (body)
                place(band, ctx);
            else
                put(compose(band, ctx));
        }
    }

    void startPage(const FillContext& ctx, bool first) {
        LayoutPage page;
        page.width = layout_.page.width;
        page.height = layout_.page.height;
        result_.pages.push_back(std::move(page));
        y_ = layout_.page.marginTop;
        bodyOnPage_ = false;
        // The title appears only on the first page; the page header appears on every page.
        if (first)
            placeAll(LayoutBandKind::Title, ctx, false);
        placeAll(LayoutBandKind::PageHeader, ctx, false);
    }

    void finishPage(const FillContext& ctx) {
        // On normal pages the cursor drops to where the footers must begin, so they sit at the
        // bottom; if content already reaches past that point, they follow right after it.
        if (!layout_.page.slip())
            y_ = std::max(y_, contentBottom() - footerHeight(ctx));
        placeAll(LayoutBandKind::PageFooter, ctx, false);
        // A slip page is as tall as its content and footers plus the bottom margin.
        if (layout_.page.slip())
            result_.pages.back().height = y_ + layout_.page.marginBottom;
    }

    void numberPages() {
        // Pages are numbered from 1, in the item texts of the finished pages only.
        const QString total = QString::number(result_.pages.size());
        for (std::size_t p = 0; p < result_.pages.size(); ++p) {
            for (LayoutItem& item : result_.pages[p].items) {
                item.text.replace(QLatin1String("[PAGES]"), total);
                item.text.replace(QLatin1String("[PAGE]"), QString::number(p + 1));
            }
        }
    }

    const Layout& layout_;
    const LayoutData& data_;
    std::array<std::vector<int>, kLayoutDatasetCount> allRows_;
    std::vector<FillSection> sections_;
    PreparedLayout result_;
    double y_ = 0;
    bool bodyOnPage_ = false;
};

} // namespace

// Maps each data set to its pointer; a value outside the enum gives null.
const TDDSet* LayoutData::get(LayoutDataset which) const {
    switch (which) {
    case LayoutDataset::Master:
        return master;
    case LayoutDataset::Detail:
        return detail;
    case LayoutDataset::Third:
        return third;
    case LayoutDataset::Fourth:
        return fourth;
    }
    return nullptr;
}

LayoutNamedTexts& LayoutReportTexts() {
    // One shared instance; callers change it in place.
    static LayoutNamedTexts texts;
    return texts;
}

LayoutNamedTexts CurrentLayoutTexts() {
    // Fills blank texts from a copy, leaving the shared instance unchanged: title1 from the
    // database title, title2 from TFSDM when it exists, and the user from the login.
    LayoutNamedTexts texts = LayoutReportTexts();
    if (texts.title1.isEmpty())
        texts.title1 = fillCompanyTitle();
    if (texts.title2.isEmpty() && TFSDM::instance())
        texts.title2 = TFSDM::instance()->ReportTitle2;
    if (texts.userName.isEmpty())
        texts.userName = LoginContext::current().UserName;
    if (texts.logoFile.isEmpty()) {
        // The logo is searched ignoring case in the LOGO folder and kept as a "LOGO/" name that
        // imagePath resolves inside the program folder.
        const QString logo = FindFileIgnoringCase(ProgramFolder::file(QStringLiteral("LOGO")),
                                                  QStringLiteral("LOGO.JPG"));
        if (!logo.isEmpty())
            texts.logoFile = QStringLiteral("LOGO/") + QFileInfo(logo).fileName();
    }
    return texts;
}

void FillNamedObjects(Layout& layout, const LayoutNamedTexts& texts) {
    const std::pair<const char*, const QString*> named[] = {{"Unvan1", &texts.title1},
                                                            {"Unvan2", &texts.title2},
                                                            {"Kosullar", &texts.conditions},
                                                            {"Baslik", &texts.title},
                                                            {"YetkiliAdi", &texts.userName}};
    // Assignments are unconditional, so an empty text also clears the design's text; only Text
    // objects take these texts.
    for (const auto& [name, text] : named) {
        for (LayoutObject* object : layout.objectsNamed(QLatin1String(name))) {
            if (object->kind == LayoutObjectKind::Text)
                object->text = *text;
        }
    }
    for (const char* name : {"Picture1", "LOGO"}) {
        // Only Image objects take the logo; an empty logoFile leaves the picture out in compose.
        for (LayoutObject* object : layout.objectsNamed(QLatin1String(name))) {
            if (object->kind == LayoutObjectKind::Image)
                object->file = texts.logoFile;
        }
    }
}

PreparedLayout PrepareLayout(const Layout& layout, const LayoutData& data) {
    return FillComposer(layout, data).run();
}

QFont LayoutQFont(const LayoutFont& font) {
    QFont f(font.name);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    return f;
}

double LayoutTextHeight(const QString& text, const LayoutFont& font, double widthMm, bool wrap) {
    // Built once: an offscreen image at 600 dots per inch, so measurements and page breaks do not
    // depend on the screen.
    static QImage device = [] {
        QImage image(8, 8, QImage::Format_ARGB32);
        // 600/25.4 dots per mm times 1000 gives about 23622 dots per metre, rounded to the nearest
        // integer.
        const int dotsPerMeter = int(kFillMeasureDotsPerMm * 1000 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    const QFontMetricsF metrics(LayoutQFont(font), &device);
    if (!wrap)
        return metrics.height() / kFillMeasureDotsPerMm;
    // The box width is the width in dots (25.4 mm gives 600), at least 1 dot, and tall enough
    // never to clip the wrapped height.
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, std::max(1.0, widthMm * kFillMeasureDotsPerMm), 1e6),
                             int(Qt::TextWordWrap), text);
    return bounds.height() / kFillMeasureDotsPerMm;
}

QString FormatLayoutValue(const QVariant& value, LayoutFormat format, int decimals) {
    // A null or invalid value gives empty text in every format, which fieldText treats as blank
    // and compose leaves out.
    if (!value.isValid() || value.isNull())
        return {};
    switch (format) {
    case LayoutFormat::Money:
        return FormatMoney(value.toDouble());
    case LayoutFormat::Number:
        // Decimals are clamped to 0..8, so 12 becomes 8 and -1 becomes 0.
        return FormatNumber(value.toDouble(), std::clamp(decimals, 0, 8));
    case LayoutFormat::Date: {
        const QDateTime at = fillDateTime(value);
        return at.isValid() ? at.toString(QStringLiteral("dd.MM.yyyy")) : value.toString();
    }
    case LayoutFormat::Time: {
        // A value parsed as a date-time shows its time only when its text has a colon, so a bare
        // date does not print 00:00. Anything else goes through fillTimeText.
        if (value.metaType().id() == QMetaType::QTime)
            return value.toTime().toString(QStringLiteral("HH:mm"));
        const QDateTime at = fillDateTime(value);
        return at.isValid() && value.toString().contains(u':')
                   ? at.toString(QStringLiteral("HH:mm"))
                   : fillTimeText(value.toString());
    }
    case LayoutFormat::DateTime: {
        const QDateTime at = fillDateTime(value);
        return at.isValid() ? at.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : value.toString();
    }
    case LayoutFormat::Text:
        break;
    }
    // In the Text format, doubles and floats print with the shortest exact digits in the program
    // locale without group separators; all other types use toString.
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
        QLocale locale = FormatLocale();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    return value.toString();
}

} // namespace pos
