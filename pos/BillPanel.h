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
class TFDM;
struct MainWindowSettings;

// The open bill's lines as the grid shows them: product name, quantity, unit price and note, and
// the discount, amount and person columns when the settings show them. Lines not yet sent are
// drawn on a light peach background.
class BillLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Product, Quantity, Price, Note, Discount, Amount, Person, ColumnCount };

    explicit BillLinesModel(TDDSet& lines, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void setEnglish(bool english) { english_ = english; }
    // Re-reads the lines (and the names of products not seen yet).
    void reload();
    QString productName(int productId) const { return names_.value(productId); }

    static QColor UnsentColor();

private:
    TDDSet& lines_;
    QHash<int, QString> names_;
    bool english_ = false;
};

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

signals:
    void tableLabelClicked();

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
