#include "settlement/TFKKSec.h"

#include "core/SqlServices.h"
#include "platform/DialogService.h"
#include "ui/TouchControls.h"

#include <QCollator>
#include <QListWidget>
#include <QVBoxLayout>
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
    std::stable_sort(cards.begin(), cards.end(), [&](const CardType& a, const CardType& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return cards;
}

QString CardTypeConfirmText(const CardType& card) {
    return card.name + QStringLiteral(" Seçtiniz ; Lütfen Onaylayınız");
}

TFKKSec::TFKKSec(std::vector<CardType> cards, QWidget* parent)
    : QDialog(parent), cards_(std::move(cards)) {
    setObjectName(QStringLiteral("FKKSec"));
    setWindowTitle(QStringLiteral("Kredi Kartını Seçiniz"));
    LstKart = TouchChoiceList(QStringLiteral("LstKart"), this);
    for (const CardType& card : cards_)
        AddTouchChoice(LstKart, card.name);
    QPushButton* BtnSec = nullptr;
    QHBoxLayout* buttons = TouchChoiceButtons(this, &BtnSec);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LstKart, 1);
    layout->addLayout(buttons);
    resize(480, 420);
    connect(BtnSec, &QPushButton::clicked, this, &TFKKSec::confirmChoice);
    connect(LstKart, &QListWidget::itemDoubleClicked, this, &TFKKSec::confirmChoice);
}

void TFKKSec::confirmChoice() {
    const int row = LstKart->currentRow();
    if (row < 0 || row >= int(cards_.size()))
        return;
    // A wrong card type sends the payment to another desk: the cashier confirms it.
    if (ShowBigMessage(CardTypeConfirmText(cards_[size_t(row)]), true, 20,
                       QStringLiteral("black")) != 1)
        return;
    chosen_ = cards_[size_t(row)].code;
    accept();
}

QString ChooseCardType() {
    std::vector<CardType> cards = CardTypes();
    if (cards.empty()) {
        ShowBigMessage(QStringLiteral("Kredi Kartı Tanımlı Değil ! Kart türlerini departmanlarda "
                                      "\"KK\" grubuyla tanımlayınız."),
                       false, 20, QStringLiteral("red"));
        return {};
    }
    TFKKSec window(std::move(cards));
    if (DialogService::instance().execModal(&window) != QDialog::Accepted)
        return {};
    return window.chosenCode();
}

} // namespace pos
