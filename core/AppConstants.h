#pragma once

#include <QString>

namespace pos {

// Process-wide constants, fixed before any window exists.
namespace app {
inline const QString kFileSection =
    QStringLiteral("Hotel"); // Database.Ini section of the file name
inline const QString kTemplateDatabase = QStringLiteral("ZELVORI_TEMPLATE.db");
inline const QString kProgramKey = QStringLiteral("LUMA"); // CONFIG.PROGNAME
inline const QString kVersion = QStringLiteral("Pelko 2.0");
inline const QString kTitle = QStringLiteral("Zelvori POS Sistemi");
inline const QString kSetupDatabase = QStringLiteral("MIRADSETUP");
inline const QString kDemoDatabase = QStringLiteral("MIRADDEMO");
inline const QString kDefaultDatabaseFile = QStringLiteral("DB/ZELVORI.db");
} // namespace app

} // namespace pos
