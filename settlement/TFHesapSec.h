#pragma once

#include "settlement/PayerLookup.h"

#include <QDialog>
#include <vector>

class QListWidget;

namespace pos {

// "Hesap Seç": several current accounts carry the card just read; the cashier picks one.
class TFHesapSec : public QDialog {
    Q_OBJECT
public:
    explicit TFHesapSec(const std::vector<PayerAccount>& accounts, QWidget* parent = nullptr);
    int chosen() const; // index into the accounts, -1 when none

    // Shown modally: the chosen index, -1 when cancelled.
    static int choose(const std::vector<PayerAccount>& accounts);

private:
    QListWidget* LstHesap = nullptr;
};

} // namespace pos
