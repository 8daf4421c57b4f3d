/*
 * Records audit rows in the LOG table and handles error texts. Audit rows go through the TFSDM
 * module's connection after quotes are stripped and the fields are cut to fixed lengths. Errors
 * are always sent to the debug output. Whether they are also shown or kept depends on whether that
 * connection is open, because the settings that decide it are only readable then. Kept errors go
 * into Errors/ErrorLog.Txt as an ini file: the section is the date and the key is the time and
 * user.
 */
#include "core/AuditLog.h"

#include "core/CoreSettings.h"
#include "core/IniFile.h"
#include "core/LocalDates.h"
#include "core/LoginContext.h"
#include "core/ProgramFolder.h"
#include "core/TFSDM.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"

#include <QDebug>
#include <QFile>

namespace pos {

// Matching trims the name and ignores case, so " sifre " counts as secret.
bool IsSecretColumn(const QString& name) {
    static const QStringList secrets = {QStringLiteral("SIFRESI"), QStringLiteral("GSIFRE"),
                                        QStringLiteral("SIFRE"), QStringLiteral("KARTNO"),
                                        QStringLiteral("MKARTNO")};
    return secrets.contains(name.trimmed(), Qt::CaseInsensitive);
}

StatementResult InsertLogRow(TZelvoriDB& db, const LogRow& row) {
    const QDateTime now = Clock::currentDateTime();
    return db.execTolerant(
        QStringLiteral("INSERT INTO [LOG] (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,"
                       "ICERIK1) VALUES (?,?,?,?,?,?,?,?)"),
        {SqlDialect::bindDate(now.date()), LocalTimeText(now.time()), row.user, row.operation,
         row.table, row.recordKey, row.change, row.content},
        false);
}

void WriteAuditLog(const QString& table, const QString& recordKey, const QString& operation,
                   const QString& detail) {
    // Without a module there is no connection, and the audit row is silently dropped.
    TFSDM* module = TFSDM::instance();
    if (!module)
        return;
    QString cleanDetail = detail;
    cleanDetail.remove('\'').remove('"');
    // User code and computer name are both cut short. For example, "ADMINISTRATOR" on
    // "FRONTDESK01" becomes "ADMIN(FRONTDES)". The operation keeps 25 characters, the detail keeps
    // 100 after quotes are removed, and the content is a null string.
    const QString user = LoginContext::current().UserCode.left(5) + '(' +
                         HostInfo::current().computerName.left(8) + ')';
    const StatementResult r =
        InsertLogRow(module->DB, {user, operation.left(25), table, recordKey, cleanDetail.left(100),
                                  QVariant(QMetaType(QMetaType::QString))});
    if (!r.ok)
        ShowPlainMessage(r.error);
}

namespace {

// When the database is unreachable, the error is always written, since the setting cannot be read.
// When it is reachable, the error is written only if the setting asks for it.
void keepError(const QString& text, bool reachable) {
    if (reachable && !ErrorsKeptInErrorLog())
        return;
    const QString folder = ProgramFolder::ensureFolder(QStringLiteral("Errors"));
    const QDateTime now = Clock::currentDateTime();
    IniFile log(folder + QStringLiteral("ErrorLog.Txt"));
    log.load();
    log.setValue(
        LocalDateText(now.date()),
        LocalTimeText(now.time()) + QStringLiteral(" : ") + LoginContext::current().UserCode, text);
    if (!log.save()) {
        // A log that cannot be written is moved aside so the next error starts a new one.
        QFile::rename(log.path(),
                      folder + LocalDateText(now.date()) + QStringLiteral("ErrorLog.Txt"));
    }
}

} // namespace

// Shows the error when the database is out of reach or the setting asks for it.
void HandleError(const QString& text) {
    // While the database is out of reach the settings cannot be read: show and keep the error.
    const bool reachable = TFSDM::instance() && TFSDM::instance()->DB.isOpen();
    qWarning().noquote() << "error:" << text;
    if (!reachable || ErrorsShownOnScreen())
        ShowError(text);
    keepError(text, reachable);
}

// Like HandleError, except that it never shows anything on screen.
void LogError(const QString& text) {
    qWarning().noquote() << "error:" << text;
    keepError(text, TFSDM::instance() && TFSDM::instance()->DB.isOpen());
}

} // namespace pos
