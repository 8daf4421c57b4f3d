/*
 * Shows payer accounts as a touch list, one row per account with id, title and kind, and lets the
 * cashier pick one. Rows are added in the order of the vector, so the row returned by choose
 * indexes the same accounts the caller passed; cancelling gives -1.
 */
#include "settlement/TFHesapSec.h"

#include "platform/DialogService.h"
#include "ui/TouchControls.h"

#include <QFont>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace pos {

TFHesapSec::TFHesapSec(const std::vector<PayerAccount>& accounts, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FHesapSec"));
    setWindowTitle(QStringLiteral("Hesap Seç"));
    LstHesap = TouchChoiceList(QStringLiteral("LstHesap"), this);
    for (const PayerAccount& a : accounts)
        AddTouchChoice(LstHesap, QStringLiteral("%1   %2   %3").arg(a.id).arg(a.title, a.kind));
    QPushButton* BtnSec = nullptr;
    QHBoxLayout* buttons = TouchChoiceButtons(this, &BtnSec);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LstHesap);
    layout->addLayout(buttons);
    resize(520, 400);
    // The choice button closes the window only when a row is selected. A double click always lands
    // on an item, so it accepts directly.
    connect(BtnSec, &QPushButton::clicked, this, [this] {
        if (chosen() >= 0)
            accept();
    });
    connect(LstHesap, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int TFHesapSec::chosen() const {
    return LstHesap->currentRow();
}

int TFHesapSec::choose(const std::vector<PayerAccount>& accounts) {
    TFHesapSec window(accounts);
    if (DialogService::instance().execModal(&window) != QDialog::Accepted)
        return -1;
    // Read after execModal returns, while the window still exists on the stack.
    return window.chosen();
}

} // namespace pos
