/*
 * Reads and writes report layouts as JSON and finds layout files by name. ReadLayout parses the
 * page, then each band and its objects through layEnum, layNumber and layReadObject, and stops at
 * the first error with a message naming the band and object. WriteLayout goes the other way
 * through layWriteObject and leaves out values equal to the defaults. Both directions share the
 * same name tables, so they use the same words. LoadLayoutFile and SaveLayoutFile wrap the two
 * with file access.
 */
#include "reports/layout/Layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <array>
#include <utility>

namespace pos {

namespace {

// ReadLayout accepts files whose "zelvoriLayout" lies from 1 to this value; WriteLayout always
// writes this value.
constexpr int kLayFormatVersion = 1;

// Each table pairs an enum value with its JSON word and is searched from the start.
template <typename E, std::size_t N> using LayNames = std::array<std::pair<E, const char*>, N>;

constexpr LayNames<LayoutDataset, 4> kLayDatasetNames{{{LayoutDataset::Master, "master"},
                                                       {LayoutDataset::Detail, "detail"},
                                                       {LayoutDataset::Third, "third"},
                                                       {LayoutDataset::Fourth, "fourth"}}};

constexpr LayNames<LayoutBandKind, 8> kLayBandNames{{{LayoutBandKind::Title, "title"},
                                                     {LayoutBandKind::PageHeader, "pageHeader"},
                                                     {LayoutBandKind::MasterData, "masterData"},
                                                     {LayoutBandKind::GroupHeader, "groupHeader"},
                                                     {LayoutBandKind::DetailData, "detailData"},
                                                     {LayoutBandKind::GroupFooter, "groupFooter"},
                                                     {LayoutBandKind::Summary, "summary"},
                                                     {LayoutBandKind::PageFooter, "pageFooter"}}};

constexpr LayNames<LayoutObjectKind, 5> kLayObjectNames{{{LayoutObjectKind::Text, "text"},
                                                         {LayoutObjectKind::Field, "field"},
                                                         {LayoutObjectKind::Sum, "sum"},
                                                         {LayoutObjectKind::Line, "line"},
                                                         {LayoutObjectKind::Image, "image"}}};

constexpr LayNames<LayoutFormat, 6> kLayFormatNames{{{LayoutFormat::Text, "text"},
                                                     {LayoutFormat::Money, "money"},
                                                     {LayoutFormat::Number, "number"},
                                                     {LayoutFormat::Date, "date"},
                                                     {LayoutFormat::Time, "time"},
                                                     {LayoutFormat::DateTime, "datetime"}}};

constexpr LayNames<LayoutAlign, 3> kLayAlignNames{
    {{LayoutAlign::Left, "left"}, {LayoutAlign::Center, "center"}, {LayoutAlign::Right, "right"}}};

// Returns an empty string for a value that is not in the table.
template <typename E, std::size_t N> QString layName(const LayNames<E, N>& names, E value) {
    for (const auto& [e, text] : names)
        if (e == value)
            return QString::fromLatin1(text);
    return {};
}

// Reads one enumerated key; a missing key keeps the default, an unknown word is an error.
template <typename E, std::size_t N>
bool layEnum(const QJsonObject& o, const char* key, const LayNames<E, N>& names, E* value,
             QString* error, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return true;
    // A non-string value converts to an empty text, matches no word and so fails like an unknown
    // word.
    const QString text = v.toString();
    for (const auto& [e, word] : names) {
        // Words match regardless of case: "MasterData" reads as masterData.
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            *value = e;
            return true;
        }
    }
    *error = where +
             QStringLiteral(": \"%1\" için bilinmeyen değer \"%2\"").arg(QLatin1String(key), text);
    return false;
}

// Only JSON numbers count; a missing key, null or a string such as "5" all give the fallback.
double layNumber(const QJsonObject& o, const char* key, double fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? v.toDouble() : fallback;
}

// Fills object in place and may leave it half filled on failure. Every message starts with where,
// such as "Bant 2, nesne 3".
bool layReadObject(const QJsonObject& o, LayoutObject* object, QString* error,
                   const QString& where) {
    // Only the type is required; dataset, format and align keep the LayoutObject defaults when
    // absent.
    if (!o.contains(QLatin1String("type"))) {
        *error = where + QStringLiteral(": nesnenin türü (\"type\") yok");
        return false;
    }
    if (!layEnum(o, "type", kLayObjectNames, &object->kind, error, where) ||
        !layEnum(o, "dataset", kLayDatasetNames, &object->dataset, error, where) ||
        !layEnum(o, "format", kLayFormatNames, &object->format, error, where) ||
        !layEnum(o, "align", kLayAlignNames, &object->align, error, where))
        return false;
    // Strings and booleans of the wrong JSON type read as empty or as the default given.
    object->name = o.value(QLatin1String("name")).toString();
    object->rect = QRectF(layNumber(o, "x", 0), layNumber(o, "y", 0), layNumber(o, "w", 0),
                          layNumber(o, "h", 0));
    object->text = o.value(QLatin1String("text")).toString();
    object->field = o.value(QLatin1String("field")).toString();
    object->count = o.value(QLatin1String("count")).toBool(false);
    // decimals is cut to an integer: 2.7 gives 2.
    object->decimals = int(layNumber(o, "decimals", 2));
    object->wrap = o.value(QLatin1String("wrap")).toBool(false);
    object->lineWidth = layNumber(o, "lineWidth", 0.3);
    object->file = o.value(QLatin1String("file")).toString();
    object->visible = o.value(QLatin1String("visible")).toBool(true);
    // A missing or non-object font gives an empty object, so the name and size keep their defaults
    // and bold reads false.
    const QJsonObject font = o.value(QLatin1String("font")).toObject();
    if (font.contains(QLatin1String("name")))
        object->font.name = font.value(QLatin1String("name")).toString();
    object->font.size = layNumber(font, "size", object->font.size);
    object->font.bold = font.value(QLatin1String("bold")).toBool(false);
    // A counting Sum needs no field because it counts rows. A Field, or a Sum that adds values, is
    // rejected without a non-blank field.
    const bool needsField = object->kind == LayoutObjectKind::Field ||
                            (object->kind == LayoutObjectKind::Sum && !object->count);
    if (needsField && object->field.trimmed().isEmpty()) {
        *error = where + QStringLiteral(": alan adı (\"field\") yok");
        return false;
    }
    // The position may be negative; only a negative width or height, or a font size of zero or
    // less, is refused.
    if (object->rect.width() < 0 || object->rect.height() < 0 || object->font.size <= 0) {
        *error = where + QStringLiteral(": boyutlar geçersiz");
        return false;
    }
    return true;
}

// Values equal to a default-constructed LayoutObject are left out. dataset and field are written
// only for Field and Sum, font only for kinds other than Line and Image, and lineWidth only for
// Line. A dataset set on any other kind therefore reads back as Master.
QJsonObject layWriteObject(const LayoutObject& object) {
    const LayoutObject d;
    QJsonObject o;
    o.insert(QStringLiteral("type"), layName(kLayObjectNames, object.kind));
    if (!object.name.isEmpty())
        o.insert(QStringLiteral("name"), object.name);
    // The rectangle is always written, even when it is all zero.
    o.insert(QStringLiteral("x"), object.rect.x());
    o.insert(QStringLiteral("y"), object.rect.y());
    o.insert(QStringLiteral("w"), object.rect.width());
    o.insert(QStringLiteral("h"), object.rect.height());
    if (!object.text.isEmpty())
        o.insert(QStringLiteral("text"), object.text);
    if (object.kind == LayoutObjectKind::Field || object.kind == LayoutObjectKind::Sum) {
        o.insert(QStringLiteral("dataset"), layName(kLayDatasetNames, object.dataset));
        o.insert(QStringLiteral("field"), object.field);
    }
    if (object.count)
        o.insert(QStringLiteral("count"), true);
    if (object.format != d.format)
        o.insert(QStringLiteral("format"), layName(kLayFormatNames, object.format));
    if (object.decimals != d.decimals)
        o.insert(QStringLiteral("decimals"), object.decimals);
    if (object.kind != LayoutObjectKind::Line && object.kind != LayoutObjectKind::Image) {
        QJsonObject font;
        // The font name and size are written even when they equal the defaults.
        font.insert(QStringLiteral("name"), object.font.name);
        font.insert(QStringLiteral("size"), object.font.size);
        if (object.font.bold)
            font.insert(QStringLiteral("bold"), true);
        o.insert(QStringLiteral("font"), font);
    }
    if (object.align != d.align)
        o.insert(QStringLiteral("align"), layName(kLayAlignNames, object.align));
    if (object.wrap)
        o.insert(QStringLiteral("wrap"), true);
    if (object.kind == LayoutObjectKind::Line)
        o.insert(QStringLiteral("lineWidth"), object.lineWidth);
    if (!object.file.isEmpty())
        o.insert(QStringLiteral("file"), object.file);
    if (!object.visible)
        o.insert(QStringLiteral("visible"), false);
    return o;
}

} // namespace

