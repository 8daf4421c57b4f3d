// The rules that run on every change of the bill on screen: new-bill and new-line defaults,
// the line price, the header's discount and service fields, and the protected lines.
#include "core/Counters.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "pos/bill/BillLimits.h"
#include "pos/bill/BillSettings.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/PosState.h"
#include "pos/bill/RateOfDay.h"
#include "pos/bill/StoredBill.h"
#include "pos/bill/TFDM.h"

#include <cmath>

namespace pos {

namespace {

double number(const TDDSet& set, const char* field) {
    return set.value(QString::fromLatin1(field)).toDouble();
}

// Example: " 10 " gives 10, while an empty or non-integer text gives 0.
int integerSetting(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// "USD" and "Euro" use the bill's rates; other codes the day's rate. Never 0.
double rateOf(const QString& code, const QString& column, bool productCurrency) {
    const PosState& state = PosState::current();
    double r = 1;
    // The product's own currency, empty or the main currency, needs no conversion.
    if (productCurrency && (code.isEmpty() || code == state.MainCurrencyName))
        r = 1;
    else if (code.compare(QLatin1String("USD"), Qt::CaseInsensitive) == 0)
        r = state.BillUsdRate;
    else if (code.compare(QLatin1String("Euro"), Qt::CaseInsensitive) == 0)
        r = state.BillEuroRate;
    else
        r = RateOfDay(code, column, ProgramDate());
    // Example: a missing day rate of 0 becomes 1, so the price stays unconverted instead of 0.
    return r > 0 ? r : 1;
}

} // namespace

void TFDM::installHeaderRules() {
    tAdisyon.onNewRecord = [this](TDDSet& h) {
        applyingRules_ = true; // defaults, not changes: no totals yet
        const LoginContext& login = LoginContext::current();
        const PosState& state = PosState::current();
        QString error;
        // A counter that could not be read has told why; the bill is not created.
        const int counter = NextCounterOn(QStringLiteral("ADISYON"), db_);
        // The id is built from the department and the counter. An id of 0 is refused here only
        // when the counter was read, and beforePost then refuses the header either way.
        const int id = counter > 0 ? BillIdentity(login.DepartmentCode, counter, &error) : 0;
        if (id == 0 && counter > 0)
            refuse(error);
        h.setValue(QStringLiteral("FISCOUNTER"), id);
        h.setValue(QStringLiteral("DEPKODU"), login.DepartmentCode);
        h.setValue(QStringLiteral("TARIH"), ProgramDate());
        h.setValue(QStringLiteral("ASAATI"), Clock::currentDateTime());
        h.setValue(QStringLiteral("GARSONKODU"), login.WaiterCode);
        h.setValue(QStringLiteral("KASIYER"), state.CashierCode);
        h.setValue(QStringLiteral("YETKILIKODU"), state.CashierCode);
        h.setValue(QStringLiteral("TUR"), QStringLiteral("SATIS"));
        h.setValue(QStringLiteral("FKISINO"), QStringLiteral("1"));
        h.setValue(QStringLiteral("KISI"), 0);
        h.setValue(QStringLiteral("DIRTY"), 0);
        h.setValue(QStringLiteral("FISLI"), 1);
        h.setValue(QStringLiteral("MODANO"), state.DefaultRoomNo);
        // Defaults come from setting texts, so a malformed setting gives a rate of 0.
        h.setValue(QStringLiteral("INDORAN"), integerSetting(state.DefaultDiscountRate));
        h.setValue(QStringLiteral("SERVISORAN"), integerSetting(state.DefaultServiceRate));
        h.setValue(QStringLiteral("MASANO"), state.CurrentTable);
        h.setValue(QStringLiteral("SUBEID"), integerSetting(state.BranchId));
        applyingRules_ = false;
    };
    tAdisyon.beforePost = [](TDDSet& h, QString* error) {
        // A header without a positive FISCOUNTER is never posted. This is what stops the bill when
        // the counter or identity failed.
        if (h.value(QStringLiteral("FISCOUNTER")).toInt() > 0)
            return true;
        *error = QStringLiteral("Adisyon numarası verilemedi.");
        return false;
    };
    tAdisyon.validateField = [this](TDDSet& h, const QString& field, const QVariant& value,
                                    QString* error) {
        // Defaults and recomputed totals skip these checks.
        if (applyingRules_)
            return true;
        if (field == QLatin1String("KISI")) {
            // 0 stands for persons nobody counted yet.
            *error = PersonsRefusal(value.toDouble(), true);
            if (error->isEmpty())
                return true;
            refuse(*error);
            return false;
        }
        if (field != QLatin1String("INDORAN"))
            return true;
        const double maximum = MaximumDiscountRate();
        // Example: with a maximum of 20, typing 25 leaves 20 in the field and refuses the change.
        if (value.toDouble() <= maximum)
            return true;
        // Cut to the limit, then tell.
        h.setValue(QStringLiteral("INDORAN"), maximum);
        refuse(QStringLiteral("Maximum İndirim Oranı Aşıldı!.."));
        return false;
    };
    tAdisyon.onFieldChange = [this](TDDSet& h, const QString& field) {
        if (applyingRules_)
            return;
        if (field == QLatin1String("INDORAN") || field == QLatin1String("SERVISORAN")) {
            // A changed rate rebuilds every amount from the lines.
            RecomputeBillTotals();
        } else if (field == QLatin1String("INDTUTAR")) {
            // The discount base is the gross less the line discounts. Example: STOPLAM 200,
            // INDTOPLAM 0 and INDTUTAR 20 give a rate of 10.
            const double base = number(h, "STOPLAM") - number(h, "INDTOPLAM");
            const double rate = base != 0 ? number(h, "INDTUTAR") / base * 100 : 0;
            // The tolerance avoids writing back a rate that only differs by rounding.
            if (std::fabs(rate - number(h, "INDORAN")) > 1e-9)
                h.setValue(QStringLiteral("INDORAN"), rate);
        } else if (field == QLatin1String("SERVISTUTAR")) {
            // The service base also removes the bill discount. Example: 200 - 0 - 20 = 180, so a
            // service of 18 gives 10.
            const double base =
                number(h, "STOPLAM") - number(h, "INDTOPLAM") - number(h, "INDTUTAR");
            // With a zero base the rate is left as it was.
            if (base != 0) {
                const double rate = number(h, "SERVISTUTAR") * 100 / base;
                if (std::fabs(rate - number(h, "SERVISORAN")) > 1e-9)
                    h.setValue(QStringLiteral("SERVISORAN"), rate);
            }
        }
    };
    connect(&tAdisyon, &TDDSet::currentChanged, this, [this] { emit billStateChanged(); });
}

void TFDM::installLineRules() {
    tAdsSatir.beforeInsert = [this](TDDSet&, QString* error) {
        // A closed bill refuses new lines. This refusal is not shown here, unlike the one in
        // beforeEdit.
        if (hasBill() && IsClosedTableNumber(tAdisyon.value(QStringLiteral("MASANO")).toString())) {
            *error = QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz.");
            return false;
        }
        return true;
    };
    tAdsSatir.onNewRecord = [this](TDDSet& line) {
        // A line is tied to the open bill only when there is one.
        if (hasBill())
            line.setValue(QStringLiteral("FISCOUNTER"), billId());
        line.setValue(QStringLiteral("GARSONKODU"), LoginContext::current().WaiterCode);
        line.setValue(QStringLiteral("H"), 0);
        line.setValue(QStringLiteral("YAZ"), 0);
        line.setValue(QStringLiteral("ADET"), 0);
        line.setValue(QStringLiteral("TUTAR"), 0);
        line.setValue(QStringLiteral("INDID"), QString());
        line.setValue(QStringLiteral("BIRIMFIYAT"), 0);
        line.setValue(QStringLiteral("ADET"), 1);
    };
    tAdsSatir.beforeEdit = [this](TDDSet& line, QString* error) {
        if (hasBill() && IsClosedTableNumber(tAdisyon.value(QStringLiteral("MASANO")).toString())) {
            *error = QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz.");
            refuse(*error);
            return false;
        }
        // Printed lines are locked, except while a complimentary change is in progress.
        if (line.value(QStringLiteral("YAZ")).toInt() != 0 &&
            !PosState::current().ComplimentaryInProgress) {
            *error = QStringLiteral("Yazılmış Adisyonda Satır Değiştirilemez.");
            refuse(*error);
            return false;
        }
        return true;
    };
    tAdsSatir.validateField = [this](TDDSet&, const QString& field, const QVariant& value,
                                     QString* error) {
        if (field == QLatin1String("STOKID")) {
            const int product = value.toInt();
            // No product (0) and the service product (-1) need no pricing.
            if (product == 0 || product == -1)
                return true;
            return priceLine(product, error); // tells the user itself
        }
        // A product card's price may be negative (a deduction sold as a product); typed prices
        // are held to 0 and above by the price window.
        if (field == QLatin1String("BIRIMFIYAT"))
            *error = UnitPriceRefusal(value.toDouble(), true);
        else if (field == QLatin1String("ADET"))
            *error = QuantityRefusal(value.toDouble(), true);
        if (error->isEmpty())
            return true;
        refuse(*error);
        return false;
    };
    tAdsSatir.beforePost = [](TDDSet& line, QString* error) {
        // Told by whoever posts, like every refused post.
        *error = CancellationRefusal(line);
        if (!error->isEmpty())
            return false;
        // A negative line without its own text is labelled as a cancellation.
        if (line.value(QStringLiteral("ADET")).toDouble() < 0 &&
            line.value(QStringLiteral("ACIKLAMA")).toString().isEmpty())
            line.setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("I P T A L"));
        return true;
    };
    tAdsSatir.afterDelete = [this](TDDSet&) {
        // Totals are recomputed after a delete only when the setting asks for it and no batch is
        // running.
        if (TotalsAfterEveryLine() && !PosState::current().BatchInProgress)
            RecomputeBillTotals();
    };
}

bool TFDM::priceLine(int productId, QString* error) {
    PosState& state = PosState::current();
    auto product = OpenQuery(
        QStringLiteral("SELECT STOKID,SDOVIZ AS DOVIZ,SFIYAT1 AS FIYAT,MALIYET,GGRUP,SERVIS FROM "
                       "STOK WHERE STOKID=?"),
        {productId}, db_);
    if (!product || product->isEmpty()) {
        *error = QStringLiteral("Bu Ürün Kodu Bulunmamaktadır. Esc ile Vazgeçiniz.");
        refuse(*error);
        return false;
    }
    const QString department = LoginContext::current().DepartmentCode;
    const double listPrice = product->value(QStringLiteral("FIYAT")).toDouble();
    double price = listPrice;
    bool happy = false;
    // The happy-hour function may change the price. HappyHourActive records its flag.
    if (DepartmentHappyHourPricesOn(department)) {
        price = HappyHourPrice()(productId, listPrice, &happy);
        state.HappyHourActive = happy;
    }
    // The line counts as happy hour only when the price really differs from the list price.
    const bool happyHour = std::fabs(price - listPrice) > 1e-9;
    // Example: a product listed at 10 in USD with a bill rate of 30 is priced at 300.
    double r = rateOf(product->value(QStringLiteral("DOVIZ")).toString().trimmed(),
                      state.RateColumn, true);
    // Department prices apply only outside happy hour.
    if (state.DepartmentPricesOn && !happyHour) {
        auto departmentPrice =
            OpenQuery(QStringLiteral("SELECT FIYAT,DOVIZK FROM UFIYAT WHERE DEPART=? AND STOKID=?"),
                      {department, productId}, db_);
        const bool found = departmentPrice && !departmentPrice->isEmpty();
        const QString code =
            found ? departmentPrice->value(QStringLiteral("DOVIZK")).toString().trimmed()
                  : QString();
        if (!code.isEmpty())
            r = rateOf(code, QStringLiteral("KUR4"), false);
        const double special =
            found ? departmentPrice->value(QStringLiteral("FIYAT")).toDouble() : 0;
        // A department price of 0 or none falls back to the list price. Example: a special price
        // of 15 at rate 1 gives 15; a special price of 0 gives the list price.
        price = r * (special != 0 ? special : price);
    } else {
        price = r * price;
    }
    // Set through the rules, so the unit-price limit applies too.
    TDDSet& line = tAdsSatir;
    // HHOUR keeps the happy-hour state on the line.
    line.setValue(QStringLiteral("HHOUR"), happyHour ? 1 : 0);
    if (!line.setValue(QStringLiteral("BIRIMFIYAT"), price)) {
        *error = line.lastError(); // already told by the unit-price rule
        return false;
    }
    line.setValue(QStringLiteral("GGRUP"), product->value(QStringLiteral("GGRUP")));
    line.setValue(QStringLiteral("SERVIS"), product->value(QStringLiteral("SERVIS")));
    return true;
}

void TFDM::RecomputeBillTotals() {
    if (!hasBill())
        return;
    double gross = 0;
    double lineDiscount = 0;
    if (tAdsSatir.isActive()) {
        const int quantity = tAdsSatir.fieldIndex(QStringLiteral("ADET"));
        const int price = tAdsSatir.fieldIndex(QStringLiteral("BIRIMFIYAT"));
        const int rate = tAdsSatir.fieldIndex(QStringLiteral("INDORAN"));
        for (int row = 0; row < tAdsSatir.recordCount(); ++row) {
            const double amount = tAdsSatir.valueAt(row, quantity).toDouble() *
                                  tAdsSatir.valueAt(row, price).toDouble();
            gross += amount;
            // Each line's discount is its amount times its own INDORAN, summed for
            // ComputeBillTotals.
            lineDiscount += amount * tAdsSatir.valueAt(row, rate).toDouble();
        }
    }
    // The flag keeps the header rules from reacting to these writes, so no field change calls this
    // method again.
    applyingRules_ = true;
    TDDSet& h = tAdisyon;
    h.edit();
    // ComputeBillTotals gets the header's rates and its current amounts, so amounts kept as they
    // stand can come back unchanged.
    const BillTotals t =
        ComputeBillTotals(gross, lineDiscount, number(h, "INDORAN"), number(h, "SERVISORAN"),
                          number(h, "INDTUTAR"), number(h, "SERVISTUTAR"));
    h.setValue(QStringLiteral("STOPLAM"), t.gross);
    h.setValue(QStringLiteral("INDTOPLAM"), t.lineDiscount);
    // The amounts kept as they stand are not written again.
    if (t.discount != number(h, "INDTUTAR"))
        h.setValue(QStringLiteral("INDTUTAR"), t.discount);
    if (t.service != number(h, "SERVISTUTAR"))
        h.setValue(QStringLiteral("SERVISTUTAR"), t.service);
    h.setValue(QStringLiteral("TOPLAM"), t.total);
    // KSAATI is stamped on every recompute, not only at close.
    h.setValue(QStringLiteral("KSAATI"), Clock::currentDateTime());
    applyingRules_ = false;
}

} // namespace pos
