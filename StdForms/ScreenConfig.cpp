/*
 * Reads, creates and maps a screen's FORMLAR row into a ScreenConfig. Both loaders first bring the
 * table up to date, at most once per database through a schema-step marker; LoadScreenConfig then
 * reads the screen's row, inserts a default one built from the ScreenDesign when none exists and
 * reads it again, while DefinedScreenConfig only reads. The column readers all take the first row
 * of a result.
 */
#include "StdForms/ScreenConfig.h"

#include "core/AuditLog.h"
#include "core/CoreSettings.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "core/schema/Catalogue.h"
#include "core/schema/SchemaBuilder.h"
#include "ui/Translation.h"

namespace pos {

namespace {

// Once this step is recorded as done, UpgradeScreenTable returns at once.
const QString kUpgradeMarker = QStringLiteral("Formlar Tablosu Yenilendi");

QString text(const StatementResult& row, const char* column) {
    return row.value(0, row.columnIndex(QString::fromLatin1(column))).toString();
}

int number(const StatementResult& row, const char* column) {
    return row.value(0, row.columnIndex(QString::fromLatin1(column))).toInt();
}

bool isNull(const StatementResult& row, const char* column) {
    return row.value(0, row.columnIndex(QString::fromLatin1(column))).isNull();
}

StatementResult readRow(const QString& name) {
    return ExecReported(QStringLiteral("SELECT * FROM FORMLAR WHERE FORMADI=?"), {name});
}

ScreenConfig configFromRow(const StatementResult& row) {
    ScreenConfig c;
    c.name = text(row, "FORMADI");
    c.caption = text(row, "CAPTION");
    // WSTATE 2 is maximised; insertRow() writes 2 or 1 to match.
    c.maximised = number(row, "WSTATE") == 2;
    c.width = number(row, "WIDTH");
    c.height = number(row, "HEIGHT");
    const QString list = text(row, "LBASLIK");
    const QString record = text(row, "KBASLIK");
    const QString detail = text(row, "DBASLIK");
    c.listCaption = Translate(list);
    // A record or detail caption equal to the list caption reuses its translation; a different one
    // is translated on its own.
    c.recordCaption = record != list ? Translate(record) : c.listCaption;
    c.detailCaption = detail != list ? Translate(detail) : c.listCaption;
    c.maxRows = text(row, "MAXKAYIT");
    c.listGridEditing = number(row, "LGIRIS") == 1;
    c.detailGridEditing = number(row, "DGIRIS") == 1;
    c.dateField = text(row, "TARIHALANI").trimmed();
    c.tabField = text(row, "TABALAN").trimmed();
    c.tabWidth = number(row, "TABGENISLIK");
    c.tabSql = text(row, "TABSQL");
    c.tabs = text(row, "TABS");
    c.requiredFields = text(row, "ZORUNLUALAN");
    c.detailTable = text(row, "DETAYTABLO").trimmed();
    c.detailKey = text(row, "DETAYKEY").trimmed();
    c.masterKey = text(row, "MASTERKEY").trimmed();
    // A null TASARIMAKTIF counts as active, like 1.
    c.designActive = isNull(row, "TASARIMAKTIF") || number(row, "TASARIMAKTIF") == 1;
    c.recordPageActive = number(row, "KAYITSAYFASIAKTIF") == 1;
    c.labelsLocked = number(row, "ETIKETPASIF") != 0;
    c.table = text(row, "ETABLENAME");
    c.filter = text(row, "EFILTER");
    c.columns = text(row, "ECOLUMNS");
    c.order = text(row, "EORDER");
    c.className = text(row, "CLASSNAME");
    c.labelTexts = ParseLabelTexts(text(row, "ETIKETLER"));
    return c;
}

bool insertRow(const ScreenDesign& d) {
    bool ok = false;
    // The row limit comes from the standard list size setting; a value that does not read as an
    // integer gives 1000.
    int maxRows = StandardListSize().trimmed().toInt(&ok);
    if (!ok)
        maxRows = 1000;
    // Two terminals opening a new screen at once: the second insert gives way to the first.
    return ExecReported(
               QStringLiteral("INSERT INTO FORMLAR (FORMADI,TASARIMAKTIF,CAPTION,WSTATE,MAXKAYIT,"
                              "LBASLIK,KBASLIK,DBASLIK,LGIRIS,DGIRIS,ETABLENAME,EFILTER,ECOLUMNS,"
                              "EORDER,WIDTH,HEIGHT,TARIHALANI,CLASSNAME) VALUES "
                              "(?,1,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) "
                              "ON CONFLICT (FORMADI) DO NOTHING"),
               {d.name, d.caption, d.maximised ? 2 : 1, maxRows, d.caption, d.caption, d.caption,
                d.listGridEditing ? 1 : 0, d.detailGridEditing ? 1 : 0, d.table, d.filter.left(150),
                d.columns.left(100), d.order.left(15), d.width, d.height, d.dateCaption,
                QStringLiteral("TFStdDev")})
        .ok;
}

} // namespace

void UpgradeScreenTable() {
    // Does nothing without a data module or the catalogue's FORMLAR definition, and then records
    // nothing.
    if (SchemaStepDone(kUpgradeMarker) || !TFSDM::instance())
        return;
    TZelvoriDB& db = TFSDM::instance()->DB;
    const TableDef* table = Catalogue::instance().table(QStringLiteral("FORMLAR"));
    if (!table)
        return;
    // Columns are only added: an older table's base filters stay as they were configured.
    const QStringList failures = SchemaBuilder::ensureTable(db, *table);
    // Each failure is reported, and any failure leaves the marker unset so the upgrade is tried
    // again on the next load.
    for (const QString& failure : failures)
        HandleError(failure);
    const bool updated =
        ExecReported(QStringLiteral("UPDATE FORMLAR SET TASARIMAKTIF=1 WHERE TASARIMAKTIF IS NULL"))
            .ok;
    if (failures.isEmpty() && updated)
        SetSchemaStepDone(kUpgradeMarker);
}

std::optional<ScreenConfig> LoadScreenConfig(const ScreenDesign& design) {
    UpgradeScreenTable();
    StatementResult row = readRow(design.name);
    if (!row.ok)
        return std::nullopt;
    if (!row.hasRows()) {
        // When the insert gives way to another terminal's, the second read finds that terminal's
        // row.
        if (!insertRow(design))
            return std::nullopt;
        row = readRow(design.name);
        if (!row.ok || !row.hasRows())
            return std::nullopt;
    }
    ScreenConfig config = configFromRow(row);
    // A descendant names its date column in the date bar's caption.
    if (config.dateField.isEmpty() && !design.dateCaption.trimmed().isEmpty() &&
        design.datasetFields.contains(design.dateCaption.trimmed(), Qt::CaseInsensitive)) {
        // Only when the stored date field is empty and the caption names a dataset field,
        // case-insensitively; the field is written back, so later loads read it from TARIHALANI. A
        // failed update leaves the config without a date field.
        const QString field = design.dateCaption.trimmed();
        if (ExecReported(QStringLiteral("UPDATE FORMLAR SET TARIHALANI=? WHERE FORMADI=?"),
                         {field, design.name})
                .ok)
            config.dateField = field;
    }
    return config;
}

std::optional<ScreenConfig> DefinedScreenConfig(const QString& name) {
    UpgradeScreenTable();
    // Menus name a defined screen with words after its name.
    const StatementResult row = readRow(name.trimmed().section(QLatin1Char(' '), 0, 0));
    if (!row.ok || !row.hasRows())
        return std::nullopt;
    return configFromRow(row);
}

QList<QPair<QString, QString>> ParseLabelTexts(const QString& labels) {
    QList<QPair<QString, QString>> entries;
    for (const QString& entry : labels.split(';', Qt::SkipEmptyParts)) {
        // Entries are separated by ";"; one without "=" or starting with it is skipped. The key is
        // trimmed and the value kept as written, so "KODU= Code" gives KODU and " Code".
        const qsizetype eq = entry.indexOf('=');
        if (eq <= 0)
            continue;
        entries.append({entry.left(eq).trimmed(), entry.mid(eq + 1)});
    }
    return entries;
}

} // namespace pos
