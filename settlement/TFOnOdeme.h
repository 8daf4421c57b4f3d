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
