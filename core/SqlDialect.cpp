/*
 * Builds the SQL text that differs between SQLite and PostgreSQL, and converts date values in both
 * directions. prepare turns "[NAME]" outside literals into quoted identifiers through ident.
 * translateLegacy runs prepare first, refuses the listed legacy words, then rewrites TOP, ISNULL,
 * GETDATE, CHARINDEX and "+" beside literals using limit, currentDateTime and the engine flag.
 * Dates are bound as fixed-format texts and read back from QDate, QDateTime or those same texts,
 * so binding and reading share the "yyyy-MM-dd HH:mm:ss" layout.
 */
#include "core/SqlDialect.h"

#include <QRegularExpression>

namespace pos {

bool IsSelectStatement(const QString& sql) {
    // Upper-casing is only for the search, and the first occurrence decides. "  select 1" gives 2
    // and counts as a select, while "WITH x AS (SELECT ..." finds SELECT later and does not.
    const int at = sql.toUpper().indexOf(QLatin1String("SELECT"));
    return at >= 0 && at <= 2;
}

QString SqlDialect::ident(const QString& name) const {
    QString n = name;
    // Embedded double quotes are doubled so the name cannot close the quoting. On PostgreSQL the
    // name is also lowered to match the folded DDL names: USER becomes "user" there and stays
    // "USER" on SQLite.
    n.replace('"', QLatin1String("\"\""));
    return '"' + (isPostgres() ? n.toLower() : n) + '"';
}

QString SqlDialect::prepare(const QString& sql) const {
    if (!sql.contains('['))
        return sql;
    QString out;
    out.reserve(sql.size());
    bool inLiteral = false;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Each apostrophe flips the literal state, and a doubled apostrophe flips it twice, so
        // brackets inside 'a''[b]' stay text.
        if (c == '\'') {
            inLiteral = !inLiteral;
            out += c;
        } else if (!inLiteral && c == '[') {
            const int end = sql.indexOf(']', i + 1);
            // An unclosed "[" copies the rest of the text unchanged and ends the scan. Otherwise
            // everything up to the next "]" is the name, so "SELECT [LOG] FROM t WHERE x='[y]'"
            // gets a quoted LOG and keeps the literal.
            if (end < 0) {
                out += sql.mid(i);
                break;
            }
            out += ident(sql.mid(i + 1, end - i - 1));
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

QString SqlDialect::limit(const QString& select, int rows) const {
    return select + QStringLiteral(" LIMIT ") + QString::number(rows);
}

QString SqlDialect::nullSafeEquals(const QString& left, const QString& right) const {
    return isPostgres() ? left + " IS NOT DISTINCT FROM " + right : left + " IS " + right;
}

QString SqlDialect::typedParam(const QString& sqlType) const {
    return "CAST(? AS " + sqlType + ")";
}

QString SqlDialect::currentDate() const {
    return isPostgres() ? QStringLiteral("CURRENT_DATE")
                        : QStringLiteral("date('now','localtime')");
}

QString SqlDialect::currentDateTime() const {
    return isPostgres() ? QStringLiteral("LOCALTIMESTAMP(0)")
                        : QStringLiteral("datetime('now','localtime')");
}

QString SqlDialect::trFold(const QString& expression) const {
    return "TRFOLD(" + expression + ")";
}

QVariant SqlDialect::bindDate(const QDate& date) {
    // An invalid date binds a null text value rather than an empty string.
    return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd")))
                          : QVariant(QMetaType(QMetaType::QString));
}

QVariant SqlDialect::bindDateTime(const QDateTime& dateTime) {
    return dateTime.isValid() ? QVariant(dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                              : QVariant(QMetaType(QMetaType::QString));
}

QDate SqlDialect::toDate(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // Text is cut to its first ten characters, so a date-time text yields its date part.
    const QString text = value.toString();
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime SqlDialect::toDateTime(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    // Cutting at 19 characters drops fractional seconds and zone suffixes, and "T" becomes a blank
    // so ISO texts take the same path.
    const QString text = value.toString().left(19).replace('T', ' ');
    // The stored form has fixed places; reading them directly is many times faster than the
    // format parser, and every table map refresh reads a time per open bill.
    auto number = [&text](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    // Fast path for exactly "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss". number gives -1 for any
    // non-digit, which makes the QDate or QTime invalid. A 19-character text with wrong time
    // separators or out-of-range parts falls through to the format parser.
    if ((text.size() == 10 || text.size() == 19) && text[4] == '-' && text[7] == '-') {
        const QDate date(number(0, 4), number(5, 2), number(8, 2));
        if (text.size() == 10)
            return date.startOfDay();
        if (text[10] == ' ' && text[13] == ':' && text[16] == ':') {
            const QTime time(number(11, 2), number(14, 2), number(17, 2));
            if (date.isValid() && time.isValid())
                return QDateTime(date, time);
        }
    }
    if (text.size() == 10)
        return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).startOfDay();
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// Splits "a, b" at the top-level comma.
bool splitTwoArguments(const QString& inner, QString* first, QString* second) {
    // Depth counts open parentheses and apostrophes toggle the literal state, so "'a,b',
    // SUBSTRING(x, 1, 2)" splits into "'a,b'" and "SUBSTRING(x, 1, 2)". Only the first top-level
    // comma splits, so any third argument stays in the second part.
    int depth = 0;
    bool literal = false;
    for (int i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c == '\'')
            literal = !literal;
        else if (!literal && c == '(')
            ++depth;
        else if (!literal && c == ')')
            --depth;
        else if (!literal && depth == 0 && c == ',') {
            *first = inner.left(i).trimmed();
            *second = inner.mid(i + 1).trimmed();
            return true;
        }
    }
    return false;
}

// Index of the parenthesis closing the one at `open`, or -1.
int closingParenthesis(const QString& sql, int open) {
    // Starts on the opening parenthesis itself, so depth is 1 there and the match is where it
    // returns to 0.
    int depth = 0;
    bool literal = false;
    for (int i = open; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == '\'')
            literal = !literal;
        else if (!literal && c == '(')
            ++depth;
        else if (!literal && c == ')' && --depth == 0)
            return i;
    }
    return -1;
}

} // namespace

QString SqlDialect::translateLegacy(const QString& sql, bool* ok, QString* error) const {
    *ok = true;
    error->clear();
    static const QRegularExpression refused(
        QStringLiteral("\\b(CONVERT|DATEADD|DATEDIFF|DATEPART|NOLOCK|IDENTITY|SYSOBJECTS|"
                       "SYSCOLUMNS|SYSDATABASES|EXEC|DECLARE|OUTPUT)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Brackets are converted first. The refused words are then searched anywhere in the text,
    // string literals included, and the first one found is named in the error.
    QString out = prepare(sql);
    const auto found = refused.match(out);
    if (found.hasMatch()) {
        *ok = false;
        *error = QStringLiteral("Bu SQL ifadesi desteklenmiyor: ") + found.captured(1);
        return {};
    }
    static const QRegularExpression top(
        QStringLiteral("^(\\s*SELECT\\s+(?:DISTINCT\\s+)?)TOP\\s+(\\d+)\\s+"),
        QRegularExpression::CaseInsensitiveOption);
    // Only a TOP right after the leading SELECT or SELECT DISTINCT is rewritten: "SELECT DISTINCT
    // TOP 10 a FROM t" becomes "SELECT DISTINCT a FROM t LIMIT 10".
    const auto topMatch = top.match(out);
    if (topMatch.hasMatch()) {
        out = topMatch.captured(1) + out.mid(topMatch.capturedEnd());
        out = limit(out.trimmed(), topMatch.captured(2).toInt());
    }
    static const QRegularExpression isnull(QStringLiteral("\\bISNULL\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    out.replace(isnull, QStringLiteral("COALESCE("));
    static const QRegularExpression getdate(QStringLiteral("\\bGETDATE\\s*\\(\\s*\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    out.replace(getdate, currentDateTime());
    static const QRegularExpression charindex(QStringLiteral("\\bCHARINDEX\\s*\\("),
                                              QRegularExpression::CaseInsensitiveOption);
    // Each pass rewrites the first remaining CHARINDEX and searches again from the start, so
    // nested calls are handled one per pass. The arguments swap: CHARINDEX('x', NAME) becomes
    // strpos(NAME, 'x') or instr(NAME, 'x'). An unbalanced or one-argument call fails the whole
    // translation.
    for (auto m = charindex.match(out); m.hasMatch(); m = charindex.match(out)) {
        const int open = m.capturedEnd() - 1;
        const int close = closingParenthesis(out, open);
        QString needle, haystack;
        if (close < 0 ||
            !splitTwoArguments(out.mid(open + 1, close - open - 1), &needle, &haystack)) {
            *ok = false;
            *error = QStringLiteral("CHARINDEX ifadesi çözümlenemedi");
            return {};
        }
        const QString call = isPostgres() ? "strpos(" + haystack + ", " + needle + ")"
                                          : "instr(" + haystack + ", " + needle + ")";
        out = out.left(m.capturedStart()) + call + out.mid(close + 1);
    }
    // "+" beside a text literal concatenates texts.
    static const QRegularExpression plusAfterLiteral(QStringLiteral("('(?:[^']|'')*')\\s*\\+"));
    // The literal pattern accepts doubled apostrophes. "'No: ' + CODE" becomes "'No: ' || CODE",
    // and the second replace turns "CODE + 'x'" into "CODE || 'x'".
    out.replace(plusAfterLiteral, QStringLiteral("\\1 ||"));
    static const QRegularExpression plusBeforeLiteral(QStringLiteral("\\+\\s*('(?:[^']|'')*')"));
    out.replace(plusBeforeLiteral, QStringLiteral("|| \\1"));
    return out;
}

} // namespace pos
