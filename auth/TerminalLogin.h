#pragma once

#include "auth/Login.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pos {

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

} // namespace pos