// The pointers point into the bands' object vectors. They stay valid only while no band or object
// is added or removed.
std::vector<LayoutObject*> Layout::objectsNamed(const QString& objectName) {
    std::vector<LayoutObject*> found;
    for (LayoutBand& band : bands)
        for (LayoutObject& object : band.objects)
            if (object.name.compare(objectName, Qt::CaseInsensitive) == 0)
                found.push_back(&object);
    return found;
}

// An empty name or a missing folder gives an empty result. The exact name is tried first, so a
// matching file needs no directory listing; otherwise the first listed file that matches
// regardless of case wins.
QString FindFileIgnoringCase(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    if (fileName.isEmpty() || !dir.exists())
        return {};
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// Only the name is set; the page keeps the LayoutPageSetup defaults of 210 by 297 mm with 10 mm
// margins.
Layout EmptyLayout(const QString& name) {
    Layout layout;
    layout.name = name;
    return layout;
}

// Height 0 makes slip() true, which ReadLayout uses to skip the printable-height check.
LayoutPageSetup SlipPage() {
    LayoutPageSetup page;
    page.width = 80;
    page.height = 0;
    page.marginLeft = page.marginRight = 4;
    page.marginTop = 2;
    page.marginBottom = 6;
    return page;
}

QString LayoutDatasetName(LayoutDataset dataset) {
    return layName(kLayDatasetNames, dataset);
}

// error may be null, in which case messages go to a local string. The result is built in a local
// Layout and moved into *layout only after every band has been read, so a failed read leaves the
// caller's layout untouched.
bool ReadLayout(const QByteArray& text, Layout* layout, QString* error) {
    QString ignored;
    QString& err = error ? *error : ignored;
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parse);
    // parse.offset is the position in the text where parsing stopped, and the message shows it.
    if (parse.error != QJsonParseError::NoError) {
        err = QStringLiteral("Dizayn dosyası okunamadı (konum %1): %2")
                  .arg(parse.offset)
                  .arg(parse.errorString());
        return false;
    }
    if (!doc.isObject()) {
        err = QStringLiteral("Dizayn dosyası bir JSON nesnesi değil");
        return false;
    }
    const QJsonObject root = doc.object();
    // A missing or non-integer key reads as 0 and fails this check, so a JSON file of another kind
    // is refused.
    const int version = root.value(QLatin1String("zelvoriLayout")).toInt(0);
    if (version < 1 || version > kLayFormatVersion) {
        err = QStringLiteral("Dizayn dosyasının biçimi tanınmadı (\"zelvoriLayout\": %1)")
                  .arg(version);
        return false;
    }
    Layout result;
    result.name = root.value(QLatin1String("name")).toString();
    // Any page value that is missing or not a number keeps its LayoutPageSetup default, so an
    // empty page object gives 210 by 297 with 10 mm margins.
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    result.page.width = layNumber(page, "width", result.page.width);
    result.page.height = layNumber(page, "height", result.page.height);
    const QJsonObject margins = page.value(QLatin1String("margins")).toObject();
    result.page.marginLeft = layNumber(margins, "left", result.page.marginLeft);
    result.page.marginTop = layNumber(margins, "top", result.page.marginTop);
    result.page.marginRight = layNumber(margins, "right", result.page.marginRight);
    result.page.marginBottom = layNumber(margins, "bottom", result.page.marginBottom);
    const LayoutPageSetup& p = result.page;
    // The printable area must be positive and no margin may be negative; for a slip only the width
    // is checked. Example: width 80 with margins 4 and 4 leaves 72 and is accepted, while margins
    // 40 and 40 leave 0 and are refused.
    if (p.width - p.marginLeft - p.marginRight <= 0 ||
        (!p.slip() && p.height - p.marginTop - p.marginBottom <= 0) || p.marginLeft < 0 ||
        p.marginRight < 0 || p.marginTop < 0 || p.marginBottom < 0) {
        err = QStringLiteral("Dizayn dosyasında sayfa ölçüleri geçersiz");
        return false;
    }
    // A missing bands key gives an empty array and a layout without bands.
    const QJsonArray bands = root.value(QLatin1String("bands")).toArray();
    for (int b = 0; b < bands.size(); ++b) {
        const QJsonObject o = bands.at(b).toObject();
        // Bands are numbered from 1 in messages.
        const QString where = QStringLiteral("Bant %1").arg(b + 1);
        LayoutBand band;
        if (!o.contains(QLatin1String("type"))) {
            err = where + QStringLiteral(": bandın türü (\"type\") yok");
            return false;
        }
        if (!layEnum(o, "type", kLayBandNames, &band.kind, &err, where))
            return false;
        // The default data set is chosen before "dataset" is read: Detail for detailData and group
        // bands, Master for the rest. An explicit key overrides it.
        const bool detailKind = band.kind == LayoutBandKind::DetailData ||
                                band.kind == LayoutBandKind::GroupHeader ||
                                band.kind == LayoutBandKind::GroupFooter;
        band.dataset = detailKind ? LayoutDataset::Detail : LayoutDataset::Master;
        if (!layEnum(o, "dataset", kLayDatasetNames, &band.dataset, &err, where))
            return false;
        // Height stays 5 when absent; only negative values are refused, so 0 is allowed.
        band.height = layNumber(o, "height", band.height);
        band.fit = o.value(QLatin1String("fit")).toBool(false);
        band.groupField = o.value(QLatin1String("groupField")).toString();
        band.masterField = o.value(QLatin1String("masterField")).toString();
        band.detailField = o.value(QLatin1String("detailField")).toString();
        if (band.height < 0) {
            err = where + QStringLiteral(": yükseklik geçersiz");
            return false;
        }
        // Only a group header needs a group field; a group footer may have none.
        if (band.kind == LayoutBandKind::GroupHeader && band.groupField.trimmed().isEmpty()) {
            err = where + QStringLiteral(": grup alanı (\"groupField\") yok");
            return false;
        }
        const QJsonArray objects = o.value(QLatin1String("objects")).toArray();
        for (int i = 0; i < objects.size(); ++i) {
            LayoutObject object;
            // The first bad object ends the whole read, and the message carries its band and
            // object number.
            if (!layReadObject(objects.at(i).toObject(), &object, &err,
                               where + QStringLiteral(", nesne %1").arg(i + 1)))
                return false;
            band.objects.push_back(std::move(object));
        }
        result.bands.push_back(std::move(band));
    }
    *layout = std::move(result);
    return true;
}

