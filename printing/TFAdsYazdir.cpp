/*
 * Builds a touch dialog where a card number is entered through a digit pad or the keyboard, and
 * the bill is then reprinted through ReprintLastBill. Both the reprint button and Return in the
 * field start reprint() through RunCommand. reprint awaits ReprintLastBill with the field's text
 * and the login's department code, and closes the dialog as accepted only when the outcome is
 * Printed. Sil clears the field and Kapat rejects the dialog.
 */
#include "printing/TFAdsYazdir.h"
#include "printing/BillReprint.h"

#include "platform/RunCommand.h"

#include "core/LoginContext.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pos {

TFAdsYazdir::TFAdsYazdir(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FAdsYazdir"));
    setWindowTitle(QStringLiteral("Adisyon Tekrar Yazdır"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Kart No"), this));
    EOdano_ = TouchLineEdit(QStringLiteral("EOdano"), this);
    QFont big = EOdano_->font();
    big.setPointSize(18);
    EOdano_->setFont(big);
    layout->addWidget(EOdano_);
    auto* pad = new QGridLayout;
    for (int digit = 1; digit <= 10; ++digit) {
        const int value = digit % 10; // 1..9, then 0
        QPushButton* key =
            TouchButton(QString::number(value), QStringLiteral("BtnDigit%1").arg(value), this);
        key->setMinimumWidth(kTouchHeight * 2);
        connect(key, &QPushButton::clicked, this,
                [this, value] { EOdano_->setText(EOdano_->text() + QString::number(value)); });
        // Keys fill rows of three: digits 1 to 9 take rows 0 to 2, and the tenth key (0) lands at
        // row (10-1)/3 = 3, column 1, between Sil at column 0 and the reprint button at column 2.
        pad->addWidget(key, (digit - 1) / 3, digit == 10 ? 1 : (digit - 1) % 3);
    }
    QPushButton* clear = TouchButton(QStringLiteral("Sil"), QStringLiteral("BtnSil"), this);
    clear->setMinimumWidth(kTouchHeight * 2);
    connect(clear, &QPushButton::clicked, EOdano_, &QLineEdit::clear);
    pad->addWidget(clear, 3, 0);
    QPushButton* start =
        TouchButton(QStringLiteral("&Tekrar Yazdır"), QStringLiteral("BtnTekrarYazdir"), this);
    connect(start, &QPushButton::clicked, this,
            [this] { RunCommand([this] { return reprint(); }); });
    pad->addWidget(start, 3, 2);
    layout->addLayout(pad);
    QPushButton* close = TouchButton(QStringLiteral("&Kapat"), QStringLiteral("BtnKapat"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close);
    connect(EOdano_, &QLineEdit::returnPressed, this,
            [this] { RunCommand([this] { return reprint(); }); });
}

Task<ReprintOutcome> TFAdsYazdir::reprint() {
    const ReprintOutcome outcome =
        co_await ReprintLastBill(fdm_, EOdano_->text(), LoginContext::current().DepartmentCode);
    // On any other outcome the dialog stays open with the number kept, so it can be corrected and
    // tried again. The outcome is still returned to RunCommand.
    if (outcome == ReprintOutcome::Printed)
        accept();
    co_return outcome;
}

} // namespace pos
