#pragma once

#include <QString>

namespace pos {

// The demo restaurant's rows in a new SQLite database. Each subsystem adds its part here.
bool FillDemoData(const QString& databaseFile, QString* error);

} // namespace pos
