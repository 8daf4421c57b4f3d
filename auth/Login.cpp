/*
 * Holds the login helpers that check codes, waiters and languages, and keep the ERISIM access row
 * and the status-bar login line. IdentifyWaiterEntry looks a card or password up through
 * FindWaitersByEntry and, on success, writes the waiter into LoginContext::current(). TrackAccess
 * and LoginStatusText read that context together with the main connection. The statements need
 * TFSDM to exist; TrackAccess does nothing before it does.
 */
#include "auth/Login.h"
#include "auth/AuthSettings.h"
#include "auth/MainConnection.h"
#include "auth/TerminalLogin.h"

#include "core/ConnectionSettings.h"
#include "core/LocalDates.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/Passwords.h"
#include "core/TFSDM.h"
#include "core/UserMessages.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"

#include <QCoreApplication>
#include <cmath>

namespace pos {

bool CodeInList(const QString& code, const QString& list) {
    // A blank list means there is no restriction.
    if (list.trimmed().isEmpty())
        return true;
    const QString wanted = code.trimmed();
    // Codes are compared whole and case-insensitively: " a " matches "A,B", while "1" does not
    // match "10,12".
    for (const QString& part : list.split(',', Qt::SkipEmptyParts))
        if (part.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool WaiterGetsMainMenu(const QString& waiterLevel) {
    // Text comparison: "7" and "SEF" are above "5", but "10" is below it because '1' sorts before
    // '5'.
    return waiterLevel.compare(QStringLiteral("5")) > 0;
}

// ---- terminal login ---------------------------------------------------------------------

QString IdentifyWaiterEntry(const QString& entry) {
    const std::vector<WaiterRow> waiters = FindWaitersByEntry(entry);
    if (waiters.empty())
        return QStringLiteral("Tanımsız Kod ! Lütfen Yeniden Deneyiniz...");
    LoginContext& login = LoginContext::current();
    // When several waiters share the entry, the one with the lowest ID is used.
    const WaiterRow& waiter = waiters.front();
    // The switch refuses only a different waiter once one is already known; the first waiter of a
    // session is always accepted.
    if (OnlyOpeningWaiterContinues(HostInfo::current().computerName) &&
        !login.WaiterCode.isEmpty() && waiter.code != login.WaiterCode)
        return QStringLiteral("Yanlış Kod ! Lütfen Yeniden Deneyiniz...");
    login.WaiterCode = waiter.code;
    login.WaiterName = waiter.name;
    login.WaiterLevel = waiter.level;
    return {};
}

// ---- full login -------------------------------------------------------------------------

QString NormalizedLanguage(const QString& language) {
    const QString upper = language.trimmed().toUpper();
    if (upper.isEmpty() || upper == QLatin1String("TURKISH") || upper == QLatin1String("TR"))
        return QStringLiteral("tr");
    // Other codes come back trimmed but in their own case.
    return language.trimmed();
}

// ---- access tracking and status ---------------------------------------------------------

void TrackAccess(const QString& status) {
    TZelvoriDB* db = MainConnection();
    if (!db || !AccessTrackingOn())
        return;
    // A user code with no [USER] row gives USERID 0, and that row is still written.
    const int id = db->exec(QStringLiteral("SELECT USERID FROM [USER] WHERE KODU=?"),
                            {LoginContext::current().UserCode})
                       .value()
                       .toInt();
    const QDateTime now = Clock::currentDateTime();
    // TARIH holds midnight of today, and SAAT the full moment.
    const QVariant date = SqlDialect::bindDateTime(QDateTime(now.date(), QTime(0, 0)));
    const QVariant time = SqlDialect::bindDateTime(now);
    const int branch = db->eSUBEID.toInt();
    const StatementResult existing =
        db->exec(QStringLiteral("SELECT ERISIMID FROM ERISIM WHERE USERID=?"), {id});
    // If the lookup fails, nothing is written, so a duplicate row is not inserted by mistake.
    if (!existing.ok)
        return;
    // One row per user: later calls overwrite the date, time, branch and status.
    if (existing.hasRows())
        db->exec(QStringLiteral("UPDATE ERISIM SET TARIH=?,SAAT=?,SUBEID=?,STATU=? "
                                "WHERE USERID=?"),
                 {date, time, branch, status, id});
    else
        db->exec(QStringLiteral("INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) "
                                "VALUES (?,?,?,?,?)"),
                 {id, date, time, branch, status});
}

QString LoginStatusText() {
    const LoginContext& login = LoginContext::current();
    TFSDM* module = TFSDM::instance();
    const ConnectionSettings& settings = ConnectionSettings::current();
    QString branch = QStringLiteral(" All Branches ");
    if (module && !module->DB.eSUBEID.isEmpty())
        branch = QStringLiteral(" Branch : ") + BranchCode() + ' ';
    if (!login.BranchCodes.isEmpty())
        branch += QStringLiteral(" Branches : ") + login.BranchCodes;
    QString pid = QString::number(QCoreApplication::applicationPid());
    // On PostgreSQL the server's backend pid replaces this program's pid, which identifies the
    // session on the server.
    if (module && module->DB.dialect().isPostgres())
        pid = module->DB.exec(QStringLiteral("SELECT pg_backend_pid()")).value().toString();
    return LocalDateText(ProgramDate()) + QStringLiteral(" : ") + login.UserCode +
           QStringLiteral(" (") + QString::number(login.Level) + QStringLiteral(") Logged In ") +
           settings.DatabaseName + branch + ' ' + (module ? module->MainCurrencyName : QString()) +
           ' ' + login.Language + QStringLiteral(" <SQL srv:") + settings.ServerName +
           QStringLiteral(" pid:") + pid.trimmed() + '>';
}

void RefreshLoginStatus() {
    // Panel 1 is the login line; the rights checks use panel 0.
    ShowStatus(LoginStatusText(), 1);
}

} // namespace pos
