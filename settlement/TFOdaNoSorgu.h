#pragma once

#include "settlement/PayerLookup.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace pos {

// "Oda No ": the guest details of a room or a card without a bill; with "POS"/"KartGoster de
// Bakiye Goster " on, the folio's or the account's balance too.
class TFOdaNoSorgu : public QDialog {
    Q_OBJECT
public:
    explicit TFOdaNoSorgu(QWidget* parent = nullptr);

    // Looks up what the fields hold and shows it; false when nothing was found.
    bool query();

    static void run();

private:
    QLineEdit* EOdaNo = nullptr;
    QLineEdit* EKartNo = nullptr;
    QLabel* LBilgi = nullptr;
    QLabel* LMesaj = nullptr;
};

} // namespace pos
