#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace pos {

// The rate of a currency on a day in one of the daily rate table's columns (KUR1..KUR4). An
// empty column means KUR3; a name that is not a KUR column means the installation's standard
// column; a column the table does not have is refused. Never 0: a missing, zero or failed
// rate, an empty currency code and a refused column all give 1.
double RateOfDay(const QString& currencyCode, const QString& rateColumn, const QDate& date);
// The same rate as stored: nullopt when the day has none (missing, zero, failed or a refused
// column), so that money is never booked at a rate of 1 by mistake.
std::optional<double> StoredRateOfDay(const QString& currencyCode, const QString& rateColumn,
                                      const QDate& date);

} // namespace pos
