#pragma once

#include "settlement/CardTypes.h"

#include <QDialog>
#include <QString>
#include <vector>

class QListWidget;

namespace pos {

// "Kredi Kartını Seçiniz": the card types in a list; a choice is confirmed before it is kept.
class TFKKSec : public QDialog {
    Q_OBJECT
public:
    explicit TFKKSec(std::vector<CardType> cards, QWidget* parent = nullptr);
    QString chosenCode() const { return chosen_; }

    // The card type window; the chosen KODU, empty when cancelled (or when none is defined, told).
    static QString choose();

private:
    void confirmChoice();

    std::vector<CardType> cards_;
    QListWidget* LstKart = nullptr;
    QString chosen_;
};

} // namespace pos
