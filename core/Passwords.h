#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace pos {

// The password of one operation ("Sistem"/operation in CONFIG). True when the right password
// was typed. A password not yet set is set on the spot by a user allowed to
// (MaySetPasswords), never skipped.
bool AskOperationPassword(const QString& operation);
// The system password ("Sistem"/"Sistem Şifresi"), with the same rules.
bool AskSystemPassword();

// Who may set a missing operation or system password; the rights module may replace it
// (default: the logged-in user has level 7).
std::function<bool()>& MaySetPasswords();

// True when the stored value is one of our hashes (older installations hold clear texts).
bool IsPasswordHash(const QString& stored);

// A new password typed twice under `caption`, the first time with `prompt`. Nullopt when the
// user cancelled, left it empty or typed two different ones (each told).
std::optional<QString> AskNewPassword(const QString& caption, const QString& prompt);

} // namespace pos
