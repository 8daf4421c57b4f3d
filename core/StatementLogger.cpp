/*
 * Implements a statement observer that handles three logs. Before a statement runs it may remember
 * the text for slow-statement timing, write it with its values to the trace file, and write an SQL
 * audit row. After the statement runs, a row is written only when the finished statement is the
 * one remembered and it took longer than the module's threshold. The remembered_ text pairs each
 * executed call with the willExecute call before it for the same SQL. All three settings are read
 * from the module on every call, so switching one takes effect at the next statement.
 */
#include "core/StatementLogger.h"

#include "core/AuditLog.h"
#include "core/LocalDates.h"
#include "core/LoginContext.h"
#include "core/ProgramFolder.h"
#include "core/StatementText.h"
#include "core/TFSDM.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"

#include <QFile>

namespace pos {

namespace {
// Every apostrophe becomes a double quote, so the statement text stored in a log row carries no
// single quote of its own.
QString withoutApostrophes(QString sql) {
    return sql.replace('\'', '"');
}
} // namespace

QString StatementTraceFile() {
    return ProgramFolder::ensureFolder(QStringLiteral("Errors")) + QStringLiteral("SqlIzleme.Txt");
}

void StatementLogger::trace(const QString& sql) {
    // The file is opened in append mode for each line and closed when the QFile leaves scope, so
    // nothing stays open between statements.
    QFile file(StatementTraceFile());
    // A trace line that cannot be written is lost; the statement goes on.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    const QString time = LocalTimeText(Clock::currentDateTime().time());
    file.write((QStringLiteral("/* ") + time + QStringLiteral(" */ ") + sql + '\n').toUtf8());
}

void StatementLogger::insertLog(TZelvoriDB& db, const QString& operation, const QString& table,
                                const QVariant& recordKey, const QString& change,
                                const QString& content) {
    // The user code is cut to 15 characters and the change text to 100; the content is passed
    // whole.
    const StatementResult r = InsertLogRow(
        db, {db.eUserCode.left(15), operation, table, recordKey, change.left(100), content});
    // A failed log row is only reported in a message; the statement it describes is not stopped.
    if (!r.ok)
        ShowPlainMessage(QStringLiteral("SQL Loga Kaydedilemedi; ") + r.error);
}

void StatementLogger::willExecute(TZelvoriDB& db, const QString& sql, const QVariantList& values) {
    if (module_.SlowSqlLogOn)
        remembered_ = sql;
    // Only logins above level 5 are traced, and only while the trace is switched on.
    if (module_.SqlTraceOn && LoginContext::current().Level > 5)
        trace(StatementWithValues(sql, values));
    // The audit covers only statements on the module's main connection, compared by address. Any
    // statement whose upper-cased text contains "LOG" is skipped, so the audit's own inserts into
    // LOG produce no audit rows.
    if (module_.SqlAuditOn && &db == &module_.DB && !sql.toUpper().contains(QLatin1String("LOG"))) {
        const QString text = withoutApostrophes(StatementWithValues(sql, values));
        insertLog(db, QStringLiteral("SQL"), QStringLiteral("EXECUTE"), QVariant(), text, text);
    }
}

void StatementLogger::executed(TZelvoriDB& db, const QString& sql, const QVariantList& values,
                               double seconds) {
    // Only the statement remembered by willExecute is timed; inserts into LOG are never timed.
    if (!module_.SlowSqlLogOn || sql != remembered_ ||
        sql.toUpper().contains(QLatin1String("INSERT INTO LOG")))
        return;
    // Cleared so that the same text reported again without a new willExecute is not measured
    // twice.
    remembered_.clear();
    // The threshold is strict: with SlowSqlSeconds at 2, a statement taking exactly 2.000 seconds
    // writes nothing.
    if (seconds <= module_.SlowSqlSeconds)
        return;
    // The setup database has no LOG: its slow statements are kept with the main ones.
    TZelvoriDB& logged = module_.DB.isOpen() ? module_.DB : db;
    // The key is 0 and the change reads, for example, "Sure (sn): 2.345", always with three
    // decimals.
    insertLog(logged, QStringLiteral("SQLTEST"), QStringLiteral("UZUNZAMAN"), 0,
              QStringLiteral("Sure (sn): ") + QString::number(seconds, 'f', 3),
              withoutApostrophes(StatementWithValues(sql, values)));
}

} // namespace pos
