/*
 * Runs SQL through the shared data module's connection and named datasets, reporting failures as
 * each entry point chooses. runOn executes on DB anything IsSelectStatement rejects, and opens the
 * rest into the given dataset. Each call closes its dataset first, so rows an earlier call left on
 * the same dataset are gone after the next call. OpenQuery alone hands the caller a dataset of its
 * own. The literal helpers build quoted text for places where a value cannot be bound.
 */
#include "core/SqlServices.h"

#include "core/AuditLog.h"
#include "core/IniStore.h"
#include "core/LocalDates.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/ProgramFolder.h"
#include "core/StatementText.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace pos {

namespace {

// Connection failures start with this.
const QString kConnectionError = QStringLiteral("Bağlantı ");

// Status reports to the status bar, HandleError and QueryLoud to HandleError, Info to an
// information message, and Quiet to nothing. On the execute path only HandleError and Status
// report; the others stay silent.
enum class ErrorRoute { Status, HandleError, Info, QueryLoud, Quiet };

TFSDM& module() {
    TFSDM* m = TFSDM::instance();
    Q_ASSERT_X(m, "SqlServices", "the shared data module does not exist");
    return *m;
}

QString queryFailed(const QString& error) {
    return QStringLiteral("Query Calismadi") + QStringLiteral(" : ") + error;
}

// Appends the statement to the day's statement file while that log is on.
void logStatementToFile(const QString& sql, const QVariantList& params) {
    if (!module().SqlFileLogOn)
        return;
    // One statement file per program date, written only from the execute path, never for opened
    // selects.
    const QString name = QStringLiteral("SQL") + LocalDateText(ProgramDate());
    WriteActionFile(name, QStringLiteral(" Program : ") + QCoreApplication::applicationFilePath() +
                              QStringLiteral(" Kullanıcı : ") + LoginContext::current().UserCode +
                              QStringLiteral(" \"") + StatementWithValues(sql, params) +
                              QStringLiteral(" \""));
}

// The execute-or-open rule on one shared dataset.
bool runOn(TDDSet& set, const QString& sql, const QVariantList& params, ErrorRoute executeRoute,
           ErrorRoute openRoute, bool applyTimeout) {
    TFSDM& m = module();
    // The dataset is closed even when the statement is executed, so any execute also discards rows
    // a previous select left on it.
    set.close();
    if (applyTimeout)
        m.DB.setStatementTimeout(m.StatementTimeout);
    if (!IsSelectStatement(sql)) {
        logStatementToFile(sql, params);
        const StatementResult r = m.DB.exec(sql, params);
        if (r.ok)
            return true;
        switch (executeRoute) {
        case ErrorRoute::HandleError:
            HandleError(r.error + ' ' + sql);
            break;
        case ErrorRoute::Status:
            ShowStatus(r.error);
            break;
        default:
            break;
        }
        return false;
    }
    set.commandText = sql;
    set.parameters = params;
    set.setConnection(&m.DB);
    if (set.open())
        return true;
    const QString error = set.lastError();
    switch (openRoute) {
    // A non-connection error is reported twice, first with the "Query Calismadi" prefix and then
    // as is; an error containing the connection text is reported only as is.
    case ErrorRoute::QueryLoud:
        if (!error.contains(kConnectionError))
            HandleError(queryFailed(error));
        HandleError(error);
        break;
    case ErrorRoute::Info:
        ShowInfo(queryFailed(error));
        break;
    case ErrorRoute::Status:
        ShowStatus(error);
        break;
    default:
        break;
    }
    return false;
}

bool hasRowsOn(TDDSet& set, const QString& sql, const QVariantList& params, bool quiet) {
    TFSDM& m = module();
    set.close();
    set.commandText = sql;
    set.parameters = params;
    set.setConnection(&m.DB);
    if (set.open())
        return !set.isEmpty();
    const QString error = set.lastError();
    // An open failure returns false just like an empty result. Quiet sends the error to the status
    // bar; otherwise a connection error is not reported at all, and any other error goes to
    // HandleError with the prefix.
    if (quiet)
        ShowStatus(error);
    else if (!error.contains(kConnectionError))
        HandleError(queryFailed(error));
    return false;
}

} // namespace

