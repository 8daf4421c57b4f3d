#pragma once

#include "auth/Login.h"
#include "auth/TerminalLogin.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pos {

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
    // Opens the user's message list (a generic screen) when asked at login; installed by it.
    static std::function<void()>& messageList();
};

} // namespace pos
