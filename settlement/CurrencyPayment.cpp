/*
 * Turns a bill's amounts into a cash payment in a foreign currency and stores it on the bill. The
 * chosen tab gives the currency. PaymentCurrencyRate finds that currency's rate of the day, and
 * CurrencyAmountsOf divides the header's amounts by it. CurrencyPaymentOfEntry checks the
 * cashier's fields against what the tab showed. SaveCurrencyPayment then writes DOVIZTOPLAM, DTURU
 * and DOVIZKURU to the header and saves the bill.
 */
#include "settlement/CurrencyPayment.h"
#include "settlement/PaymentAmounts.h"

#include "core/Formatting.h"
#include "core/ParamStore.h"
#include "core/TFSDM.h"
#include "pos/bill/RateOfDay.h"
#include "pos/bill/TFDM.h"
#include "settlement/SettlementSettings.h"

namespace pos {

namespace {
// Rates are typed with more decimals than amounts.
constexpr int kCurrencyRateDecimals = 6;
} // namespace

const QStringList& PaymentCurrencyTabs() {
    static const QStringList tabs{"TL", "EURO", "USD", "GBP", "SEK", "JPY", "CAD", "DKK"};
    return tabs;
}

const QStringList& PaymentCurrencyList() {
    // Every tab's currency, so that the one a tab sets is always in the list.
    static const QStringList list{"TL", "USD", "EURO", "GBP", "SEK", "JPY", "DKK", "CAD"};
    return list;
}

int PaymentCurrencyTabOf(const TDDSet& header) {
    const int tab =
        int(PaymentCurrencyTabs().indexOf(header.value(QStringLiteral("DTURU")).toString()));
    // indexOf gives -1 for a currency that has no tab; both that and 0 lead to the first tab.
    return tab > 0 ? tab : 0;
}

std::optional<double> PaymentCurrencyRate(const QString& currency) {
    const TFSDM* module = TFSDM::instance();
    // The home currency needs no stored rate, so it is 1 whenever the module exists.
    if (module && currency.compare(module->HomeCurrencyCode, Qt::CaseInsensitive) == 0)
        return 1.0;
    return StoredRateOfDay(currency, PaymentRateColumn(), ProgramDate());
}

QString PaymentCurrencyRateText(double rate) {
    return PaymentFieldText(rate, kCurrencyRateDecimals);
}

QString PaymentCurrencyNoRateText(const QString& currency) {
    return QStringLiteral("%1 İçin Günün Kuru Girilmemiş; Döviz Kurunu Yazınız.").arg(currency);
}

CurrencyAmounts CurrencyAmountsOf(const TDDSet& header, double rate) {
    CurrencyAmounts a;
    // A rate of 0 or below becomes 1, so the divisions below never divide by zero; e.g. TOPLAM 300
    // at rate 30 gives a total of 10.
    a.rate = rate > 0 ? rate : 1;
    const auto in = [&](const char* field) {
        return header.value(QString::fromLatin1(field)).toDouble() / a.rate;
    };
    a.total = in("TOPLAM");
    a.cash = in("ONAKIT");
    a.card = in("OKK");
    a.ticket = in("OTICKET");
    a.folio = in("OACIK");
    return a;
}

CurrencyPayment CurrencyPaymentOf(const TDDSet& header, const QString& currency, double rate) {
    const CurrencyAmounts amounts = CurrencyAmountsOf(header, rate);
    return {currency, amounts.cash, amounts.rate};
}

bool CurrencyPaymentOfEntry(const TDDSet& header, const CurrencyEntry& entry,
                            CurrencyPayment* payment, QString* error) {
    const std::optional<double> stored = PaymentCurrencyRate(entry.tab);
    double rate = stored.value_or(0);
    const QString shownRate = stored ? PaymentCurrencyRateText(*stored) : QString();
    // Text that still equals what the tab displayed keeps the stored rate at full precision, and
    // only changed text is parsed. Without a stored rate the shown text is empty, so an empty
    // field skips parsing and leaves the rate at 0, which the next check refuses.
    if (entry.rateText != shownRate && !ParseAmount(entry.rateText, &rate)) {
        *error = QStringLiteral("Döviz Kuru Hatalı : ") + entry.rateText;
        return false;
    }
    if (!stored && entry.rateText.trimmed().isEmpty()) {
        *error = PaymentCurrencyNoRateText(entry.tab);
        return false;
    }
    // The amount is derived at the stored rate when there is one, so an untouched amount field
    // still matches its shown text after the cashier types a new rate. The typed rate is set on
    // the result afterwards.
    CurrencyPayment result = CurrencyPaymentOf(header, entry.tab, stored.value_or(rate));
    result.rate = rate;
    const QString shownAmount = stored ? PaymentEditText(result.amount) : QString();
    if (entry.amountText != shownAmount && !ParseAmount(entry.amountText, &result.amount)) {
        *error = QStringLiteral("Döviz Tutarı Hatalı : ") + entry.amountText;
        return false;
    }
    if (result.amount < 0 || rate < 0) {
        *error = QStringLiteral("Döviz Tutarı ve Kuru Eksi Olamaz.");
        return false;
    }
    result.currency = entry.currency.trimmed();
    *payment = result;
    return true;
}

bool SaveCurrencyPayment(TFDM& fdm, const CurrencyPayment& payment, QString* error) {
    // A refusal from PaymentBillRefusal is returned before any field is written.
    if (QString refusal = PaymentBillRefusal(fdm, true); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    // A rate of 0 would make every amount of the X report's currency block infinite.
    if (!(payment.rate > 0)) {
        *error = QStringLiteral("Döviz Kuru Sıfırdan Büyük Olmalıdır.");
        return false;
    }
    TDDSet& h = fdm.tAdisyon;
    // The three fields are set and posted in one chain. The first failure stops it and returns its
    // error, and the bill is saved only after all of them succeed.
    if (!h.setValue(QStringLiteral("DOVIZTOPLAM"), payment.amount) ||
        !h.setValue(QStringLiteral("DTURU"), payment.currency.trimmed()) ||
        !h.setValue(QStringLiteral("DOVIZKURU"), payment.rate) || !h.post()) {
        *error = h.lastError();
        return false;
    }
    return fdm.SaveBill(error);
}

} // namespace pos
