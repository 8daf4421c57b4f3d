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
    QString WaiterLevel; // GARSON.GYETKI, compared as text ("SEF", "7")
    bool SecurityOn = false;
    // The user's stored SIFRESI (a hash, never the password), to re-validate the user after a
    // database change.
    QString UserPasswordHash;

    static LoginContext& current();
    static void reset();
};

} // namespace pos
