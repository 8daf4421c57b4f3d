#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace pos {

// Told of every read of a setting, Database.Ini included, before the value is looked up: the
// tests check each read against the catalogue of settings.
using SettingReadHook = std::function<void(const QString& section, const QString& key,
                                           const QString& fallback, bool databaseIni)>;
SettingReadHook& SettingReadObserver();

// Settings in CONFIG, created with their default on first read and cached.
QString ReadParam(const QString& section, const QString& key, const QString& fallback);
QString ReadParamOf(const QString& section, const QString& key, const QString& fallback,
                    const QString& programKey);
void WriteParam(const QString& section, const QString& key, const QString& value);
// A switch among the settings: on when its value is "1" (blanks around it ignored).
bool ParamOn(const QString& section, const QString& key,
             const QString& fallback = QStringLiteral("0"));
void WriteParamOf(const QString& section, const QString& key, const QString& value,
                  const QString& programKey);
// Settings of this workstation: the section carries the computer name and "-".
QString ReadStationParam(const QString& section, const QString& key, const QString& fallback);
void WriteStationParam(const QString& section, const QString& key, const QString& value);
QString StationSection(const QString& section);
// The same section of a named workstation.
QString StationSection(const QString& station, const QString& section);

// The business date, shared through PTARIH (or the system date when it does not follow the
// night report).
QDate ProgramDate();
// Moves the business date: Date.Ini, Database.Ini, PTARIH, Hotel.ini, then the settings are
// read again. False when PTARIH could not be written (reported).
bool SetProgramDate(const QDate& date);

} // namespace pos
