#pragma once

#include "core/TZelvoriDB.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariantList>
#include <memory>

namespace pos {

class TDDSet;
class TZelvoriDB;

// The shared SQL services. A statement whose "SELECT" starts at its 1st, 2nd or 3rd character
// is opened into the service's shared dataset; anything else is executed. Values are always
// bound to "?" placeholders, never pasted into the text. Each returns false on failure after
// reporting it the way its kind does.

bool RunSql(const QString& sql, const QVariantList& params = {});  // errors: status bar
bool RunSqlW(const QString& sql, const QVariantList& params = {}); // errors: HandleError
bool RunSqlL(const QString& sql, const QVariantList& params = {}); // on qL
// On q2 .. q6 (n = 2..6).
bool RunSqlOn(int n, const QString& sql, const QVariantList& params = {});

bool QueryHasRows(const QString& sql, const QVariantList& params = {});
bool QueryHasRows2(const QString& sql, const QVariantList& params = {});
bool QueryHasRows3(const QString& sql, const QVariantList& params = {});
bool QueryHasRows4(const QString& sql, const QVariantList& params = {});
bool QueryHasRowsDate(const QString& sql, const QVariantList& params = {});
bool QueryExists(const QString& sql, const QVariantList& params = {});

// One statement on the given connection or DB with all its rows; a failure is reported through
// HandleError and comes back as a failed result.
StatementResult ExecReported(const QString& sql, const QVariantList& params = {},
                             TZelvoriDB* connection = nullptr);

// A dataset of the caller's own, on the given connection or DB; hasRows tells whether any row
// came back. Null when the statement failed (reported through HandleError).
std::unique_ptr<TDDSet> OpenQuery(const QString& sql, const QVariantList& params = {},
                                  TZelvoriDB* connection = nullptr, bool* hasRows = nullptr);

QString SqlLookup(const QString& sql, const QVariantList& params = {});
double SqlLookupFloat(const QString& sql, const QVariantList& params = {});
// Table and column names must be catalogue names or plain identifiers; the where-clause is
// SQL the caller wrote, its values bound.
int CountRows(const QString& table, const QString& where, const QVariantList& params = {});
double SumDifference(const QString& table, const QString& firstColumn, const QString& where,
                     const QString& secondColumn, const QVariantList& params = {});

// Every apostrophe doubled, the whole in apostrophes: for the few places where a literal must
// stand in SQL text (stored filters).
QString QuotedSql(const QString& text);
// Date and time literals for text that must carry them (values are otherwise bound).
QString SqlDateLiteral(const QDate& date);
QString SqlProgramDateLiteral();
QString SqlServerDateLiteral(); // the database server's current date
QString SqlTimeLiteral(const QString& format, const QTime& time);

// True when the text is a plain identifier (letters, digits, "_"), safe to put into SQL.
bool IsPlainIdentifier(const QString& name);

} // namespace pos
