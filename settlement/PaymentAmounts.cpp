/*
 * Keeps the payment screens' amounts in the open bill's working copy: the cash, card and folio
 * columns, the money handed over (VPARA), and the checks on typed amounts. Every limit and split
 * is measured against the bill's net as it stands in TOPLAM at the moment of the call. Each setter
 * calls edit() on the bill before setValue, so any of them can run without a prior edit. The text
 * helpers use PaymentDecimalMark, so the values they show match what the key pads accept.
 */
#include "settlement/PaymentAmounts.h"

#include "core/Formatting.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/TFDM.h"
#include "settlement/SettlementSettings.h"

#include <algorithm>
#include <cmath>

namespace pos {

namespace {

// The columns that PayAllBy and PayRemainderBy walk. OTICKET is not among them, so those two
// functions neither clear a ticket amount nor count it.
constexpr PaymentKind kAllPaymentKinds[] = {PaymentKind::Cash, PaymentKind::Card,
                                            PaymentKind::Folio};

double paymentNet(const TFDM& fdm) {
    return fdm.tAdisyon.value(QStringLiteral("TOPLAM")).toDouble();
}

const QString kPaymentTendered = QStringLiteral("Verilen Para");

// Only the maximum is set; every other limit keeps AmountLimits' defaults.
AmountLimits paymentTenderedLimits(const TFDM& fdm) {
    AmountLimits limits;
    limits.maximum = TenderedLimit(paymentNet(fdm));
    return limits;
}

} // namespace

// Example with 2 decimals: 3.00 gives "3.00", then "3." and finally "3"; 12.50 gives "12.5". A
// value such as -0.001 rounds to "-0.00", trims to "-0" and is shown as "0".
QString PaymentFieldText(double value, int decimals) {
    QString text = QString::number(RoundTo(decimals, value), 'f', decimals);
    // Zeros are trimmed only after a dot, so with 0 decimals a whole number such as "100" keeps
    // its zeros.
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace('.', PaymentDecimalMark());
}

QString PaymentEditText(double value, int decimals) {
    const QString text = PaymentFieldText(value, decimals);
    return text == QLatin1String("0") ? QString() : text;
}

PaymentRefusal PaymentBillCheck(const TFDM& fdm, bool closedAllowed) {
    if (!fdm.hasBill())
        return PaymentRefusal::NoBill;
    if (!closedAllowed &&
        IsClosedTableNumber(fdm.tAdisyon.value(QStringLiteral("MASANO")).toString()))
        return PaymentRefusal::Closed;
    return PaymentRefusal::None;
}

QString PaymentBillRefusal(const TFDM& fdm, bool closedAllowed) {
    switch (PaymentBillCheck(fdm, closedAllowed)) {
    case PaymentRefusal::NoBill:
        return QStringLiteral("Açık Adisyon Yok; Önce Bir Adisyon Açınız.");
    case PaymentRefusal::Closed:
        return QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz.");
    case PaymentRefusal::None:
        break;
    }
    return {};
}

// Folio breaks out of the switch to the final return, and so would any value outside the enum.
const char* PaymentColumn(PaymentKind kind) {
    switch (kind) {
    case PaymentKind::Cash:
        return "ONAKIT";
    case PaymentKind::Card:
        return "OKK";
    case PaymentKind::Folio:
        break;
    }
    return "OACIK";
}

double PaymentAmount(const TFDM& fdm, PaymentKind kind) {
    return fdm.tAdisyon.value(QString::fromLatin1(PaymentColumn(kind))).toDouble();
}

void SetPaymentAmount(TFDM& fdm, PaymentKind kind, double amount) {
    TDDSet& bill = fdm.tAdisyon;
    bill.edit();
    bill.setValue(QString::fromLatin1(PaymentColumn(kind)), amount);
}

void PayAllBy(TFDM& fdm, PaymentKind kind) {
    const double net = paymentNet(fdm);
    for (PaymentKind other : kAllPaymentKinds)
        SetPaymentAmount(fdm, other, other == kind ? net : 0.0);
}

// Example: with net 100, card 30 and folio 50, cash gets 20. With card 80 and folio 50 the rest is
// -30, so cash is set to 0 and the call returns false. A rest between -0.0005 and 0 is stored as
// 0.
bool PayRemainderBy(TFDM& fdm, PaymentKind kind) {
    double rest = paymentNet(fdm);
    for (PaymentKind other : kAllPaymentKinds)
        if (other != kind)
            rest -= PaymentAmount(fdm, other);
    // Cents left over by the float sums are no remainder.
    if (rest < -0.0005) {
        SetPaymentAmount(fdm, kind, 0.0);
        return false;
    }
    SetPaymentAmount(fdm, kind, rest > 0 ? rest : 0.0);
    return true;
}

// The clamp keeps the card amount between 0 and the net, whatever the net's sign. Net 100 with
// card 150 gives card 100 and cash 0; net -40 with card 10 gives card 0 and cash -40.
void PayCardRestInCash(TFDM& fdm, double card) {
    const double net = paymentNet(fdm);
    card = std::clamp(card, std::min(0.0, net), std::max(0.0, net));
    SetPaymentAmount(fdm, PaymentKind::Card, card);
    SetPaymentAmount(fdm, PaymentKind::Cash, net - card);
    SetPaymentAmount(fdm, PaymentKind::Folio, 0.0);
}

// Compares signed values with a half-thousandth tolerance: against a net of 100, an amount of
// 100.0004 is kept and 100.01 is cleared.
bool AcceptPaymentAmount(TFDM& fdm, PaymentKind kind) {
    if (PaymentAmount(fdm, kind) - paymentNet(fdm) <= 0.0005)
        return true;
    SetPaymentAmount(fdm, kind, 0.0);
    return false;
}

PaymentDefaults PaymentScreenDefaults(const TFDM& fdm) {
    PaymentDefaults defaults;
    defaults.folio = paymentNet(fdm);
    return defaults;
}

void SetPaymentDefaults(TFDM& fdm, const PaymentDefaults& defaults) {
    TDDSet& bill = fdm.tAdisyon;
    bill.edit();
    bill.setValue(QStringLiteral("OACIK"), defaults.folio);
    bill.setValue(QStringLiteral("ONAKIT"), defaults.cash);
    bill.setValue(QStringLiteral("OKK"), defaults.card);
    bill.setValue(QStringLiteral("OTICKET"), defaults.ticket);
    bill.setValue(QStringLiteral("KKTURU"), QVariant());
}

// A key of 0 sets VPARA to 0 instead of adding to it. Example: VPARA 50 plus a key of 20 gives 70,
// which is then checked against TenderedLimit. edit() comes after the check, so a refused sum
// leaves VPARA as it was.
QString AddTendered(TFDM& fdm, double amount) {
    TDDSet& bill = fdm.tAdisyon;
    const double given =
        amount == 0 ? 0.0 : bill.value(QStringLiteral("VPARA")).toDouble() + amount;
    QString refusal = AmountRefusal(kPaymentTendered, given, paymentTenderedLimits(fdm));
    if (!refusal.isEmpty())
        return refusal;
    bill.edit();
    bill.setValue(QStringLiteral("VPARA"), given);
    return {};
}

// Example: net -12.34 gives a maximum of 12.3405 with negatives allowed.
AmountLimits BillPaymentLimits(double net) {
    AmountLimits limits;
    // The field shows the net in cents; a fraction of a cent more is that same amount.
    limits.maximum = RoundTo(2, std::fabs(net)) + 0.0005;
    limits.negative = net < 0;
    return limits;
}

// The limits bound only the magnitude; the sign rule after them refuses a positive amount against
// a negative net. When the text parses and its magnitude passes the maximum, "Adisyon Toplamı
// Geçilemez" and a carriage return go in front of whatever refusal was found. `amount` is written
// only on success.
QString PaymentAmountRefusal(const TFDM& fdm, PaymentKind kind, const QString& text,
                             double* amount) {
    const double net = paymentNet(fdm);
    const AmountLimits limits = BillPaymentLimits(net);
    const QString field = kind == PaymentKind::Cash   ? QStringLiteral("Nakit")
                          : kind == PaymentKind::Card ? QStringLiteral("Kredi Kartı Tutarı")
                                                      : QStringLiteral("Folyo Tutarı");
    double value = 0;
    QString refusal = AmountTextRefusal(field, text, limits, &value);
    if (refusal.isEmpty() && net < 0 && value > 0)
        refusal = field + QStringLiteral(" Eksi Olmalıdır.");
    double typed = 0;
    if (!refusal.isEmpty() && ParseAmount(text, &typed) && std::fabs(typed) > limits.maximum)
        refusal = QStringLiteral("Adisyon Toplamı Geçilemez\r") + refusal;
    if (refusal.isEmpty())
        *amount = value;
    return refusal;
}

// Example: net 45 gives 1000; net 250 or -250 gives 2500.
double TenderedLimit(double net) {
    return std::max(1000.0, 10 * std::fabs(net));
}

QString TenderedRefusal(const TFDM& fdm, const QString& text, double* amount) {
    return AmountTextRefusal(kPaymentTendered, text, paymentTenderedLimits(fdm), amount);
}

// Example: tendered 50 against cash 37.5 gives 12.5 of change; tendered 30 gives 0.
double ChangeDue(double tendered, double cash) {
    return tendered > cash ? tendered - cash : 0.0;
}

} // namespace pos