// The page and margins are always written. A band's dataset is written only for masterData,
// detailData and the group kinds; groupField, masterField and detailField only when set. objects
// is written even when empty.
QByteArray WriteLayout(const Layout& layout) {
    QJsonObject root;
    root.insert(QStringLiteral("zelvoriLayout"), kLayFormatVersion);
    root.insert(QStringLiteral("name"), layout.name);
    QJsonObject page;
    page.insert(QStringLiteral("width"), layout.page.width);
    page.insert(QStringLiteral("height"), layout.page.height);
    QJsonObject margins;
    margins.insert(QStringLiteral("left"), layout.page.marginLeft);
    margins.insert(QStringLiteral("top"), layout.page.marginTop);
    margins.insert(QStringLiteral("right"), layout.page.marginRight);
    margins.insert(QStringLiteral("bottom"), layout.page.marginBottom);
    page.insert(QStringLiteral("margins"), margins);
    root.insert(QStringLiteral("page"), page);
    QJsonArray bands;
    for (const LayoutBand& band : layout.bands) {
        QJsonObject o;
        o.insert(QStringLiteral("type"), layName(kLayBandNames, band.kind));
        o.insert(QStringLiteral("height"), band.height);
        if (band.fit)
            o.insert(QStringLiteral("fit"), true);
        const bool hasData =
            band.kind == LayoutBandKind::MasterData || band.kind == LayoutBandKind::DetailData ||
            band.kind == LayoutBandKind::GroupHeader || band.kind == LayoutBandKind::GroupFooter;
        if (hasData)
            o.insert(QStringLiteral("dataset"), layName(kLayDatasetNames, band.dataset));
        if (!band.groupField.isEmpty())
            o.insert(QStringLiteral("groupField"), band.groupField);
        if (!band.masterField.isEmpty())
            o.insert(QStringLiteral("masterField"), band.masterField);
        if (!band.detailField.isEmpty())
            o.insert(QStringLiteral("detailField"), band.detailField);
        QJsonArray objects;
        for (const LayoutObject& object : band.objects)
            objects.append(layWriteObject(object));
        o.insert(QStringLiteral("objects"), objects);
        bands.append(o);
    }
    root.insert(QStringLiteral("bands"), bands);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool LoadLayoutFile(const QString& path, Layout* layout, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Dizayn dosyası açılamadı: ") + path;
        return false;
    }
    QString why;
    if (!ReadLayout(file.readAll(), layout, &why)) {
        if (error)
            *error = path + QStringLiteral(": ") + why;
        return false;
    }
    // A layout without a name takes the file name with its extension, such as "Adisyon.FR3".
    if (layout->name.isEmpty())
        layout->name = QFileInfo(path).fileName();
    return true;
}

// A folder that cannot be made shows up as the open failing. QSaveFile replaces the file only on
// commit, so a failed write keeps the old layout on disk.
bool SaveLayoutFile(const QString& path, const Layout& layout, QString* error) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteLayout(layout)) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("Dizayn dosyası yazılamadı: ") + path;
        return false;
    }
    return true;
}

} // namespace pos
