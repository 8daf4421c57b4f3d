#pragma once

#include "core/Version.h"

#include <QString>

namespace pos {

// Process-wide constants, fixed before any window exists.
namespace app {
inline const QString kFileSection =
    QStringLiteral("Hotel"); // Database.Ini section of the file name
inline const QString kTemplateDatabase = QStringLiteral("ZELVORI_TEMPLATE.db");
inline const QString kProgramKey = QStringLiteral("LUMA"); // CONFIG.PROGNAME
inline const QString kVersion = QStringLiteral("Pelko ") + QLatin1String(kProjectVersion);
inline const QString kTitle = QStringLiteral("Zelvori POS Sistemi");
inline const QString kMainWindowTitle = QStringLiteral("Pelko POS 0409");
inline const QString kSetupDatabase = QStringLiteral("MIRADSETUP");
inline const QString kDemoDatabase = QStringLiteral("MIRADDEMO");
inline const QString kDefaultDatabaseFile = QStringLiteral("DB/ZELVORI.db");
} // namespace app

} // namespace pos
