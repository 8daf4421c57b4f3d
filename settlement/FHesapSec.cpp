/*
 * A touch-sized dialog that lists payer accounts and reports the row that was picked.
 * ChooseAccountWindow runs it modally through DialogService and returns the row index, or -1 when
 * the dialog is not accepted.
 */
#include "settlement/FHesapSec.h"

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
    QFont big = font();
    big.setPointSize(14);
    LstHesap = new QListWidget(this);
    LstHesap->setObjectName(QStringLiteral("LstHesap"));
    LstHesap->setFont(big);
    for (const PayerAccount& a : accounts) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1   %2   %3").arg(a.id).arg(a.title, a.kind), LstHesap);
        item->setSizeHint(QSize(0, kTouchHeight));
    }
    // The first row is preselected so that Seç works without touching the list; with no accounts
    // the current row stays -1.
    if (!accounts.empty())
        LstHesap->setCurrentRow(0);
    QPushButton* BtnSec = TouchButton(QStringLiteral("&Seç"), QStringLiteral("BtnSec"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnSec);
    buttons->addWidget(BtnVazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LstHesap);
    layout->addLayout(buttons);
    resize(520, 400);
    connect(BtnSec, &QPushButton::clicked, this, [this] {
        // Seç accepts only while a row is current; a double click accepts at once.
        if (chosen() >= 0)
            accept();
    });
    connect(LstHesap, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

int TFHesapSec::chosen() const {
    return LstHesap->currentRow();
}

int ChooseAccountWindow(const std::vector<PayerAccount>& accounts) {
    TFHesapSec window(accounts);
    // Any result other than Accepted, including closing the window, gives -1.
    if (DialogService::instance().execModal(&window) != QDialog::Accepted)
        return -1;
    return window.chosen();
}

} // namespace pos
