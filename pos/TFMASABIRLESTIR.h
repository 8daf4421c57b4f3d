#pragma once

#include "pos/TableMap.h"

#include <QDialog>
#include <vector>

class QListWidget;

namespace pos {

class TFDM;

// "Masa Birleştir": every line of the first table's bill goes to the second table's bill.
class TFMASABIRLESTIR : public QDialog {
    Q_OBJECT
public:
    explicit TFMASABIRLESTIR(TFDM& fdm, QWidget* parent = nullptr);

    // "&Onayla": refused, or asked and done; false while the window stays open.
    bool BtnOnaylaClick();
    // The window over the bill on screen; the bill view is closed afterwards.
    static bool Run(TFDM& fdm);

private:
    void load();

    TFDM& fdm_;
    std::vector<TableBill> bills_;
    QListWidget* LstIlkMasa = nullptr;
    QListWidget* LstSonMasa = nullptr;
};

} // namespace pos
