/*
 * Shows the card types as a touch list. The cashier picks one and must confirm it in a big message
 * before its code is kept and the window accepts. choose reads CardTypes, tells in red when none
 * are defined, and returns the confirmed code or an empty string.
 */
#include "settlement/TFKKSec.h"

#include "platform/DialogService.h"
#include "ui/TouchControls.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace pos {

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
    // With no valid selection, the button and the double click both do nothing.
    if (row < 0 || row >= int(cards_.size()))
        return;
    // A wrong card type sends the payment to another desk: the cashier confirms it.
    if (ShowBigMessage(CardTypeConfirmText(cards_[size_t(row)]), true, 20,
                       QStringLiteral("black")) != 1)
        return;
    // chosen_ is set only on a confirmed choice, so chosenCode stays empty for a cancelled window.
    chosen_ = cards_[size_t(row)].code;
    accept();
}

QString TFKKSec::choose() {
    std::vector<CardType> cards = CardTypes();
    if (cards.empty()) {
        ShowBigMessage(QStringLiteral("Kredi Kartı Tanımlı Değil ! Kart türlerini departmanlarda "
                                      "\"KK\" grubuyla tanımlayınız."),
                       false, 20, QStringLiteral("red"));
        // Returns the same empty string as a cancel, so callers cannot tell the two apart; the red
        // message has already told the cashier.
        return {};
    }
    TFKKSec window(std::move(cards));
    if (DialogService::instance().execModal(&window) != QDialog::Accepted)
        return {};
    return window.chosenCode();
}

} // namespace pos
