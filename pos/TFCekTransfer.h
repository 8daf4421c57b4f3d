#pragma once

#include "pos/BillTransfer.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace pos {

class TFDM;

// "Masa Listesi" of the bill transfer: a wizard of four pages ("Çek Seç", "Yeni Masa", "Yeni
// Garson", "Onayla"); a touch on an item goes on to the next page.
class TFCekTransfer : public QDialog {
    Q_OBJECT
public:
    explicit TFCekTransfer(TFDM& fdm, QWidget* parent = nullptr);

    void next();
    void previous();
    int page() const;
    // "&Onayla" on the last page; true when the transfer was made.
    bool BtnOnaylaClick();
    const BillTransferOutcome& outcome() const { return outcome_; }

    // The right, the window and the order command on the bill that carries the lines.
    static bool Run(TFDM& fdm);

private:
    void showPage(int page);
    void fillSummary();
    BillTransferRequest request() const;

    TFDM& fdm_;
    BillTransferOutcome outcome_;
    QList<int> bills_;
    QStringList tables_;
    QStringList waiters_; // "CODE:NAME"
    QStackedWidget* pages_ = nullptr;
    QListWidget* LstCek = nullptr;
    QListWidget* LstMasa = nullptr;
    QListWidget* LstGarson = nullptr;
    QLabel* LOzet = nullptr;
    QListWidget* LstSatirlar = nullptr;
    QPushButton* BtnOnceki = nullptr;
    QPushButton* BtnSonraki = nullptr;
    QPushButton* BtnOnayla = nullptr;
};

} // namespace pos
