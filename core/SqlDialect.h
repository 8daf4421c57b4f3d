#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace pos {

enum class Backend { SQLite, PostgreSQL };

// What differs between the engines. SQL in code is written once with "[NAME]" around reserved
// identifiers (USER, LOG, TABLE); `prepare` turns those into the engine's quoting.
class SqlDialect {
public:
    explicit SqlDialect(Backend backend) : backend_(backend) {}

    Backend backend() const { return backend_; }
    bool isPostgres() const { return backend_ == Backend::PostgreSQL; }

    // Quoted identifier as the DDL created it (PostgreSQL folds names to lower case).
    QString ident(const QString& name) const;
    // Rewrites "[NAME]" outside string literals into quoted identifiers.
    QString prepare(const QString& sql) const;

    // "SELECT ... LIMIT n" (TOP in the legacy dialect).
    QString limit(const QString& select, int rows) const;
    // "a IS NOT DISTINCT FROM b" (SQLite: "a IS b").
    QString nullSafeEquals(const QString& left, const QString& right) const;
    // A typed placeholder for tests like "CAST(? AS integer) IS NULL".
    QString typedParam(const QString& sqlType) const;
    QString currentDate() const;
    QString currentDateTime() const;
    // Turkish-aware case fold of an expression (İ, I, ı to i, then lower case).
    QString trFold(const QString& expression) const;

    // Dates and times are bound only as texts the engine reads the same way everywhere.
    static QVariant bindDate(const QDate& date);
    static QVariant bindDateTime(const QDateTime& dateTime);
    // What a date or date-time column returned (QDate, QDateTime or text) as a date.
    static QDate toDate(const QVariant& value);
    static QDateTime toDateTime(const QVariant& value);

    // Rewrites the listed subset of the legacy dialect kept in data (report definitions,
    // stored filters): [brackets], TOP n, ISNULL(, GETDATE(), CHARINDEX(a,b) and "+" next to a
    // text literal. Anything else of that dialect is refused: ok becomes false, error says why.
    QString translateLegacy(const QString& sql, bool* ok, QString* error) const;

private:
    Backend backend_;
};

// The statement counts as a select when "SELECT" first occurs at its 1st, 2nd or 3rd character.
bool IsSelectStatement(const QString& sql);

} // namespace pos
