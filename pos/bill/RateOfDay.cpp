#include "pos/bill/RateOfDay.h"

#include "core/AuditLog.h"
#include "core/SqlDialect.h"
#include "core/SqlServices.h"
#include "core/schema/Catalogue.h"
#include "pos/bill/BillSettings.h"

namespace pos {

namespace {

// The column goes into the SQL text, so only the rate table's own rate columns pass.
bool isDailyRateColumn(const QString& column) {
    return column.startsWith(QLatin1String("KUR")) &&
           Catalogue::instance().isKnownColumn(QStringLiteral("DOVIZISL"), column);
}

} // namespace

double RateOfDay(const QString& currencyCode, const QString& rateColumn, const QDate& date) {
    if (currencyCode.trimmed().isEmpty())
        return 1;
    return StoredRateOfDay(currencyCode, rateColumn, date).value_or(1);
}

std::optional<double> StoredRateOfDay(const QString& currencyCode, const QString& rateColumn,
                                      const QDate& date) {
    if (currencyCode.trimmed().isEmpty())
        return std::nullopt;
    QString column = rateColumn.trimmed().toUpper();
    if (column.isEmpty())
        column = QStringLiteral("KUR3");
    else if (!column.startsWith(QLatin1String("KUR")))
        column = StandardRateColumn();
    if (!isDailyRateColumn(column)) {
        HandleError(QStringLiteral("Tanımsız Kur Tipi : ") + column);
        return std::nullopt;
    }
    // Rows typed by hand may repeat a day: the first one entered counts, on every engine.
    const double rate = SqlLookupFloat(
        "SELECT " + column + " AS SONUC FROM DOVIZISL WHERE TARIH=? AND KODU=? ORDER BY DOVIZISLID",
        {SqlDialect::bindDate(date), currencyCode});
    if (rate == 0)
        return std::nullopt;
    return rate;
}

} // namespace pos
