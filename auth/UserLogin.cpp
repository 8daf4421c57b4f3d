/*
 * Carries out the back-office login against the USER table of the main database. start clears the
 * user part of LoginContext and returns the previous code. login then checks the code and
 * password, re-stores the password when CheckStoredPassword calls for it, and fills LoginContext,
 * the report folder names and the TFSDM connection fields. TrackAccess gets "P" at start and "A"
 * after a successful login. messageList is a static slot, empty until assigned, and is called only
 * when set and AskToShowUnreadMessages returns true.
 */
#include "auth/UserLogin.h"

#include "auth/AuthSettings.h"
#include "auth/MainConnection.h"

#include "core/AuditLog.h"
#include "core/ConnectionSettings.h"
#include "core/LoginContext.h"
#include "core/PasswordHash.h"
#include "core/Passwords.h"
#include "core/ProgramFolder.h"
#include "core/TFSDM.h"
#include "core/UserMessages.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include <cmath>

namespace pos {

namespace {

// Writes two rows. The first is the group row GENEL with YETKISI 7; the second is the user with
// the given code in group GENEL at level 7. The user's DIL is EN when the setup database has
// LANGSENTD rows; with none, or with no TFSDM instance, it is a null string.
void createFirstUser(const QString& code) {
    TFSDM* module = TFSDM::instance();
    const bool translated =
        module &&
        module->DBSetup.exec(QStringLiteral("SELECT COUNT(*) FROM LANGSENTD")).value().toInt() > 0;
    const QString group = QStringLiteral("GENEL");
    RunOnMain(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU) VALUES (?,?,?,?)"),
              {group, group, 7, 1});
    RunOnMain(
        QStringLiteral("INSERT INTO [USER] (KODU,ADI,GRUBU,YETKISI,YGRUBU,DIL) "
                       "VALUES (?,?,?,?,?,?)"),
        {code, QStringLiteral("Supervisor"), group, 7, 0,
         translated ? QVariant(QStringLiteral("EN")) : QVariant(QMetaType(QMetaType::QString))});
    ShowInfo(QStringLiteral("As the first User Code \"") + code + QStringLiteral("\" Added!"));
}

// A user without a password of its own (put back from the log) chooses one now; the stored
// hash, or nullopt when none was set (told).
std::optional<QString> renewPassword(const QString& code) {
    const std::optional<QString> typed =
        AskNewPassword(QStringLiteral("Yeni Şifre"),
                       QStringLiteral("Şifrenizin yenilenmesi gerekiyor. Yeni Şifrenizi Giriniz."));
    // With no typed password the login cannot go on, and the caller turns nullopt into
    // WrongPassword.
    if (!typed) {
        ShowError(QStringLiteral("Yeni şifre belirlenmeden giriş yapılamaz."));
        return std::nullopt;
    }
    const QString hash = HashPassword(*typed);
    // Only over the mark: two logins of the same user cannot both set it.
    const StatementResult r =
        RunOnMain(QStringLiteral("UPDATE [USER] SET SIFRESI=? WHERE KODU=? AND SIFRESI=?"),
                  {hash, code, PasswordRenewalMark()});
    // Any rowsAffected other than 1 ends the renewal, e.g. 0 when another login has already
    // replaced the mark. The database error is appended only when the statement itself failed.
    if (!r.ok || r.rowsAffected != 1) {
        ShowError(QStringLiteral("Yeni şifre kaydedilemedi; lütfen tekrar giriş yapınız.") +
                  (r.ok ? QString() : QStringLiteral("\n") + r.error));
        return std::nullopt;
    }
    return hash;
}

// Chooses the suffix of the three folder names. "tr" keeps the bare names; any other language,
// e.g. "EN", gives "_en", which makes RPR_en, FR3_en and FRF_en.
void useReportFolders(const QString& language) {
    TFSDM* module = TFSDM::instance();
    if (!module)
        return;
    const bool translated = language != QLatin1String("tr");
    QString suffix = translated ? '_' + language.toLower() : QString();
    // The language is typed or stored per user: the folders it names stay in the program folder.
    QString why;
    // Only the RPR name is checked against the program folder. When it does not resolve inside it,
    // the reason is reported and all three names fall back to the bare ones.
    if (translated && ProgramFolder::fileInside(QStringLiteral("RPR") + suffix, &why).isEmpty()) {
        HandleError(why);
        suffix.clear();
    }
    module->ReportFolder = QStringLiteral("RPR") + suffix;
    module->LayoutFolder = QStringLiteral("FR3") + suffix;
    module->FormFolder = QStringLiteral("FRF") + suffix;
    // Only suffixed folders are created here; the bare folders are not ensured.
    if (!suffix.isEmpty())
        for (const QString& folder :
             {module->ReportFolder, module->LayoutFolder, module->FormFolder})
            ProgramFolder::ensureFolder(folder);
}

} // namespace

