/*
 * Produces the tab strip's captions from a configured query or a fixed list, and turns a chosen
 * caption back into a bound condition on the tab field. captions() numbers query values behind "&n
 * " prefixes; parse() drops the text up to the first blank and any "::" or ": " suffix;
 * condition() binds what is left as a date, a number or text. The all tab, first in every
 * non-empty strip, gives no condition.
 */
#include "StdForms/ListTabs.h"

#include "StdForms/FilterSql.h"
#include "core/Formatting.h"
#include "core/SqlServices.h"
#include "core/TZelvoriDB.h"

namespace pos {

namespace {

// parse() recognises the all tab by its "HEPS" start, not by comparison with this caption.
const QString kAllTab = QStringLiteral("&0 HEPSI");

} // namespace

bool ListTabs::captions(const QString& tabField, const QString& tabSql, const QString& tabs,
                        TZelvoriDB& db, QStringList* out, QString* error) {
    out->clear();
    error->clear();
    if (tabField.trimmed().isEmpty())
        return true;
    if (!tabSql.trimmed().isEmpty()) {
        bool ok = false;
        // The stored query is in the legacy dialect and is translated for the connected database
        // before it runs.
        const QString sql = db.dialect().translateLegacy(tabSql, &ok, error);
        if (!ok)
            return false;
        const StatementResult rows = db.exec(sql);
        if (!rows.ok) {
            *error = rows.error;
            return false;
        }
        // A query that returns no rows falls through to the fixed captions instead of leaving the
        // strip empty.
        if (rows.hasRows()) {
            *out << kAllTab;
            for (int i = 0; i < rows.rows.size(); ++i)
                *out << QStringLiteral("&%1 %2").arg(i + 1).arg(rows.value(i, 0).toString());
            return true;
        }
    }
    QStringList fixed;
    for (const QString& line : tabs.split('\n')) {
        const QString caption = line.trimmed();
        if (!caption.isEmpty())
            fixed << caption;
    }
    // Fixed captions are kept as written, without numbering; a list of only blank lines gives no
    // tabs, not even the all tab.
    if (!fixed.isEmpty())
        *out << kAllTab << fixed;
    return true;
}

ListTabs::Value ListTabs::parse(const QString& caption) {
    Value value;
    // "&2 Ankara" gives "Ankara"; a caption without a blank is taken whole.
    const int blank = caption.indexOf(' ');
    QString text = blank < 0 ? caption : caption.mid(blank + 1);
    // "::" wins over ": ": "&1 5:: Five" gives "5" as a number, "&1 A: Label" gives the text "A".
    const int numericMark = text.indexOf(QLatin1String("::"));
    if (numericMark >= 0) {
        value.numeric = true;
        text = text.left(numericMark);
    } else {
        const int textMark = text.indexOf(QLatin1String(": "));
        if (textMark >= 0)
            text = text.left(textMark);
    }
    value.text = text.trimmed();
    const QString upper = value.text.toUpper();
    // Compared upper-cased, so "Hepsi" and "all" select every row too.
    value.all = upper.startsWith(QLatin1String("HEPS")) || upper.startsWith(QLatin1String("ALL"));
    return value;
}

bool ListTabs::condition(const QString& caption, const QString& tabField, const ListFields& fields,
                         const SqlDialect& dialect, SqlCondition* out, QString* error) {
    *out = {};
    error->clear();
    const Value value = parse(caption);
    if (value.all || tabField.trimmed().isEmpty())
        return true;
    const ListField* field = fields.find(tabField);
    // The name goes into the SQL text, so it must be a list field with a plain identifier.
    if (!field || !IsPlainIdentifier(field->name)) {
        *error = QStringLiteral("Listede böyle bir alan yok: ") + tabField;
        return false;
    }
    // A field named TARIH is always read as a date, whatever its kind.
    if (field->name.compare(QLatin1String("TARIH"), Qt::CaseInsensitive) == 0) {
        const QDate day = ParseFilterDate(value.text);
        if (!day.isValid()) {
            *error = QStringLiteral("Sekmenin tarihi okunamadı: ") + value.text;
            return false;
        }
        // The date rules of the filter row: a day on a date-time column is the whole day.
        ListFields dated;
        ListField asDate = *field;
        // Kinds other than DateTime are forced to Date, so only a date-time column gets the
        // whole-day comparison.
        if (asDate.kind != ListFieldKind::DateTime)
            asDate.kind = ListFieldKind::Date;
        dated.add(asDate);
        return CriterionToSql({field->name, FilterOperator::Equal, day, {}}, dated, dialect, out,
                              error);
    }
    QVariant bound = value.text;
    // An integer binds a qlonglong, so "12" binds 12; other text is tried with ParseAmount and
    // binds a double; text that is neither fails.
    if (value.numeric) {
        bool isInteger = false;
        const qlonglong whole = value.text.toLongLong(&isInteger);
        double number = 0;
        if (isInteger)
            bound = whole;
        else if (ParseAmount(value.text, &number) && !value.text.isEmpty())
            bound = number;
        else {
            *error = QStringLiteral("Sekmenin değeri sayı değil: ") + value.text;
            return false;
        }
    }
    out->text = '[' + field->name + QStringLiteral("] = ?");
    out->values << bound;
    return true;
}

} // namespace pos
