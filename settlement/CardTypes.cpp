/*
 * Reads the card types from the DEPART rows of group KK, trims both columns and sorts them by name
 * with a Turkish collator; a failed query gives an empty list. CardTypeConfirmText builds the
 * question that confirms a chosen card.
 */
#include "settlement/CardTypes.h"

#include "core/SqlServices.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace pos {

std::vector<CardType> CardTypes() {
    const StatementResult rows = ExecReported(
        QStringLiteral("SELECT KODU,ADI FROM DEPART WHERE GRUBU=? ORDER BY ADI"), {"KK"});
    std::vector<CardType> cards;
    if (!rows.ok)
        return cards;
    for (const QVariantList& row : rows.rows)
        cards.push_back({row.value(0).toString().trimmed(), row.value(1).toString().trimmed()});
    // The engines order names by their own rules; people read them in Turkish order.
    const QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
    // stable_sort keeps the query's order among names that the collator finds equal.
    std::stable_sort(cards.begin(), cards.end(), [&](const CardType& a, const CardType& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return cards;
}

QString CardTypeConfirmText(const CardType& card) {
    return card.name + QStringLiteral(" Seçtiniz ; Lütfen Onaylayınız");
}

} // namespace pos
