#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;
class TDDSet;
class TFDM;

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

} // namespace pos
