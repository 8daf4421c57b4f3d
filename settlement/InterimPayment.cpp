/*
 * Manages a bill's interim payment: six amounts held in the TAdsOnOdeme row, one per payment kind.
 * BeginInterimPayment re-reads the row for the open bill and puts it into insert or edit state.
 * The caller then adjusts the amounts, using InterimRemainder as a suggestion, and either posts
 * them with PostInterimPayment or drops them with CancelInterimPayment. PostInterimPayment refuses
 * a row that is not in edit or insert state, so Begin must come first.
 */
#include "settlement/InterimPayment.h"
#include "printing/PrintSettings.h"
#include "settlement/PaymentAmounts.h"

#include "pos/bill/TFDM.h"

#include <algorithm>

namespace pos {

namespace {
// Sums of typed amounts carry binary noise; anything above it is a real excess.
constexpr double kInterimNoise = 1e-6;
} // namespace

double InterimAmounts::sum() const {
    double total = 0;
    for (double v : values)
        total += v;
    return total;
}

const QStringList& InterimPaymentFields() {
    // The order here is the index order of InterimAmounts::values and of the captions.
    static const QStringList fields{"ONAKIT", "OKK", "OTICKET", "OTICKET2", "OTICKET3", "OTICKET4"};
    return fields;
}

QStringList InterimPaymentCaptions() {
    // Caption i belongs to field i only when TicketNames gives exactly three names.
    return QStringList{QStringLiteral("Nakit"), QStringLiteral("K.Kartı")} + TicketNames() +
           QStringList{QStringLiteral("Ticket 4")};
}

bool InterimPaymentFits(const InterimAmounts& amounts, double billTotal) {
    // Only an excess is refused. With a total of 100, a sum of 100.0000000001 fits and a sum of
    // 100.01 does not.
    return amounts.sum() - billTotal <= kInterimNoise;
}

QString InterimPaymentRefusal() {
    return QStringLiteral("Ara Ödeme Toplamı Adisyon Toplamından Büyük Olamaz!");
}

double InterimRemainder(const InterimAmounts& amounts, int index, double billTotal) {
    double others = 0;
    for (int i = 0; i < int(amounts.values.size()); ++i) {
        if (i != index)
            others += amounts.values[size_t(i)];
    }
    // For example, values 30, 20, 0, 0, 0, 0 with index 0 and total 100: the others add up to 20,
    // which gives 80. When the others already exceed the total, the result is 0.
    return std::max(0.0, billTotal - others);
}

bool BeginInterimPayment(TFDM& fdm, QString* error) {
    if (QString refusal = PaymentBillRefusal(fdm, false); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    // Read afresh: another terminal may have taken an interim payment on this bill meanwhile.
    TDDSet& row = fdm.TAdsOnOdeme;
    row.close();
    row.eFilter = QStringLiteral("FISCOUNTER=?");
    row.parameters = {fdm.billId()};
    bool ok = row.open();
    // A bill without a row gets a new appended row; otherwise the first row is edited, and any
    // further rows are left alone.
    if (ok && row.isEmpty()) {
        ok = row.append();
    } else if (ok) {
        row.first();
        ok = row.edit();
    }
    if (!ok)
        *error = QStringLiteral("Ara ödeme okunamadı: ") + row.lastError();
    return ok;
}

InterimAmounts InterimAmountsOf(const TDDSet& row) {
    InterimAmounts amounts;
    // Six is the fixed size of both the array and the field list.
    for (int i = 0; i < 6; ++i)
        amounts.values[size_t(i)] = row.value(InterimPaymentFields()[i]).toDouble();
    return amounts;
}

bool PostInterimPayment(TFDM& fdm, const InterimAmounts& amounts, QString* error) {
    TDDSet& row = fdm.TAdsOnOdeme;
    if (row.state() != TDDSet::State::Edit && row.state() != TDDSet::State::Insert) {
        *error = QStringLiteral("Ara ödeme düzenlenmiyor.");
        return false;
    }
    // The limit is the header's TOPLAM at the moment of posting.
    if (!InterimPaymentFits(amounts, fdm.tAdisyon.value(QStringLiteral("TOPLAM")).toDouble())) {
        *error = InterimPaymentRefusal();
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        // Stops at the first field that fails, leaving the row in edit state with the earlier
        // fields already set.
        if (!row.setValue(InterimPaymentFields()[i], amounts.values[size_t(i)])) {
            *error = row.lastError();
            return false;
        }
    }
    if (!row.post()) {
        *error = QStringLiteral("Ara ödeme kaydedilemedi: ") + row.lastError();
        return false;
    }
    return true;
}

void CancelInterimPayment(TFDM& fdm) {
    fdm.TAdsOnOdeme.cancel();
}

} // namespace pos
