/*
 * Formats dates and times as the installation's day-first text, parses such text back, and
 * converts dates to and from whole-day serial numbers counted from the epoch below.
 */
#include "core/LocalDates.h"

namespace pos {
namespace {
const QDate kSerialEpoch(1899, 12, 30);
}

QString LocalDateText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString LocalTimeText(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString LocalDateTimeText(const QDateTime& dateTime) {
    return LocalDateText(dateTime.date()) + ' ' + LocalTimeText(dateTime.time());
}

QDate ParseLocalDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd/MM/yyyy"}) {
        // Only the first ten characters are tried, so "31.12.2026 23:59" parses by its date part.
        // The last, loose attempt takes the whole text.
        const QDate d = QDate::fromString(t.left(10), QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return QDate::fromString(t, QStringLiteral("d.M.yyyy"));
}

double DateToSerial(const QDate& date) {
    return double(kSerialEpoch.daysTo(date));
}

QDate SerialToDate(double serial) {
    // The serial is truncated toward zero: 2.75 gives day 2, 1 January 1900.
    return kSerialEpoch.addDays(qint64(serial));
}

} // namespace pos