bool RunSql(const QString& sql, const QVariantList& params) {
    return runOn(module().q, sql, params, ErrorRoute::Status, ErrorRoute::Quiet, false);
}

bool RunSqlW(const QString& sql, const QVariantList& params) {
    return runOn(module().q, sql, params, ErrorRoute::HandleError, ErrorRoute::QueryLoud, true);
}

bool RunSqlL(const QString& sql, const QVariantList& params) {
    return runOn(module().qL, sql, params, ErrorRoute::HandleError, ErrorRoute::QueryLoud, false);
}

bool RunSqlOn(int n, const QString& sql, const QVariantList& params) {
    TFSDM& m = module();
    TDDSet* sets[] = {&m.q2, &m.q3, &m.q4, &m.q5, &m.q6};
    // n from 2 to 6 picks q2 to q6. Outside that range the debug assert stops; otherwise qBound
    // clamps, so 7 uses q6 and 1 uses q2. Only q2 applies the statement timeout.
    Q_ASSERT(n >= 2 && n <= 6);
    return runOn(*sets[qBound(2, n, 6) - 2], sql, params, ErrorRoute::Status, ErrorRoute::Info,
                 n == 2);
}

bool QueryHasRows(const QString& sql, const QVariantList& params) {
    return hasRowsOn(module().qRapor, sql, params, false);
}
bool QueryHasRows2(const QString& sql, const QVariantList& params) {
    return hasRowsOn(module().qRapor2, sql, params, false);
}
bool QueryHasRows3(const QString& sql, const QVariantList& params) {
    return hasRowsOn(module().qRapor3, sql, params, false);
}
bool QueryHasRows4(const QString& sql, const QVariantList& params) {
    return hasRowsOn(module().qRapor4, sql, params, false);
}
bool QueryHasRowsDate(const QString& sql, const QVariantList& params) {
    return hasRowsOn(module().qRaporTarih, sql, params, false);
}
bool QueryExists(const QString& sql, const QVariantList& params) {
    return hasRowsOn(module().qRapor, sql, params, true);
}

StatementResult ExecReported(const QString& sql, const QVariantList& params,
                             TZelvoriDB* connection) {
    StatementResult r = (connection ? *connection : module().DB).exec(sql, params);
    if (!r.ok)
        HandleError(r.error);
    return r;
}

std::unique_ptr<TDDSet> OpenQuery(const QString& sql, const QVariantList& params,
                                  TZelvoriDB* connection, bool* hasRows) {
    TFSDM& m = module();
    TZelvoriDB* db = connection ? connection : &m.DB;
    // The timeout is set on whichever connection is used. hasRows is cleared before opening, so it
    // reads false when null comes back.
    db->setStatementTimeout(m.StatementTimeout);
    auto set = std::make_unique<TDDSet>(db);
    set->commandText = sql;
    set->parameters = params;
    if (hasRows)
        *hasRows = false;
    if (!set->open()) {
        // A lost connection is closed by the connection itself, and never inside a unit.
        HandleError(set->lastError());
        return nullptr;
    }
    if (hasRows)
        *hasRows = !set->isEmpty();
    return set;
}

QString SqlLookup(const QString& sql, const QVariantList& params) {
    TDDSet& set = module().qL;
    // Shares qL with RunSqlL, so a lookup closes whatever RunSqlL left open. Failure and no rows
    // both give an empty text; otherwise the result is the first column of the first row.
    set.close();
    set.commandText = sql;
    set.parameters = params;
    if (!set.open()) {
        HandleError(QStringLiteral("SQLLookup: ") + sql + ' ' + set.lastError());
        return {};
    }
    return set.isEmpty() ? QString() : set.valueAt(0, 0).toString();
}

