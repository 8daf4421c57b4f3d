/*
 * Asks what to do when the chosen table already has an open bill: the two choice buttons store an
 * extra bill or a merge in choice_ and accept, while "Vazgeç" rejects and leaves choice_ unset.
 * ask() shows a window modally and returns that stored choice.
 */
#include "pos/TFCekBirles.h"

#include "platform/DialogService.h"
#include "ui/TouchControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

TFCekBirles::TFCekBirles(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FCekBirles"));
    setWindowTitle(QStringLiteral("Çek Birleştir"));
    auto* question = new QLabel(QStringLiteral("Seçilen Masa Dolu ; Ne Yapılsın ?"), this);
    QFont big = question->font();
    big.setPointSize(16);
    question->setFont(big);
    QPushButton* BtnEkAdisyon =
        TouchButton(QStringLiteral("Ek Adisyon Aç"), QStringLiteral("BtnEkAdisyon"), this);
    QPushButton* BtnBirlestir =
        TouchButton(QStringLiteral("Var Olanla Birleştir"), QStringLiteral("BtnBirlestir"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {BtnEkAdisyon, BtnBirlestir, BtnVazgec})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addLayout(buttons);
    connect(BtnEkAdisyon, &QPushButton::clicked, this, [this] {
        choice_ = OccupiedBillChoice::ExtraBill;
        accept();
    });
    connect(BtnBirlestir, &QPushButton::clicked, this, [this] {
        choice_ = OccupiedBillChoice::Merge;
        accept();
    });
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

// Any close without a choice button, Vazgeç or otherwise, leaves choice_ empty and returns
// nullopt.
std::optional<OccupiedBillChoice> TFCekBirles::ask() {
    TFCekBirles window;
    DialogService::instance().execModal(&window);
    return window.choice();
}

} // namespace pos
