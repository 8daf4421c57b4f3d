#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace pos {

class TDDSet;
class BillLinesModel;
class TFDM;
struct MainWindowSettings;

// The left side of the working screen: the bill's header values, the discount and service
// panel, the net total, the line grid `RDBD`, a place for the line buttons and the four bill
// buttons.
class BillPanel : public QWidget {
    Q_OBJECT
public:
    BillPanel(TFDM& fdm, QWidget* parent = nullptr);

    void applySettings(const MainWindowSettings& settings, bool tableService);
    // Shows the bill on screen (or an empty panel) after any change.
    void refresh();
    void setLineButtons(QWidget* buttons);

    QTableView* RDBD = nullptr;
    QLabel* LMasaNo = nullptr;
    QLabel* LKisi = nullptr;
    QLabel* LGarson = nullptr;
    QLabel* LKasiyer = nullptr;
    QLabel* LDepart = nullptr;
    QLabel* LBLHHour = nullptr;
    QLabel* LNetToplam = nullptr;
    QLabel* LDovizToplam = nullptr;
    QWidget* PIndS = nullptr;
    QLabel* LIndirim = nullptr;
    QLabel* LServis = nullptr;
    QPushButton* AraHesap = nullptr;   // "&Sipariş"
    QPushButton* BtnOdemeAl = nullptr; // "&Kapat"
    QPushButton* BtnVazgec = nullptr;  // "&Vazgeç"
    QPushButton* btnAdisyon = nullptr; // "&Adisyon"
    QPushButton* btnFatura = nullptr;  // "Fatura"
    QPushButton* BtnOpsiyon = nullptr; // "&Opsiyonlar"

signals:
    void tableLabelClicked();
    void optionsClicked();

private:
    void showCurrentLine();
    QString waiterName(const QString& code);

    TFDM& fdm_;
    BillLinesModel* model_ = nullptr;
    QVBoxLayout* buttonsPlace_ = nullptr;
    bool showForeignTotals_ = true;
    QString waiterCode_, waiterName_; // the last name looked up
};

} // namespace pos