double SqlLookupFloat(const QString& sql, const QVariantList& params) {
    TDDSet& set = module().qL;
    set.close();
    set.commandText = sql;
    set.parameters = params;
    // Unlike SqlLookup, a failure is shown as information. Failure, no rows and NULL all give 0.
    if (!set.open()) {
        ShowInfo(set.lastError());
        return 0;
    }
    if (set.isEmpty())
        return 0;
    const QVariant v = set.valueAt(0, 0);
    return v.isNull() ? 0 : v.toDouble();
}

bool IsPlainIdentifier(const QString& name) {
    // The name must use ASCII letters, digits and "_", must not start with a digit, and may have a
    // bracket at either end. So "[USER]" and "TABLE_1" pass, while "a.b", "x y" and Turkish
    // letters fail.
    static const QRegularExpression plain(QStringLiteral("^\\[?[A-Za-z_][A-Za-z0-9_]*\\]?$"));
    return plain.match(name).hasMatch();
}

int CountRows(const QString& table, const QString& where, const QVariantList& params) {
    if (!IsPlainIdentifier(table)) {
        ShowInfo(QStringLiteral("Kayıt sayısı hesaplanamadı. ") + table);
        return 0;
    }
    // Runs on q directly rather than through runOn, so no statement file line and no timeout. The
    // where text follows the table as the caller wrote it.
    TFSDM& m = module();
    m.q.close();
    m.q.commandText = "SELECT COUNT(*) AS KAYITSAYISI FROM " + table + ' ' + where;
    m.q.parameters = params;
    if (!m.q.open()) {
        ShowInfo(QStringLiteral("Kayıt sayısı hesaplanamadı. ") + m.q.lastError());
        return 0;
    }
    return m.q.valueAt(0, 0).toInt();
}

double SumDifference(const QString& table, const QString& firstColumn, const QString& where,
                     const QString& secondColumn, const QVariantList& params) {
    // Each column is summed in its own statement on q5 with the same where and parameters. An
    // empty column name counts as 0, and so does a NULL sum. With SUM(A) 120 and SUM(B) 45 the
    // result is 75; with secondColumn empty it is SUM(A) alone.
    auto sumOf = [&](const QString& column) -> double {
        if (column.isEmpty())
            return 0;
        if (!IsPlainIdentifier(table) || !IsPlainIdentifier(column)) {
            ShowInfo(queryFailed(table + '.' + column));
            return 0;
        }
        if (!RunSqlOn(5, "SELECT SUM(" + column + ") AS TUTAR FROM " + table + ' ' + where, params))
            return 0;
        const QVariant v = module().q5.valueAt(0, 0);
        return v.isNull() ? 0 : v.toDouble();
    };
    return sumOf(firstColumn) - sumOf(secondColumn);
}

QString QuotedSql(const QString& text) {
    QString doubled = text;
    // Doubling makes "it's" into 'it''s', a single literal.
    doubled.replace('\'', QLatin1String("''"));
    return '\'' + doubled + '\'';
}

QString SqlDateLiteral(const QDate& date) {
    return QuotedSql(date.toString(QStringLiteral("yyyy-MM-dd")));
}

QString SqlProgramDateLiteral() {
    return SqlDateLiteral(ProgramDate());
}

QString SqlServerDateLiteral() {
    TFSDM& m = module();
    const StatementResult r = m.DB.exec("SELECT " + m.DB.dialect().currentDate());
    // Falls back to the local clock's date when the statement fails or its value does not read as
    // a valid date.
    const QDate date = r.ok ? SqlDialect::toDate(r.value()) : Clock::today();
    return SqlDateLiteral(date.isValid() ? date : Clock::today());
}

QString SqlTimeLiteral(const QString& format, const QTime& time) {
    return QuotedSql(time.toString(format));
}

} // namespace pos
