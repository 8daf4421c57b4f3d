#pragma once

#include <QString>

namespace pos {

// The process-wide login state: the back-office user, and at the terminal the department and
// waiter. Filled by the login windows; each test starts it fresh with reset().
struct LoginContext {
    QString UserCode;
    QString UserGroup;
    QString UserName;
    int Level = 0; // 0 to 7
    QString Language = QStringLiteral("tr");
    QString BranchCodes; // ",A,B," or empty
    QString DepartmentCode;
    QString DepartmentName;
    QString WaiterCode;
    QString WaiterName;
    int WaiterGroupId = 0;
    int WaiterLevel = 0;
    bool SecurityOn = false;
    // Kept in memory only, to re-validate the user after a database change; never written.
    QString Password;

    static LoginContext& current();
    static void reset();
};

} // namespace pos
