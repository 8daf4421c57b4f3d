#pragma once

#include <QString>

namespace pos {

// Passwords of users are stored as "pbkdf2-sha256$iterations$salt$hash" (base64 parts).
QString HashPassword(const QString& password);
// True when the password matches a stored hash; anything that is no hash (an empty value
// included) matches nothing.
bool VerifyPassword(const QString& stored, const QString& password);
// True when the stored value is one of our hashes (older installations hold clear texts).
bool IsPasswordHash(const QString& stored);

// The stored value of a user who must choose a new password at the next login (a user put back
// from the log, whose password is never kept there): it matches no password.
QString PasswordRenewalMark();

} // namespace pos
