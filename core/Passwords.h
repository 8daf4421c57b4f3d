#pragma once

#include "core/SettingKeys.h"

#include <QString>
#include <functional>
#include <optional>

namespace pos {

// The password of one operation ("Sistem"/operation in CONFIG). True when the right password
// was typed. A password not yet set is set on the spot by a user allowed to
// (MaySetPasswords), never skipped.
bool AskOperationPassword(const QString& operation);
bool AskOperationPassword(const Setting& operation);
// The system password ("Sistem"/"Sistem Şifresi"), with the same rules.
bool AskSystemPassword();
// One password box under the operation's caption that the system password opens, and so does
// the operation's own password ("Sistem"/operation). With neither set yet, as AskSystemPassword.
bool AskSystemOrOperationPassword(const QString& operation);

// Who may set a missing operation or system password; the rights module may replace it
// (default: the logged-in user has level 7).
std::function<bool()>& MaySetPasswords();

// The one rule for passwords and codes kept in the settings: the stored value is a hash; a
// clear value (an older installation, or a default) is replaced by its hash at its first use;
// an unset password and an empty entry never match. `defaultValue` is the setting's default.
bool SettingPasswordMatches(const QString& section, const QString& key, const QString& entry,
                            const QString& defaultValue = QString());
bool SettingPasswordMatches(const Setting& s, const QString& entry);
// Stores a password or code of the settings as its hash (an empty one: none set).
void StoreSettingPassword(const QString& section, const QString& key, const QString& password);
void StoreSettingPassword(const Setting& s, const QString& password);
// The system password set anew.
void StoreSystemPassword(const QString& password);
// True when the setting holds a password or code (after the same first-use hashing).
bool SettingPasswordIsSet(const QString& section, const QString& key,
                          const QString& defaultValue = QString());
bool SettingPasswordIsSet(const Setting& s);

// The password of a user (USER.SIFRESI): a hash; an older clear value compared exactly,
// trailing blanks included (YesClear: the caller stores its hash); an empty stored password
// lets only an empty entry in; Renew for a user who must choose a new password first,
// whatever was typed.
enum class PasswordMatch { No, Yes, YesClear, Renew };
PasswordMatch CheckStoredPassword(const QString& stored, const QString& entry);

// A new password typed twice under `caption`, the first time with `prompt`. Nullopt when the
// user cancelled, left it empty or typed two different ones (each told).
std::optional<QString> AskNewPassword(const QString& caption, const QString& prompt);

} // namespace pos
