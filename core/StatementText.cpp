/*
 * Builds a readable copy of a statement by replacing each "?" outside single-quoted text, in
 * order, with its value as an SQL literal. For each placeholder the column is found from the
 * comparison just before it or, inside an INSERT's value list, from its position in the column
 * list. A known column is masked only when it is secret. When no column can be found, the value is
 * masked if the statement names any secret column anywhere. The result is meant to be read, not
 * run.
 */
#include "core/StatementText.h"

#include "core/AuditLog.h"
#include "core/SqlServices.h"
#include "core/ValueKinds.h"

#include <QRegularExpression>
#include <QStringList>

namespace pos {

namespace {

// The text that stands in for a masked value.
const QString kMasked = QStringLiteral("'***'");

QString bareName(QString name) {
    // Reduces a written column to its bare name: for example, ' A.[KODU] ' becomes KODU. It trims,
    // keeps the part after the last dot and removes double quotes, brackets and backticks.
    name = name.trimmed();
    if (const int dot = int(name.lastIndexOf(u'.')); dot >= 0)
        name = name.mid(dot + 1);
    static const QRegularExpression quoting(QStringLiteral("[\"\\[\\]`]"));
    return name.remove(quoting);
}

bool namesSecretColumn(const QString& sql) {
    // Every identifier-like word is checked, including table names and keywords, so a single
    // secret column anywhere in the text makes the result true.
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    for (auto it = word.globalMatch(sql); it.hasNext();)
        if (IsSecretColumn(it.next().captured()))
            return true;
    return false;
}

// The column a placeholder at `at` is compared with or set to ("KODU=?", "A.KODU <> ?",
// "ADI LIKE ?"); empty when the text before it is something else.
QString comparedColumn(const QString& sql, int at) {
    // The pattern is anchored at the end of the text before the placeholder. "WHERE A.KODU <> ?"
    // yields A.KODU, which becomes KODU. "X IN (?" has no operator before the mark, so the result
    // is empty.
    static const QRegularExpression before(
        QStringLiteral("([A-Za-z0-9_.\"\\[\\]`]+)\\s*(=|<>|!=|<=|>=|<|>|\\bLIKE\\b)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = before.match(sql.left(at));
    return m.hasMatch() ? bareName(m.captured(1)) : QString();
}

// "INSERT INTO T (A,B,C) VALUES (": the column names and where the value list starts.
QStringList insertColumns(const QString& sql, int* valuesStart) {
    // Matches only from the start of the statement. The column list is the text up to the first
    // ")", and valuesStart is set just past "VALUES (".
    static const QRegularExpression insert(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+\\S+\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    if (!m.hasMatch())
        return {};
    *valuesStart = int(m.capturedEnd());
    QStringList columns;
    // For "INSERT INTO T (A, [B]) VALUES (?,?)" this gives the columns A and B, and valuesStart
    // points at the first "?".
    for (const QString& column : m.captured(1).split(u','))
        columns << bareName(column);
    return columns;
}

QString literal(const QVariant& value) {
    // Nulls print as NULL, numbers and booleans print bare through toString, and everything else
    // is quoted by QuotedSql.
    if (value.isNull())
        return QStringLiteral("NULL");
    if (IsNumberType(value.metaType()) || value.typeId() == QMetaType::Bool)
        return value.toString();
    return QuotedSql(value.toString());
}

} // namespace

QString StatementWithValues(const QString& sql, const QVariantList& values) {
    // With no values the text is returned unchanged and is not scanned.
    if (values.isEmpty())
        return sql;
    const bool secretNamed = namesSecretColumn(sql);
    int valuesStart = -1;
    const QStringList inserted = insertColumns(sql, &valuesStart);
    QString out;
    out.reserve(sql.size() + values.size() * 8);
    bool quoted = false;
    int next = 0;
    int depth = 0;    // parentheses inside an INSERT's value list
    int position = 0; // the value list's item at depth 0
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Quotes are toggled at each apostrophe, so a doubled '' inside a literal toggles twice
        // and leaves the state as it was. A "?" inside quotes is copied as text and uses no value.
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u'?') {
            // Depth and position are counted only outside quotes, past the start of the value
            // list. In "VALUES (?, COALESCE(?,0), ?)" the comma inside COALESCE is at depth 1, so
            // the last "?" is item 2. The inner "?" has no INSERT column.
            if (!quoted && valuesStart >= 0 && i >= valuesStart) {
                if (c == u'(')
                    ++depth;
                else if (c == u')')
                    --depth;
                else if (c == u',' && depth == 0)
                    ++position;
            }
            out += c;
            continue;
        }
        // If there are more placeholders than values, the extra ones stay as "?".
        if (next >= values.size()) {
            out += c;
            continue;
        }
        // A comparison before the mark takes precedence; the INSERT column is used only when no
        // comparison is found and the mark is a top-level item.
        QString column = comparedColumn(sql, i);
        if (column.isEmpty() && valuesStart >= 0 && i >= valuesStart && depth == 0 &&
            position < inserted.size())
            column = inserted.at(position);
        // A known column is masked only if it is secret. An unknown column is masked whenever the
        // statement names any secret column.
        const bool masked = column.isEmpty() ? secretNamed : IsSecretColumn(column);
        out += masked ? kMasked : literal(values.at(next));
        // Only placeholders outside quotes use up a value.
        ++next;
    }
    return out;
}

} // namespace pos
