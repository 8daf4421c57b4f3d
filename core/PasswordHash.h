#pragma once

#include <QString>

namespace pos {

// Passwords of users are stored as "pbkdf2-sha256$iterations$salt$hash" (base64 parts).
QString HashPassword(const QString& password);
// True when the password matches a stored value; a NULL or empty stored value matches anything
// (a user without a password).
bool VerifyPassword(const QString& stored, const QString& password);

} // namespace pos
