#pragma once

#include "platform/Task.h"
#include "pos/BillSplit.h"
#include "pos/LineMoveLayout.h"
#include "pos/TableOperations.h"

#include <QDialog>

class QLabel;
class QListWidget;

namespace pos {

class TFDM;

// "Çek Bölme İşlemi": lines of the bill on screen move to a new bill of the same table, each
// move written at once; "&Böl" completes the split, "Vazgeç" undoes it.
class TFAdisyonBol : public QDialog {
    Q_OBJECT
public:
    explicit TFAdisyonBol(TFDM& fdm, QWidget* parent = nullptr);

    BillSplit& split() { return split_; }
    // The keys of one side on the chosen row.
    void moveToNew(LineMoveKey key);
    void moveBack(LineMoveKey key);
    // "Vazgeç": asked once lines moved; true when the window may close.
    bool BtnVazgecClick();
    // "&Böl" in print-and-leave mode: a completed split stays on the table; the window stays
    // open for the next split until the source is empty. Elsewhere the new bill is handed on.
    void BtnBolClick();

    // The window over the bill on screen.
    static void Run(TFDM& fdm);

private:
    void refresh();
    Task<void> finishPrinted(int newBill);
    static Task<void> handOn(TFDM& fdm, int source, int newBill);

    TFDM& fdm_;
    BillSplit split_;
    bool printedOnce_ = false;
    QList<BillLineRow> sourceLines_;
    QList<BillLineRow> newLines_;
    QLabel* LKaynak = nullptr;
    QLabel* LYeni = nullptr;
    QLabel* LKaynakToplam = nullptr;
    QLabel* LYeniToplam = nullptr;
    QListWidget* LstKaynak = nullptr;
    QListWidget* LstYeni = nullptr;
    LineMoveButtons keys_;
};

} // namespace pos
