#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;

namespace pos {

class TFDM;

// "Dövizli Ödeme": the open bill's cash in a currency, at the rate of the day or a typed one.
class TFDovizOdeme : public QDialog {
    Q_OBJECT
public:
    explicit TFDovizOdeme(TFDM& fdm, QWidget* parent = nullptr);

    // "Dövizli Ödeme" on the open bill; true when "&Ödeme Al" saved.
    static bool run(TFDM& fdm);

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
