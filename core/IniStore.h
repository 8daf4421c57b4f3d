#pragma once

#include <QString>

namespace pos {

// Settings kept in INI files of the program folder. Values read from files other than
// Database.Ini and the "DATA..." files are remembered in the parameter cache.
QString ReadIni(const QString& base, QString section, QString key, const QString& fallback);
void WriteIni(const QString& base, QString section, QString key, const QString& value);
// Database.Ini: never served from the cache, so edits by hand count at the next connect; the
// file is created readable by its owner only (it holds the database password).
QString ReadDbIni(const QString& section, const QString& key, const QString& fallback);
void WriteDbIni(const QString& section, const QString& key, const QString& value);
// Tnm/<base>.Tnm, not cached.
QString ReadTnmIni(const QString& base, QString section, QString key, const QString& fallback);

// Appends a dated line to Actions/<file> (INI section "Liste"); errors are ignored.
void WriteActionFile(const QString& fileName, const QString& text);

} // namespace pos
