#include "auth/Login.h"

#include "core/AuditLog.h"
#include "core/ConnectionSettings.h"
#include "core/FSDM.h"
#include "core/LocalDates.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/ProgramFolder.h"
#include "core/UserMessages.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "ui/Passwords.h"

#include <QCoreApplication>
#include <cmath>

namespace pos {

namespace {

const QString kWrongCard = QStringLiteral("Kart Onaylanmadı...");
const QString kPasswordHashPrefix = QStringLiteral("pbkdf2-sha256$");

TZelvoriDB* mainDb() {
    return TFSDM::instance() ? &TFSDM::instance()->DB : nullptr;
}

StatementResult runOnMain(const QString& sql, const QVariantList& params = {}) {
    TZelvoriDB* db = mainDb();
    if (!db) {
        StatementResult none;
        none.ok = false;
        return none;
    }
    return db->exec(sql, params);
}

std::vector<DepartmentItem> allowedDepartments(const WaiterRow& waiter) {
    const QString station = TerminalLogin::StationDepartments();
    const StatementResult r =
        runOnMain(QStringLiteral("SELECT KODU,ADI FROM DEPART ORDER BY KODU"));
    std::vector<DepartmentItem> items;
    for (int i = 0; r.ok && i < r.rows.size(); ++i) {
        const QString code = r.value(i, 0).toString();
        if (CodeInList(code, waiter.departments) && CodeInList(code, station))
            items.push_back({code, r.value(i, 1).toString()});
    }
    return items;
}

const DepartmentItem* findDepartment(const std::vector<DepartmentItem>& items,
                                     const QString& code) {
    for (const DepartmentItem& item : items)
        if (item.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

QString userText(const QString& userCode) {
    return ParamOn(QStringLiteral("Log"), QStringLiteral("Database LogTut Aktif"), "1")
               ? userCode + QStringLiteral(" (") + HostInfo::current().hostName + ')'
               : QString();
}

void createFirstUser(const QString& code) {
    TFSDM* module = TFSDM::instance();
    const bool translated =
        module &&
        module->DBSetup.exec(QStringLiteral("SELECT COUNT(*) FROM LANGSENTD")).value().toInt() > 0;
    const QString group = QStringLiteral("GENEL");
    runOnMain(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU) VALUES (?,?,?,?)"),
              {group, group, 7, 1});
    runOnMain(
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
    if (!typed) {
        ShowError(QStringLiteral("Yeni şifre belirlenmeden giriş yapılamaz."));
        return std::nullopt;
    }
    const QString hash = HashPassword(*typed);
    // Only over the mark: two logins of the same user cannot both set it.
    const StatementResult r =
        runOnMain(QStringLiteral("UPDATE [USER] SET SIFRESI=? WHERE KODU=? AND SIFRESI=?"),
                  {hash, code, PasswordRenewalMark()});
    if (!r.ok || r.rowsAffected != 1) {
        ShowError(QStringLiteral("Yeni şifre kaydedilemedi; lütfen tekrar giriş yapınız.") +
                  (r.ok ? QString() : QStringLiteral("\n") + r.error));
        return std::nullopt;
    }
    return hash;
}

void useReportFolders(const QString& language) {
    TFSDM* module = TFSDM::instance();
    if (!module)
        return;
    const bool translated = language != QLatin1String("tr");
    QString suffix = translated ? '_' + language.toLower() : QString();
    // The language is typed or stored per user: the folders it names stay in the program folder.
    QString why;
    if (translated && ProgramFolder::fileInside(QStringLiteral("RPR") + suffix, &why).isEmpty()) {
        HandleError(why);
        suffix.clear();
    }
    module->ReportFolder = QStringLiteral("RPR") + suffix;
    module->LayoutFolder = QStringLiteral("FR3") + suffix;
    module->FormFolder = QStringLiteral("FRF") + suffix;
    if (!suffix.isEmpty())
        for (const QString& folder :
             {module->ReportFolder, module->LayoutFolder, module->FormFolder})
            ProgramFolder::ensureFolder(folder);
}

} // namespace

bool CodeInList(const QString& code, const QString& list) {
    if (list.trimmed().isEmpty())
        return true;
    const QString wanted = code.trimmed();
    for (const QString& part : list.split(',', Qt::SkipEmptyParts))
        if (part.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool WaiterGetsMainMenu(const QString& waiterLevel) {
    return waiterLevel.compare(QStringLiteral("5")) > 0;
}

// ---- terminal login ---------------------------------------------------------------------

void TerminalLogin::start() {
    LoginContext& login = LoginContext::current();
    login.DepartmentCode.clear();
    login.WaiterCode.clear();
    login.WaiterGroupId = 0;
    if (onStart())
        onStart()();
}

std::function<void()>& TerminalLogin::onStart() {
    static std::function<void()> hook;
    return hook;
}

QString TerminalLogin::StationDepartments() {
    const StatementResult r = runOnMain(
        QStringLiteral("SELECT KODU FROM DEPART WHERE TUR='B' AND ISLEMTURU>0 ORDER BY KODU"));
    QStringList codes;
    for (int i = 0; r.ok && i < r.rows.size(); ++i)
        codes << r.value(i, 0).toString();
    return ReadParam(HostInfo::current().computerName,
                     QStringLiteral("POS un Calısabildigi Departmanlar"), codes.join(','));
}

QString TerminalLogin::StationAutoDepartment() {
    const QString first = StationDepartments().section(',', 0, 0).trimmed();
    return ReadParam(HostInfo::current().computerName,
                     QStringLiteral("POS un Otomatik Acilan Departman Kodu"), first);
}

TerminalLogin::CardCheck TerminalLogin::checkCard(const QString& entry) {
    CardCheck check;
    EnsureDefaultWaiter();
    const std::vector<WaiterRow> waiters = FindWaitersByEntry(entry);
    if (waiters.empty()) {
        check.message = kWrongCard;
        return check;
    }
    check.accepted = true;
    check.departments = allowedDepartments(waiters.front());
    const QString automatic = StationAutoDepartment();
    if (findDepartment(check.departments, automatic))
        check.autoDepartment = automatic;
    check.message = QStringLiteral("Kartınız Onaylandı. Departman Seçiniz....");
    return check;
}

TerminalLogin::Outcome TerminalLogin::finish(const QString& entry, const QString& departmentCode) {
    Outcome outcome;
    EnsureDefaultWaiter(); // the department may have been typed before any card check
    const std::vector<WaiterRow> waiters = FindWaitersByEntry(entry);
    if (waiters.empty()) {
        outcome.message = kWrongCard;
        return outcome;
    }
    const WaiterRow& waiter = waiters.front();
    const std::vector<DepartmentItem> departments = allowedDepartments(waiter);
    const DepartmentItem* department = findDepartment(departments, departmentCode);
    if (!department) {
        outcome.result = Result::WrongDepartment;
        outcome.message = QStringLiteral("Bu terminalde geçersiz departman...");
        return outcome;
    }
    outcome.result = Result::LoggedIn;
    outcome.happyHour =
        ReadParam(QStringLiteral("Urun"),
                  department->code + QStringLiteral(" Nolu Departmanda Happy Hour Uygula"), "0")
            .toInt() != 0;
    LoginContext& login = LoginContext::current();
    login.DepartmentCode = department->code;
    login.DepartmentName = department->name;
    login.WaiterCode = waiter.code;
    login.WaiterGroupId = waiter.groupId;
    login.UserCode = waiter.name;
    login.UserGroup = waiter.name;
    login.WaiterName = waiter.name;
    login.WaiterLevel = waiter.level;
    const StatementResult level =
        runOnMain(QStringLiteral("SELECT YETKISI FROM [USER] WHERE KODU=?"), {waiter.code});
    const int found = int(std::lround(level.ok ? level.value().toDouble() : 0.0));
    login.Level = found == 0 ? 7 : found;
    outcome.mainMenu = WaiterGetsMainMenu(login.WaiterLevel);
    if (TZelvoriDB* db = mainDb())
        db->eUserCode = userText(login.UserCode);
    if (afterLogin())
        afterLogin()(outcome);
    return outcome;
}

std::function<void(const TerminalLogin::Outcome&)>& TerminalLogin::afterLogin() {
    static std::function<void(const Outcome&)> hook;
    return hook;
}

QString IdentifyWaiterEntry(const QString& entry) {
    const std::vector<WaiterRow> waiters = FindWaitersByEntry(entry);
    if (waiters.empty())
        return QStringLiteral("Tanımsız Kod ! Lütfen Yeniden Deneyiniz...");
    LoginContext& login = LoginContext::current();
    const WaiterRow& waiter = waiters.front();
    if (ReadStationParam(QStringLiteral("Garson"),
                         QStringLiteral("Masaya Sadece Açan Garson Devam Edebilsin"), "0") == "1" &&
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
    return language.trimmed();
}

PasswordMatch CheckStoredPassword(const QString& stored, const QString& entry) {
    if (stored == PasswordRenewalMark())
        return PasswordMatch::Renew;
    if (stored.startsWith(kPasswordHashPrefix))
        return VerifyPassword(stored, entry) ? PasswordMatch::Yes : PasswordMatch::No;
    if (stored.isEmpty())
        return entry.isEmpty() ? PasswordMatch::Yes : PasswordMatch::No;
    // A database from before the hashes: exactly the stored text, trailing blanks included.
    return stored == entry ? PasswordMatch::YesClear : PasswordMatch::No;
}

QString UserLogin::FirstUserCode() {
    return ReadParam(QStringLiteral("Yetkilendirme"), QStringLiteral("İlk Kullanıcı Kodu"), "S");
}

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
    return runOnMain(QStringLiteral("SELECT DIL FROM [USER] WHERE KODU=?"), {userCode})
        .value()
        .toString();
}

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
    if (userCode.trimmed().isEmpty()) {
        ShowError(QStringLiteral("Kullanıcı Kodunu Giriniz"));
        return Result::EmptyCode;
    }
    const StatementResult anyUser = runOnMain(QStringLiteral("SELECT COUNT(*) FROM [USER]"));
    if (anyUser.ok && anyUser.value().toInt() == 0)
        createFirstUser(FirstUserCode());
    const StatementResult user = runOnMain(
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
    if (match == PasswordMatch::YesClear) {
        const QString hash = HashPassword(password);
        if (runOnMain(QStringLiteral("UPDATE [USER] SET SIFRESI=? WHERE KODU=?"), {hash, code}).ok)
            stored = hash;
    }
    if (match == PasswordMatch::Renew) {
        const std::optional<QString> fresh = renewPassword(code);
        if (!fresh)
            return Result::WrongPassword;
        stored = *fresh;
    }
    LoginContext& login = LoginContext::current();
    login.Language = NormalizedLanguage(language.isEmpty() ? login.Language : language);
    useReportFolders(login.Language);
    login.UserCode = code;
    const QString group = user.value(0, 3).toString().trimmed();
    login.UserGroup = group.isEmpty() ? code : group;
    login.UserPasswordHash = stored;
    login.Level =
        runOnMain(QStringLiteral("SELECT YETKISI FROM [USER] WHERE KODU=?"), {login.UserGroup})
            .value()
            .toInt();
    login.BranchCodes = user.value(0, 4).toString();
    login.UserName = user.value(0, 1).toString();
    if (module) {
        module->DB.eUserLang = login.Language;
        module->DB.eUserCode = userText(code);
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

// ---- access tracking and status ---------------------------------------------------------

void TrackAccess(const QString& status) {
    TZelvoriDB* db = mainDb();
    if (!db || !ParamOn(QStringLiteral("Sistem"), QStringLiteral("Erisimleri izle"), "1"))
        return;
    const int id = db->exec(QStringLiteral("SELECT USERID FROM [USER] WHERE KODU=?"),
                            {LoginContext::current().UserCode})
                       .value()
                       .toInt();
    const QDateTime now = Clock::currentDateTime();
    const QVariant date = SqlDialect::bindDateTime(QDateTime(now.date(), QTime(0, 0)));
    const QVariant time = SqlDialect::bindDateTime(now);
    const int branch = db->eSUBEID.toInt();
    const StatementResult existing =
        db->exec(QStringLiteral("SELECT ERISIMID FROM ERISIM WHERE USERID=?"), {id});
    if (!existing.ok)
        return;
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
        branch = QStringLiteral(" Branch : ") +
                 ReadParam(QStringLiteral("Sube"), QStringLiteral("Sube Kodu"), "01") + ' ';
    if (!login.BranchCodes.isEmpty())
        branch += QStringLiteral(" Branches : ") + login.BranchCodes;
    QString pid = QString::number(QCoreApplication::applicationPid());
    if (module && module->DB.dialect().isPostgres())
        pid = module->DB.exec(QStringLiteral("SELECT pg_backend_pid()")).value().toString();
    return LocalDateText(ProgramDate()) + QStringLiteral(" : ") + login.UserCode +
           QStringLiteral(" (") + QString::number(login.Level) + QStringLiteral(") Logged In ") +
           settings.DatabaseName + branch + ' ' + (module ? module->MainCurrencyName : QString()) +
           ' ' + login.Language + QStringLiteral(" <SQL srv:") + settings.ServerName +
           QStringLiteral(" pid:") + pid.trimmed() + '>';
}

void RefreshLoginStatus() {
    ShowStatus(LoginStatusText(), 1);
}

} // namespace pos
