#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;

namespace pos {

class TDDSet;
class TFDM;

// The currencies of the tabs, and those of the currency field's list.
const QStringList& PaymentCurrencyTabs();
const QStringList& PaymentCurrencyList();
// The rate a bill is paid at in the currency: the column "Adisyon"/"Odeme Doviz Kuru" at the
// program date (1 for the home currency); nullopt when the day has none.
std::optional<double> PaymentCurrencyRate(const QString& currency);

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
// Writes the payment into the open bill and saves it; false with the reason (a rate that is not
// above 0, no bill, a failed save).
bool SaveCurrencyPayment(TFDM& fdm, const CurrencyPayment& payment, QString* error);

// "Dövizli Ödeme" on the open bill; true when "&Ödeme Al" saved.
bool OpenCurrencyPayment(TFDM& fdm);

class TFDovizOdeme : public QDialog {
    Q_OBJECT
public:
    explicit TFDovizOdeme(TFDM& fdm, QWidget* parent = nullptr);

private:
    void showCurrency(int tab);
    void save();

    TFDM& fdm_;
    QTabBar* TabDoviz = nullptr;
    QLabel* LToplam = nullptr;
    QLabel* LNakit = nullptr;
    QLabel* LKK = nullptr;
    QLabel* LTicket = nullptr;
    QLabel* LAcik = nullptr;
    QLineEdit* EDovizToplam = nullptr;
    QComboBox* CDTuru = nullptr;
    QLineEdit* EDovizKuru = nullptr;
};

} // namespace pos