// The previous code is read before the clearing, so the window can propose it.
QString UserLogin::start() {
    LoginContext& login = LoginContext::current();
    const QString previous = login.UserCode;
    TrackAccess(QStringLiteral("P"));
    login.Level = 0;
    login.UserCode.clear();
    login.UserGroup.clear();
    login.UserName.clear();
    login.UserPasswordHash.clear();
    return previous;
}

QString UserLogin::UserLanguage(const QString& userCode) {
    return RunOnMain(QStringLiteral("SELECT DIL FROM [USER] WHERE KODU=?"), {userCode})
        .value()
        .toString();
}

// With no TFSDM instance, or a failed query, the list is empty.
QStringList UserLogin::Languages() {
    QStringList codes;
    TFSDM* module = TFSDM::instance();
    if (!module)
        return codes;
    const StatementResult r =
        module->DBSetup.exec(QStringLiteral("SELECT LANGCODE FROM LANGCODE ORDER BY LANGCODE"));
    for (int i = 0; r.ok && i < r.rows.size(); ++i)
        codes << r.value(i, 0).toString();
    return codes;
}

UserLogin::Result UserLogin::login(const QString& userCode, const QString& password,
                                   const QString& language) {
    TFSDM* module = TFSDM::instance();
    // The blank check comes before any query, so a blank code never triggers the first-user
    // creation.
    if (userCode.trimmed().isEmpty()) {
        ShowError(QStringLiteral("Kullanıcı Kodunu Giriniz"));
        return Result::EmptyCode;
    }
    // The first user is created before the lookup, so on an empty table a login with the
    // FirstUserCode code can succeed in the same call. A failed count skips the creation.
    const StatementResult anyUser = RunOnMain(QStringLiteral("SELECT COUNT(*) FROM [USER]"));
    if (anyUser.ok && anyUser.value().toInt() == 0)
        createFirstUser(FirstUserCode());
    const StatementResult user = RunOnMain(
        QStringLiteral("SELECT KODU,ADI,SIFRESI,GRUBU,SKODU FROM [USER] WHERE KODU=?"), {userCode});
    if (!user.ok || !user.hasRows()) {
        ShowError(QStringLiteral("Wrong User Code !"));
        return Result::WrongCode;
    }
    QString stored = user.value(0, 2).toString();
    const PasswordMatch match = CheckStoredPassword(stored, password);
    if (match == PasswordMatch::No) {
        ShowError(QStringLiteral("Wrong User Password !"));
        return Result::WrongPassword;
    }
    const QString code = user.value(0, 0).toString();
    // A clear-text match is replaced by its hash. If that update fails, the login goes on with the
    // clear value still in stored.
    if (match == PasswordMatch::YesClear) {
        const QString hash = HashPassword(password);
        if (RunOnMain(QStringLiteral("UPDATE [USER] SET SIFRESI=? WHERE KODU=?"), {hash, code}).ok)
            stored = hash;
    }
    // Renew: when renewPassword returns nullopt, it has already shown its error, and the login
    // ends as WrongPassword.
    if (match == PasswordMatch::Renew) {
        const std::optional<QString> fresh = renewPassword(code);
        if (!fresh)
            return Result::WrongPassword;
        stored = *fresh;
    }
    LoginContext& login = LoginContext::current();
    // An empty language argument keeps the previous LoginContext language, which is normalized
    // again.
    login.Language = NormalizedLanguage(language.isEmpty() ? login.Language : language);
    useReportFolders(login.Language);
    login.UserCode = code;
    // A blank group makes the user its own group.
    const QString group = user.value(0, 3).toString().trimmed();
    login.UserGroup = group.isEmpty() ? code : group;
    login.UserPasswordHash = stored;
    // The level is read from the group's row, not the user's, so a user in GENEL gets GENEL's
    // YETKISI of 7, and a user with no group gets its own.
    login.Level =
        RunOnMain(QStringLiteral("SELECT YETKISI FROM [USER] WHERE KODU=?"), {login.UserGroup})
            .value()
            .toInt();
    login.BranchCodes = user.value(0, 4).toString();
    login.UserName = user.value(0, 1).toString();
    // The connection fields are set only when the module exists, and eSUBEID is cleared on every
    // login.
    if (module) {
        module->DB.eUserLang = login.Language;
        module->DB.eUserCode = LoginUserText(code);
        module->DB.eSUBEID.clear();
    }
    if (AskToShowUnreadMessages() && messageList())
        messageList()();
    TrackAccess(QStringLiteral("A"));
    RefreshLoginStatus();
    return Result::LoggedIn;
}

std::function<void()>& UserLogin::messageList() {
    static std::function<void()> list;
    return list;
}

} // namespace pos
