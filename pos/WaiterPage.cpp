/*
 * Builds a touch page with a password-echo card field and a grid of waiter buttons, four per row,
 * paged by WaiterPageStep. refresh reloads the waiters for the login's department, clears the card
 * and shows the first page. A card read in the field is checked and kept in card_ until a waiter
 * button is clicked. choose then passes both to ChooseWaiterForBill and emits one of two signals
 * depending on its result. The paging buttons move first_ by a page and rebuild the grid from
 * waiters_.
 */
#include "pos/WaiterPage.h"

#include "core/LoginContext.h"
#include "pos/PosSettings.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

namespace {

constexpr int kWaiterPageColumns = 4;

} // namespace

WaiterPage::WaiterPage(TFDM& fdm, QWidget* parent) : QWidget(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("WaiterPage"));
    auto* box = new QGroupBox(QStringLiteral("Lütfen Kartınızı Okutunuz"), this);
    box->setObjectName(QStringLiteral("GbKart"));
    EKart = TouchLineEdit(QStringLiteral("EKart"), box);
    // Password echo keeps the card number off the screen while it is read.
    EKart->setEchoMode(QLineEdit::Password);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->addWidget(EKart);
    connect(EKart, &QLineEdit::returnPressed, this, &WaiterPage::cardEntered);

    buttons_ = new QWidget(this);
    buttons_->setObjectName(QStringLiteral("WaiterButtons"));
    grid_ = new QGridLayout(buttons_);
    grid_->setSpacing(6);
    BtnOnceki = TouchButton(QStringLiteral("Önceki"), QStringLiteral("BtnOnceki"), this);
    BtnSonraki = TouchButton(QStringLiteral("Sonraki"), QStringLiteral("BtnSonraki"), this);
    connect(BtnOnceki, &QPushButton::clicked, this, [this] {
        // The offset is clamped at 0. Example: first_ 3 and a page of 8 go back to 0, not -5.
        first_ = qMax(0, first_ - pageSize());
        showPage();
    });
    connect(BtnSonraki, &QPushButton::clicked, this, [this] {
        // The offset moves only when another page exists. Example: with 20 waiters and a page of
        // 8, first_ goes 0, 8, 16 and then stays at 16.
        if (first_ + pageSize() < int(waiters_.size()))
            first_ += pageSize();
        showPage();
    });
    auto* paging = new QHBoxLayout;
    paging->addWidget(BtnOnceki);
    paging->addStretch();
    paging->addWidget(BtnSonraki);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(buttons_, 1);
    layout->addLayout(paging);
}

int WaiterPage::pageSize() const {
    return WaiterPageStep();
}

void WaiterPage::refresh() {
    EKart->clear();
    card_ = WaiterCard{};
    waiters_ = WaitersForPage(LoginContext::current().DepartmentCode);
    first_ = 0;
    showPage();
}

void WaiterPage::showPage() {
    // Taking item 0 until none is left empties the grid. Each layout item is deleted at once, and
    // its button is deleted later.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Gone at once for the eye and for lookups by name; deleted once its click is over.
            old->hide();
            old->setObjectName(QString());
            old->deleteLater();
        }
        delete item;
    }
    // last is exclusive. Example: 20 waiters, first_ 16 and a page of 8 give last 20, so buttons
    // for waiters 16 to 19.
    const int last = qMin(int(waiters_.size()), first_ + pageSize());
    for (int i = first_; i < last; ++i) {
        // The row is a copy captured by the lambda, so a button keeps its waiter even after
        // refresh replaces waiters_.
        const WaiterRow waiter = waiters_[size_t(i)];
        QPushButton* button =
            TouchButton(waiter.name, QStringLiteral("garson_") + waiter.code, buttons_);
        button->setMinimumHeight(kTouchHeight + 24);
        connect(button, &QPushButton::clicked, this, [this, waiter] { choose(waiter); });
        // The slot follows from the position on the page. Example: position 5 goes to row 1,
        // column 1.
        grid_->addWidget(button, (i - first_) / kWaiterPageColumns,
                         (i - first_) % kWaiterPageColumns);
    }
    // The buttons are enabled only when an earlier or later page exists, matching the paging
    // lambdas' own bounds.
    BtnOnceki->setEnabled(first_ > 0);
    BtnSonraki->setEnabled(last < int(waiters_.size()));
}

void WaiterPage::cardEntered() {
    card_ = CheckWaiterCard(LoginContext::current().DepartmentCode, EKart->text());
    // A refused card is cleared for another read. An accepted one stays in card_ until a waiter is
    // chosen.
    if (!card_.accepted)
        EKart->clear();
}

void WaiterPage::choose(const WaiterRow& waiter) {
    const bool chosen = ChooseWaiterForBill(fdm_, waiter, card_);
    // The card is reset after every choice, so one card read serves one choice only.
    EKart->clear();
    card_ = WaiterCard{};
    if (chosen)
        emit waiterChosen();
    else
        emit workPageNeeded();
}

} // namespace pos
