#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QLabel;
class QLineEdit;

namespace pos {

class TDDSet;
class TFDM;

// Typed amounts of the payment windows' key pads.
// The decimal mark the pads type ("Klavye"/"Rakamda Kusurat Isareti", default ",").
QString PaymentDecimalMark();
// A value as an edit field shows it: no thousands separators, at most `decimals` decimals
// (trailing zeros dropped), the pad's decimal mark.
QString PaymentFieldText(double value, int decimals = 2);
// The same, but empty for 0: the pad appends, so the first digit typed starts the number.
QString PaymentEditText(double value, int decimals = 2);
// A typed value, with either decimal mark; empty is 0; false for anything that is no number.
bool ParsePaymentField(const QString& text, double* value);
// Empty when the payment windows may work on the bill on screen, else why not: no bill, or
// (unless `closedAllowed`) a closed one.
QString PaymentBillRefusal(const TFDM& fdm, bool closedAllowed);

// The six amounts of a bill's interim payment (ADSONODEME).
struct InterimAmounts {
    // ONAKIT, OKK, OTICKET, OTICKET2, OTICKET3, OTICKET4
    std::array<double, 6> values{};
    double sum() const;
};
const QStringList& InterimPaymentFields();
// The captions of the six amounts; the ticket names come from "Gorunum".
QStringList InterimPaymentCaptions();
// False when the amounts together are more than the bill's total.
bool InterimPaymentFits(const InterimAmounts& amounts, double billTotal);
QString InterimPaymentRefusal(); // "Ara Ödeme Toplamı Adisyon Toplamından Büyük Olamaz!"

// Puts the open bill's interim payment row into editing (read afresh; a new row when the bill
// has none); false with the reason when no open bill can take one.
bool BeginInterimPayment(TFDM& fdm, QString* error);
InterimAmounts InterimAmountsOf(const TDDSet& row);
// Writes the amounts and posts the row; refused when they exceed the bill's total.
bool PostInterimPayment(TFDM& fdm, const InterimAmounts& amounts, QString* error);
void CancelInterimPayment(TFDM& fdm);

// "Ara Ödeme" on the open bill; true when "Kaydet" posted the row.
bool OpenInterimPayment(TFDM& fdm);

class TFOnOdeme : public QDialog {
    Q_OBJECT
public:
    explicit TFOnOdeme(TFDM& fdm, QWidget* parent = nullptr);

private:
    void fillRemaining(int index);
    void save();

    TFDM& fdm_;
    std::array<QLineEdit*, 6> fields_{};
    QLabel* LToplam = nullptr;
};

} // namespace pos
