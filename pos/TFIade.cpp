#include "pos/TFIade.h"

#include "platform/DialogService.h"
#include "pos/OrderEntry.h"
#include "ui/TouchControls.h"
#include "ui/TouchKeypad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace pos {

TFIade::TFIade(TFDM& fdm, QWidget* parent) : QDialog(parent), corrections_(fdm) {
    setObjectName(QStringLiteral("FIade"));
    setWindowTitle(QStringLiteral("İade"));
    QFont big = font();
    big.setPointSize(14);
    EAdet = TouchLineEdit(QStringLiteral("EAdet"), this);
    EAdet->setFont(big);
    auto* keypad = new TouchKeypad(EAdet, false, this);
    keypad->addKey(QStringLiteral(","), QStringLiteral(","), QStringLiteral("BtnVirgul"));
    QPushButton* BtnIadeEt =
        TouchButton(QStringLiteral("&İade Et"), QStringLiteral("BtnIadeEt"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);

    auto* form = new QHBoxLayout;
    form->addWidget(new QLabel(QStringLiteral("İade Edilen"), this));
    form->addWidget(EAdet);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(BtnIadeEt);
    actions->addWidget(BtnVazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(keypad, 0, Qt::AlignHCenter);
    layout->addLayout(actions);
    resize(500, 500);

    connect(BtnIadeEt, &QPushButton::clicked, this, &TFIade::BtnIadeEtClick);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFIade::BtnIadeEtClick() {
    const QString typed = EAdet->text().trimmed();
    if (typed.isEmpty()) {
        ShowBigMessage(QStringLiteral("Iade Adedini Giriniz"), false, 20, QStringLiteral("red"));
        return;
    }
    double quantity = 0;
    if (!OrderEntry::ParseDecimal(typed, &quantity) || std::fabs(quantity - 9999) < 1e-9) {
        ShowBigMessage(QStringLiteral("Iade Adedini Rakam Olarak Giriniz"), false, 20,
                       QStringLiteral("red"));
        return;
    }
    if (corrections_.ReturnLine(quantity))
        accept();
}

bool TFIade::Run(TFDM& fdm) {
    LineCorrections corrections(fdm);
    if (!corrections.ReturnAllowed())
        return false;
    TFIade window(fdm);
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
