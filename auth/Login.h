#pragma once

#include "auth/CardIdentity.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pos {

struct DepartmentItem {
    QString code; // DEPART.KODU
    QString name; // DEPART.ADI
};

// True when `code` is one of the comma list's codes (blanks around codes ignored); an empty
// list allows every code. "1" is not in "10,12".
bool CodeInList(const QString& code, const QString& list);

// The terminal login: a waiter's card or password and a department (outlet).
class TerminalLogin {
public:
    // On show: the department and waiter are cleared, the waiter group is "0".
    void start();

    // The departments this workstation works with, as a comma list, and its automatic one.
    static QString StationDepartments();
    static QString StationAutoDepartment();

    struct CardCheck {
        bool accepted = false;
        QString message;                         // for the message line
        std::vector<DepartmentItem> departments; // the waiter's and the station's
        QString autoDepartment;                  // put into the department field, or empty
    };
    // The card or password entry (already cleaned of the station's characters): the waiter and
    // the departments it may choose here.
    CardCheck checkCard(const QString& entry);

    enum class Result { LoggedIn, WrongCard, WrongDepartment };
    struct Outcome {
        Result result = Result::WrongCard;
        QString message;
        bool happyHour = false; // the department's happy-hour switch
        bool mainMenu = false;  // WaiterLevel compares above "5" as text
    };
    // "&Tamam" with both fields: fills LoginContext and the connection's user text.
    Outcome finish(const QString& entry, const QString& departmentCode);

    // Main-window hooks: on show (the happy-hour label is hidden), and after a login (reset the
    // bill state, show the department, attach the menu, refresh the POS screens).
    static std::function<void()>& onStart();
    static std::function<void(const Outcome&)>& afterLogin();
};

// What the "Yetki Kontrol" window checks: the entry must be a waiter's card; while
// "Masaya Sadece Açan Garson Devam Edebilsin" is on, the waiter already identified. On success
// the waiter code, name and level are taken from the card. Empty message: accepted.
QString IdentifyWaiterEntry(const QString& entry);

// "SEF", "7", "10": compared as text, so "10" gives no main menu.
bool WaiterGetsMainMenu(const QString& waiterLevel);

// The full login of the back office.
class UserLogin {
public:
    // On show: TrackAccess("P"), level 0, the user part of LoginContext cleared; the previous
    // user code to propose.
    QString start();
    // The user's DIL, proposed when the user field is left.
    static QString UserLanguage(const QString& userCode);
    // The languages of the setup database.
    static QStringList Languages();

    enum class Result { LoggedIn, EmptyCode, WrongCode, WrongPassword };
    // OK: creates the first group and user of an empty USER table, checks the code and
    // password (a stored clear password is accepted once and replaced by its hash; a user
    // marked for a new password sets one, typed twice, before going on) and fills
    // LoginContext. The error messages are shown here.
    Result login(const QString& userCode, const QString& password, const QString& language);
    // The code the first user gets, from the settings.
    static QString FirstUserCode();
    // Opens the user's message list (a generic screen) when asked at login; installed by it.
    static std::function<void()>& messageList();
};

// "tr" for empty, "TURKISH" and "TR"; the code otherwise.
QString NormalizedLanguage(const QString& language);

// Stored password check of USER.SIFRESI: a hash, or an old clear value compared exactly;
// Renew for a user who must choose a new password first (whatever was typed).
enum class PasswordMatch { No, Yes, YesClear, Renew };
PasswordMatch CheckStoredPassword(const QString& stored, const QString& entry);

// ERISIM: one row per user with the last status ("P" at the login window, "A" after login).
void TrackAccess(const QString& status);
// The login line in status panel 1.
QString LoginStatusText();
void RefreshLoginStatus();

} // namespace pos
