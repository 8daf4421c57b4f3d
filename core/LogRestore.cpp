/*
 * Rebuilds a deleted record from its LOG row, whose content text holds one "COLUMN: value" pair
 * per line. Each pair is matched against the live table's columns and turned into a value bound to
 * its column's type, and all of them go into a single INSERT. Column types come from the schema
 * catalogue when it knows the table, else from the driver's types of the probe query. Every
 * outcome, failure or success, is shown to the user as an info message.
 */
#include "core/LogRestore.h"

#include "core/AuditLog.h"
#include "core/LocalDates.h"
#include "core/PasswordHash.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "core/schema/Catalogue.h"
#include "platform/DialogService.h"

#include <QRegularExpression>

namespace pos {

namespace {

QVariant typedValue(const QString& text, const QMetaType& type, const ColumnDef* def) {
    const ColumnType kind = def ? def->type : ColumnType::Text;
    // The catalogue's type decides when the column is known; the driver's meta type is only the
    // fallback for unknown tables.
    const bool number = def ? (kind == ColumnType::Integer || kind == ColumnType::SmallInt ||
                               kind == ColumnType::BigInt || kind == ColumnType::Float)
                            : (type.id() == QMetaType::Int || type.id() == QMetaType::LongLong ||
                               type.id() == QMetaType::Double);
    if (number) {
        if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return 1;
        if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return 0;
        bool ok = false;
        // Decimal commas are accepted, and text that is no number becomes 0: "12,5" binds 12.5,
        // "abc" binds 0.
        const double v = QString(text).replace(',', '.').toDouble(&ok);
        return ok ? v : 0.0;
    }
    if (kind == ColumnType::Date || type.id() == QMetaType::QDate)
        return SqlDialect::bindDate(ParseLocalDate(text));
    if (kind == ColumnType::DateTime || type.id() == QMetaType::QDateTime) {
        // A value such as "14:30:00" has its colon at index 2 and is bound as text. Full stamps
        // use the long form, and bare dates start at midnight.
        if (text.size() > 2 && text[2] == ':')
            return text; // a time of day
        const QDateTime at = QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        return at.isValid() ? SqlDialect::bindDateTime(at)
                            : SqlDialect::bindDateTime(ParseLocalDate(text).startOfDay());
    }
    return text;
}

} // namespace

bool RestoreDeletedRecord(int logId) {
    TFSDM& module = *TFSDM::instance();
    const StatementResult log = module.DB.exec(
        QStringLiteral("SELECT ISLEM,[TABLE],ICERIK1 FROM [LOG] WHERE LOGID=?"), {logId});
    if (!log.ok || !log.hasRows() || log.value(0, 0).toString() != QLatin1String("SIL")) {
        ShowInfo(QStringLiteral("Sadece Silinen LOG kayıtları için kullanılabilir."));
        return false;
    }
    const QString table = log.value(0, 1).toString();
    const QString failed = QStringLiteral("Silinen kayıt tabloya tekrar eklenemedi. Nedeni : ");
    // The table name comes from the LOG row and is spliced into SQL text, so only plain
    // identifiers are accepted.
    if (!IsPlainIdentifier(table)) {
        ShowInfo(failed + table);
        return false;
    }
    const SqlDialect& d = module.DB.dialect();
    const StatementResult shape =
        module.DB.exec(d.limit("SELECT * FROM " + d.prepare('[' + table + ']'), 0));
    if (!shape.ok) {
        ShowInfo(failed + shape.error);
        return false;
    }
    const TableDef* def = Catalogue::instance().table(table);
    QStringList columns, marks;
    QVariantList values;
    for (QString line :
         log.value(0, 2).toString().split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QString name = line.left(colon).trimmed().toUpper();
        // The text of the serial epoch day is removed, so a value holding only that date ends up
        // empty and is skipped below.
        const QString value = line.mid(colon + 1).remove(QStringLiteral("30.12.1899")).trimmed();
        const int column = shape.columnIndex(name);
        const ColumnDef* columnDef = def ? def->column(name) : nullptr;
        // A password or card in an older (or forged) LOG row is never taken over.
        if (value.isEmpty() || column < 0 || IsSecretColumn(name) ||
            (columnDef && columnDef->type == ColumnType::Identity))
            continue;
        columns << d.ident(name);
        marks << QStringLiteral("?");
        values << typedValue(value, shape.types.value(column), columnDef);
    }
    // A user comes back without a password: the next login asks for a new one.
    const bool user = table.compare(QLatin1String("USER"), Qt::CaseInsensitive) == 0 &&
                      shape.columnIndex(QStringLiteral("SIFRESI")) >= 0;
    if (user) {
        columns << d.ident(QStringLiteral("SIFRESI"));
        marks << QStringLiteral("?");
        // The mark is no hash, so no typed password matches it until the user sets a new one.
        values << PasswordRenewalMark();
    }
    // Columns and values keep the order of the content lines, with one placeholder each.
    const StatementResult r =
        module.DB.exec(" INSERT INTO " + d.prepare('[' + table + ']') + '(' + columns.join(',') +
                           ") VALUES (" + marks.join(',') + ") ",
                       values);
    if (!r.ok) {
        ShowInfo(failed + r.error);
        return false;
    }
    ShowInfo(QStringLiteral("Silinen kayıt tabloya tekrar eklendi.") +
             (user ? QStringLiteral(" Kullanıcı ilk girişinde yeni şifresini belirleyecektir.")
                   : QString()));
    return true;
}

} // namespace pos
