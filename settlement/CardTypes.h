#pragma once

#include <QString>
#include <vector>

namespace pos {

// A card type: a DEPART row of the group "KK"; its code is the desk card payments go to.
struct CardType {
    QString code, name;
};

// The card types, by name in Turkish order.
std::vector<CardType> CardTypes();
// The question that confirms the choice of a card type.
QString CardTypeConfirmText(const CardType& card);

} // namespace pos
