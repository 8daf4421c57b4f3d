#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pos {

class TDDSet;
class TFDM;

// The currencies of the tabs, and those of the currency field's list.
const QStringList& PaymentCurrencyTabs();
const QStringList& PaymentCurrencyList();
// The tab a bill starts on: its own currency when that has a tab, else the first.
int PaymentCurrencyTabOf(const TDDSet& header);
// The rate a bill is paid at in the currency: the column "Adisyon"/"Odeme Doviz Kuru" at the
// program date (1 for the home currency); nullopt when the day has none.
std::optional<double> PaymentCurrencyRate(const QString& currency);
// A rate as the rate field shows it (more decimals than an amount).
QString PaymentCurrencyRateText(double rate);
// "… İçin Günün Kuru Girilmemiş; Döviz Kurunu Yazınız."
QString PaymentCurrencyNoRateText(const QString& currency);

// The bill's amounts in a currency: each divided by the rate.
struct CurrencyAmounts {
    double rate = 1;
    double total = 0, cash = 0, card = 0, ticket = 0, folio = 0;
};
CurrencyAmounts CurrencyAmountsOf(const TDDSet& header, double rate);

// What the bill records of a cash payment in a currency (DOVIZTOPLAM, DTURU, DOVIZKURU).
struct CurrencyPayment {
    QString currency;
    double amount = 0;
    double rate = 1;
};
// The cash amount in the currency at its rate.
CurrencyPayment CurrencyPaymentOf(const TDDSet& header, const QString& currency, double rate);

// The fields of the currency window as the cashier left them.
struct CurrencyEntry {
    QString tab;        // the currency of the chosen tab
    QString rateText;   // DOVIZKURU
    QString amountText; // DOVIZTOPLAM
    QString currency;   // DTURU as typed or picked
};
// The payment the fields stand for: a field left as the tab showed it keeps the tab's exact
// value, a typed one is read; without a rate of the day the rate must be typed. False with the
// refusal.
bool CurrencyPaymentOfEntry(const TDDSet& header, const CurrencyEntry& entry,
                            CurrencyPayment* payment, QString* error);
// Writes the payment into the open bill and saves it; false with the reason (a rate that is not
// above 0, no bill, a failed save).
bool SaveCurrencyPayment(TFDM& fdm, const CurrencyPayment& payment, QString* error);

} // namespace pos
