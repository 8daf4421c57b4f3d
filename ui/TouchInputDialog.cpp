/*
 * Builds a modal prompt dialog with a field that is filled by on-screen pads, chosen from the
 * starting value. A masked field gets the digit keypad and the letter pad without its digit row. A
 * value ParseAmount accepts gets only the keypad with an extra "," key. Anything else, blank
 * values included, gets only the letter pad with its digit row. The buttons and the Enter key end
 * the dialog, and text() reads the field afterwards.
 */
#include "ui/TouchInputDialog.h"

#include "core/Formatting.h"
#include "ui/TouchControls.h"
#include "ui/TouchKeypad.h"
#include "ui/TouchLetterPad.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

TouchInputDialog::TouchInputDialog(const QString& caption, const QString& prompt,
                                   const QString& value, bool masked, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TouchInputDialog"));
    setWindowTitle(caption);
    setModal(true);
    LPrompt = new QLabel(prompt, this);
    LPrompt->setObjectName(QStringLiteral("LPrompt"));
    LPrompt->setWordWrap(true);
    QFont big = LPrompt->font();
    big.setPointSize(14);
    LPrompt->setFont(big);
    EGiris = TouchLineEdit(QStringLiteral("EGiris"), this);
    big.setPointSize(18);
    EGiris->setFont(big);
    EGiris->setText(value);
    // The pads type with QLineEdit::insert, which replaces the selection, so the first key touched
    // overwrites the whole preset value instead of appending to it.
    EGiris->selectAll();
    if (masked)
        EGiris->setEchoMode(QLineEdit::Password);

    double number = 0;
    // Only unmasked, non-blank values are tested, so a password that happens to be all digits
    // never gets the "," key, and an empty amount field shows letters.
    const bool numeric = !masked && !value.trimmed().isEmpty() && ParseAmount(value, &number);
    auto* pads = new QHBoxLayout;
    // Masked input gets both pads; the letter pad is then built without digits because the keypad
    // already has them.
    if (numeric || masked) {
        // false leaves out the Login key, so the "," key is the first extra key, in the row under
        // 0, 00 and Sil.
        keypad_ = new TouchKeypad(EGiris, false, this);
        if (numeric)
            keypad_->addKey(QStringLiteral(","), QStringLiteral(","), QStringLiteral("BtnKusurat"));
        pads->addWidget(keypad_);
    }
    if (!numeric) {
        letters_ = new TouchLetterPad(EGiris, !masked, this);
        // Stretch factor 1 lets the letter pad take the width that the fixed-size keypad leaves.
        pads->addWidget(letters_, 1);
    }

    QPushButton* ok = TouchButton(QStringLiteral("&Tamam"), QStringLiteral("BtnTamam"), this);
    QPushButton* cancel = TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    for (QPushButton* button : {ok, cancel}) {
        button->setMinimumSize(160, 64);
        // Keeping focus off the buttons leaves it in the field, so a physical Enter still reaches
        // returnPressed.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter accepts just like the first button; nothing here validates the text before accepting.
    connect(EGiris, &QLineEdit::returnPressed, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LPrompt);
    layout->addWidget(EGiris);
    layout->addLayout(pads, 1);
    layout->addLayout(buttons);
    EGiris->setFocus();
}

// The text is returned whether the dialog was accepted or rejected, so the caller must check the
// exec result first.
QString TouchInputDialog::text() const {
    return EGiris->text();
}

} // namespace pos
