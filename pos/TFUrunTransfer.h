#pragma once

#include "pos/LineMoveLayout.h"
#include "pos/ProductTransfer.h"
#include "pos/TableMap.h"

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QListWidget;

namespace pos {

class TFDM;

// "Masadan Masaya Ürün Transfer": lines of one open bill ("Masadan") to another ("Masaya"),
// held in the working set until "&Aktar".
class TFUrunTransfer : public QDialog {
    Q_OBJECT
public:
    explicit TFUrunTransfer(TFDM& fdm, QWidget* parent = nullptr);

    const ProductTransfer* transfer() const { return transfer_.get(); }
    // "&Aktar": asked, written; false (told) when not done.
    bool BtnAktarClick();
    // The window over the bill on screen; a transfer ends with the order command on both bills.
    static bool Run(TFDM& fdm);

private:
    void loadTransfer();
    void showLines();
    void moveChosen(ProductTransfer::Side side, LineMoveKey key);

    TFDM& fdm_;
    std::vector<TableBill> bills_;
    std::unique_ptr<ProductTransfer> transfer_;
    QComboBox* CbMasadan = nullptr;
    QComboBox* CbMasaya = nullptr;
    QListWidget* LstMasadan = nullptr;
    QListWidget* LstMasaya = nullptr;
    LineMoveButtons keys_;
};

} // namespace pos
