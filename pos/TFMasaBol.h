#pragma once

#include "pos/LineMoveLayout.h"
#include "pos/ProductTransfer.h"
#include "pos/TableMap.h"

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;

namespace pos {

class TFDM;

// The table split ("Çek Bölme İşlemi" onto a free table): lines of an open bill ("Bölünen
// Masa") move to a new bill on a free table ("Yeni Masa"), held in the working set until "&Böl".
class TFMasaBol : public QDialog {
    Q_OBJECT
public:
    explicit TFMasaBol(TFDM& fdm, QWidget* parent = nullptr);

    const ProductTransfer* transfer() const { return transfer_.get(); }
    // "&Böl": asked, written; false (told) when not done.
    bool BtnBolClick();
    // The window over the bill on screen; a split ends with the order command on both bills.
    static bool Run(TFDM& fdm);

private:
    void loadTransfer();
    void showLines();
    void moveChosen(ProductTransfer::Side side, LineMoveKey key);

    TFDM& fdm_;
    std::vector<TableBill> bills_;
    std::unique_ptr<ProductTransfer> transfer_;
    QComboBox* CbBolunen = nullptr;
    QComboBox* CbYeniMasa = nullptr;
    QListWidget* LstBolunen = nullptr;
    QListWidget* LstYeni = nullptr;
    QLabel* LYeniToplam = nullptr;
    LineMoveButtons keys_;
};

} // namespace pos
