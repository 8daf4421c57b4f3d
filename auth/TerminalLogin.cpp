/*
 * Runs the terminal login against the main database. It finds a waiter by card or password entry,
 * and a department allowed both to that waiter and to this workstation. checkCard only reads and
 * reports what the window should offer. finish repeats the waiter lookup, picks the department and
 * writes both into LoginContext. The two hooks are static function slots that stay empty until
 * assigned, and each is called only when set.
 */
#include "auth/TerminalLogin.h"

#include "auth/AuthSettings.h"
#include "auth/MainConnection.h"

#include "core/ConnectionSettings.h"
#include "core/LoginContext.h"
#include "core/PasswordHash.h"
#include "core/UserMessages.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include <cmath>

namespace pos {

namespace {

const QString kWrongCard = QStringLiteral("Kart Onaylanmadı...");

// A department is offered only when its code is in both the waiter's list and the station's list,
// in the KODU order of the query. A failed query gives an empty vector.
std::vector<DepartmentItem> allowedDepartments(const WaiterRow& waiter) {
    const QString station = TerminalLogin::StationDepartments();
    const StatementResult r =
        RunOnMain(QStringLiteral("SELECT KODU,ADI FROM DEPART ORDER BY KODU"));
    std::vector<DepartmentItem> items;
    for (int i = 0; r.ok && i < r.rows.size(); ++i) {
        const QString code = r.value(i, 0).toString();
        if (CodeInList(code, waiter.departments) && CodeInList(code, station))
            items.push_back({code, r.value(i, 1).toString()});
    }
    return items;
}

// Compares case-insensitively against the trimmed code, so " 05" matches "05". The returned
// pointer points into items and is valid only while that vector lives.
const DepartmentItem* findDepartment(const std::vector<DepartmentItem>& items,
                                     const QString& code) {
    for (const DepartmentItem& item : items)
        if (item.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

} // namespace

// Clears the terminal part of LoginContext, so run sees no waiter or department unless a later
// finish succeeds.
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

// Collects the codes of type B departments with ISLEMTURU above zero, joined with commas, e.g.
// "01,05". That list is passed with the computer name to StationDepartmentList.
QString TerminalLogin::StationDepartments() {
    const StatementResult r = RunOnMain(
        QStringLiteral("SELECT KODU FROM DEPART WHERE TUR='B' AND ISLEMTURU>0 ORDER BY KODU"));
    QStringList codes;
    for (int i = 0; r.ok && i < r.rows.size(); ++i)
        codes << r.value(i, 0).toString();
    return StationDepartmentList(HostInfo::current().computerName, codes.join(','));
}

QString TerminalLogin::StationAutoDepartment() {
    // The first code of the station list, e.g. "01" from "01,05", is passed with the computer name
    // to StationAutoDepartmentCode.
    const QString first = StationDepartments().section(',', 0, 0).trimmed();
    return StationAutoDepartmentCode(HostInfo::current().computerName, first);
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
    // When several waiter rows match the entry, only the first is used.
    check.departments = allowedDepartments(waiters.front());
    const QString automatic = StationAutoDepartment();
    // The automatic department is set only when it is among the allowed ones, so the window never
    // logs in automatically to a department the waiter could not choose.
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
    // An unknown code, or one allowed to the waiter but not to this station, ends the call with
    // WrongDepartment, and LoginContext is left as it was.
    const DepartmentItem* department = findDepartment(departments, departmentCode);
    if (!department) {
        outcome.result = Result::WrongDepartment;
        outcome.message = QStringLiteral("Bu terminalde geçersiz departman...");
        return outcome;
    }
    outcome.result = Result::LoggedIn;
    outcome.happyHour = DepartmentHappyHourOn(department->code);
    LoginContext& login = LoginContext::current();
    login.DepartmentCode = department->code;
    login.DepartmentName = department->name;
    login.WaiterCode = waiter.code;
    login.WaiterGroupId = waiter.groupId;
    // UserCode, UserGroup and WaiterName all take the waiter's name.
    login.UserCode = waiter.name;
    login.UserGroup = waiter.name;
    login.WaiterName = waiter.name;
    login.WaiterLevel = waiter.level;
    // The level comes from the USER row with the waiter's code. A failed query or a stored 0 gives
    // 7, and a stored 3.6 rounds to 4.
    const StatementResult level =
        RunOnMain(QStringLiteral("SELECT YETKISI FROM [USER] WHERE KODU=?"), {waiter.code});
    const int found = int(std::lround(level.ok ? level.value().toDouble() : 0.0));
    login.Level = found == 0 ? 7 : found;
    outcome.mainMenu = WaiterGetsMainMenu(login.WaiterLevel);
    // The connection's user text is set only when a main connection exists.
    if (TZelvoriDB* db = MainConnection())
        db->eUserCode = LoginUserText(login.UserCode);
    // The hook runs after LoginContext is fully filled, so it sees the complete login.
    if (afterLogin())
        afterLogin()(outcome);
    return outcome;
}

std::function<void(const TerminalLogin::Outcome&)>& TerminalLogin::afterLogin() {
    static std::function<void(const Outcome&)> hook;
    return hook;
}

} // namespace pos
