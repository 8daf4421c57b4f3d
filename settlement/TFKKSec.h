#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QListWidget;

namespace pos {

// A card type: a DEPART row of the group "KK"; its code is the desk card payments go to.
struct CardType {
    QString code, name;
};

// The card types, by name in Turkish order.
std::vector<CardType> CardTypes();
// The question that confirms the choice of a card type.
QString CardTypeConfirmText(const CardType& card);
// The card type window; the chosen KODU, empty when cancelled (or when none is defined, told).
QString ChooseCardType();

// "Kredi Kartını Seçiniz": the card types in a list; a choice is confirmed before it is kept.
class TFKKSec : public QDialog {
    Q_OBJECT
public:
    explicit TFKKSec(std::vector<CardType> cards, QWidget* parent = nullptr);
    QString chosenCode() const { return chosen_; }

private:
    void confirmChoice();

    std::vector<CardType> cards_;
    QListWidget* LstKart = nullptr;
    QString chosen_;
};

} // namespace pos
