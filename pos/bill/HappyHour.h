#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace pos {

class TZelvoriDB;

// The digit a day has in HHOUR.GUNLER: Monday 1 .. Sunday 7, the count the price editor shows
// ("Pzt=1"), so the days a row shows are the days it applies on every engine.
int HappyHourDayDigit(const QDate& day);

// The happy-hour price of a product in a department at `now`: the first HHOUR row of the
// product and department whose days hold today's digit and whose start and end (both
// inclusive) enclose the time of day; with `forced`, every row applies whatever its days and
// times. HFIYAT wins, else HORAN percent of the list price, else the list price. `applied`
// tells whether a row was found.
double HappyHourPriceAt(TZelvoriDB* db, int productId, const QString& department, double listPrice,
                        const QDateTime& now, bool forced, bool* applied);

// The same for the logged-in department, the bill's forced happy hour and the clock.
double CurrentHappyHourPrice(int productId, double listPrice, bool* applied);

} // namespace pos
