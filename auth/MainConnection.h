#pragma once

#include "core/TZelvoriDB.h"

#include <QString>
#include <QVariantList>

namespace pos {

// The logins' statements run on the program's main connection; before it exists they fail
// quietly (the login windows tell the user what they could not do).
TZelvoriDB* MainConnection();
StatementResult RunOnMain(const QString& sql, const QVariantList& params = {});

// The connection's user text of a login: the user and this machine while the database log is
// on, else empty.
QString LoginUserText(const QString& userCode);

} // namespace pos
