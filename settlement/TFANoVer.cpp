/*
 * Lets the cashier type the open bill's paper bill number on a letter pad and save it. run first
 * asks PaymentBillRefusal whether the bill may be edited and shows any refusal in red. Otherwise
 * it opens the window with the bill's current ADISYONNO, trimmed. Both the write button and Return
 * in the field call save, and the window is accepted only when SavePaperBillNumber succeeds.
 */
#include "settlement/TFANoVer.h"
#include "settlement/PaperBillNumber.h"
#include "settlement/PaymentAmounts.h"
#include "settlement/TouchLetterPad.h"

#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pos {

namespace {
// Every refusal in this file goes through here, so each one appears the same way: a big message in
// red.
void paperRefuse(const QString& text) {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}
} // namespace

TFANoVer::TFANoVer(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FANoVer"));
    setWindowTitle(QStringLiteral("Adisyon No"));
    QFont big = font();
    big.setPointSize(16);
    EANo = TouchLineEdit(QStringLiteral("EANo"), this);
    EANo->setFont(big);
    // The field takes no more than kPaperBillNumberLength characters, so no longer text can reach
    // SavePaperBillNumber.
    EANo->setMaxLength(kPaperBillNumberLength);
    EANo->setText(fdm_.tAdisyon.value(QStringLiteral("ADISYONNO")).toString().trimmed());
    auto* pad = new TouchLetterPad(EANo, true, this);

    QPushButton* BtnYaz = TouchButton(QStringLiteral("ANo ya Yaz"), QStringLiteral("BtnYaz"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(BtnYaz);
    actions->addWidget(BtnVazgec);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Adisyon No"), this));
    layout->addWidget(EANo);
    layout->addWidget(pad);
    layout->addLayout(actions);
    resize(760, 480);

    connect(BtnYaz, &QPushButton::clicked, this, &TFANoVer::save);
    connect(EANo, &QLineEdit::returnPressed, this, &TFANoVer::save);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFANoVer::save() {
    QString error;
    // On failure the window stays open with the text as typed, so the cashier can correct it and
    // press again.
    if (!SavePaperBillNumber(fdm_, EANo->text(), &error)) {
        paperRefuse(QStringLiteral("Adisyon No Kaydedilemedi : ") + error);
        return;
    }
    accept();
}

bool TFANoVer::run(TFDM& fdm) {
    if (QString refusal = PaymentBillRefusal(fdm, true); !refusal.isEmpty()) {
        paperRefuse(refusal);
        return false;
    }
    // The window lives on the stack and execModal returns before it goes out of scope.
    TFANoVer window(fdm);
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
