/*
 * Lets the user pick one printer from a given list and confirm with Yazdir or back out with
 * Vazgeç. The caller reads chosenPrinter() after running the dialog.
 */
#include "printing/TFDosCikti.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

TFDosCikti::TFDosCikti(const QStringList& printers, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FDosCikti"));
    setWindowTitle(QStringLiteral("Yazici Seçimi"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Lütfen &Yaziciyi Seçiniz :"), this);
    printers_ = new QComboBox(this);
    printers_->setObjectName(QStringLiteral("CBYazici"));
    printers_->addItems(printers);
    printers_->setMinimumHeight(48);
    // The buddy makes the label's &Y mnemonic (Alt+Y) move focus to the printer list.
    label->setBuddy(printers_);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("Ya&zdir"), this);
    print->setObjectName(QStringLiteral("BtnYazdir"));
    auto* cancel = new QPushButton(QStringLiteral("&Vazgeç"), this);
    cancel->setObjectName(QStringLiteral("BtnVazgec"));
    for (QPushButton* b : {print, cancel}) {
        b->setMinimumSize(140, 56);
        buttons->addWidget(b);
    }
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(printers_);
    layout->addLayout(buttons);
}

QString TFDosCikti::chosenPrinter() const {
    // Returns the shown text even after a cancel, and an empty string when the list was given
    // empty, so callers must check the dialog's result first.
    return printers_->currentText();
}

} // namespace pos
