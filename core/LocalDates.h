#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace pos {

// The installation's short date and time forms (Turkish: 31.12.2026, 23:59:59), used where
// dates are written as text for people: INI files, action files, audit rows.
QString LocalDateText(const QDate& date);
QString LocalTimeText(const QTime& time);
QString LocalDateTimeText(const QDateTime& dateTime);
QDate ParseLocalDate(const QString& text);
// Days since 30 December 1899, the serial day numbers stored in Date.Ini.
double DateToSerial(const QDate& date);
QDate SerialToDate(double serial);

} // namespace pos
