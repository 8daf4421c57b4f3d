/*
 * Prices a product at its happy-hour price. It reads the HHOUR rows for the product and department
 * in id order and takes the first row whose weekday digits and time window match the moment; when
 * forced, it takes the first row whatever its days and times. CurrentHappyHourPrice fills in the
 * department, the clock and the forced flag from the login and POS state.
 */
#include "pos/bill/HappyHour.h"

#include "core/LoginContext.h"
#include "core/SqlDialect.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "platform/Clock.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"

namespace pos {

int HappyHourDayDigit(const QDate& day) {
    return day.dayOfWeek(); // Qt counts Monday as 1
}

namespace {

bool inWindow(const QVariant& start, const QVariant& end, const QTime& now) {
    if (start.isNull() || end.isNull())
        return false;
    // Only the time of day of each stored value counts, so the date part stored with it does not
    // matter.
    const QTime from = SqlDialect::toDateTime(start).time();
    const QTime to = SqlDialect::toDateTime(end).time();
    if (!from.isValid() || !to.isValid())
        return false;
    // Whole seconds: the end second itself still belongs to the happy hour.
    const QTime t(now.hour(), now.minute(), now.second());
    // Example: for a window of 14:00:00 to 16:00:00, a time of 16:00:00.700 truncates to 16:00:00
    // and matches.
    return t >= from && t <= to;
}

} // namespace

double HappyHourPriceAt(TZelvoriDB* db, int productId, const QString& department, double listPrice,
                        const QDateTime& now, bool forced, bool* applied) {
    if (applied)
        *applied = false;
    auto rows = OpenQuery(QStringLiteral("SELECT HFIYAT,HORAN,HBASSAAT,HBITSAAT,GUNLER FROM HHOUR "
                                         "WHERE STOKID=? AND DEPART=? ORDER BY HHOURID"),
                          {productId, department}, db);
    if (!rows)
        return listPrice; // already reported; the list price is never wrong to charge
    // GUNLER is searched as text for the digit; for example "1357" matches Monday, Wednesday,
    // Friday and Sunday.
    const QString today = QString::number(HappyHourDayDigit(now.date()));
    for (rows->first(); !rows->eof(); rows->next()) {
        if (!forced) {
            if (!rows->value(QStringLiteral("GUNLER")).toString().contains(today))
                continue;
            if (!inWindow(rows->value(QStringLiteral("HBASSAAT")),
                          rows->value(QStringLiteral("HBITSAAT")), now.time()))
                continue;
        }
        // This is set as soon as a row matches, even when that row has neither a fixed price nor a
        // percent and the list price is returned.
        if (applied)
            *applied = true;
        const double fixed = rows->value(QStringLiteral("HFIYAT")).toDouble();
        if (fixed != 0)
            return fixed;
        const double percent = rows->value(QStringLiteral("HORAN")).toDouble();
        // Example: a list price of 50 with HORAN 80 gives 40.
        if (percent != 0)
            return listPrice * percent / 100;
        return listPrice;
    }
    return listPrice;
}

double CurrentHappyHourPrice(int productId, double listPrice, bool* applied) {
    TFDM* fdm = TFDM::instance();
    // When no TFDM exists, a null database is passed.
    return HappyHourPriceAt(fdm ? &fdm->database() : nullptr, productId,
                            LoginContext::current().DepartmentCode, listPrice,
                            Clock::currentDateTime(), PosState::current().HappyHourForced, applied);
}

} // namespace pos
