#include "pos/TFIkram.h"

#include "core/Formatting.h"
#include "core/TDDSet.h"
#include "platform/DialogService.h"
#include "pos/OrderEntry.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"
#include "ui/TouchKeypad.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace pos {

TFIkram::TFIkram(TFDM& fdm, QWidget* parent) : QDialog(parent), corrections_(fdm) {
    setObjectName(QStringLiteral("FIkram"));
    setWindowTitle(QStringLiteral("İkram"));
    QFont big = font();
    big.setPointSize(14);
    EAdet = TouchLineEdit(QStringLiteral("EAdet"), this);
    EAdet->setFont(big);
    const double quantity = fdm.tAdsSatir.value(QStringLiteral("ADET")).toDouble();
    EAdet->setText(FormatNumber(quantity, quantity == std::round(quantity) ? 0 : 3));
    auto* keypad = new TouchKeypad(EAdet, false, this);
    keypad->addKey(QStringLiteral(","), QStringLiteral(","), QStringLiteral("BtnVirgul"));
    QPushButton* BtnIkramEt =
        TouchButton(QStringLiteral("&İkram Et"), QStringLiteral("BtnIkramEt"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);

    auto* form = new QHBoxLayout;
    form->addWidget(new QLabel(QStringLiteral("İkram Edilen"), this));
    form->addWidget(EAdet);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(BtnIkramEt);
    actions->addWidget(BtnVazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(keypad, 0, Qt::AlignHCenter);
    layout->addLayout(actions);
    resize(500, 500);

    connect(BtnIkramEt, &QPushButton::clicked, this, &TFIkram::BtnIkramEtClick);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFIkram::BtnIkramEtClick() {
    double quantity = 0;
    if (!OrderEntry::ParseDecimal(EAdet->text().trimmed(), &quantity)) {
        ShowBigMessage(QStringLiteral("İkram Adedini Rakam Olarak Giriniz"), false, 20,
                       QStringLiteral("red"));
        return;
    }
    if (corrections_.GiveComplimentary(quantity))
        accept();
}

bool TFIkram::Run(TFDM& fdm) {
    LineCorrections corrections(fdm);
    if (!corrections.ComplimentaryAllowed())
        return false;
    const double quantity = fdm.tAdsSatir.value(QStringLiteral("ADET")).toDouble();
    if (std::floor(quantity) <= 1)
        return corrections.GiveComplimentary(quantity);
    TFIkram window(fdm);
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
