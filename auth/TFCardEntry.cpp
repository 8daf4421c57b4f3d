/*
 * Base touch window for entering a card or password: a password-echo field with an on-screen
 * keypad, a message label, and Devam/Vazgeç buttons. Enter and Devam both run BtnDevamClick, which
 * cleans the entry and passes it to the subclass's check. An empty result accepts the window; any
 * other text is shown and the field is cleared for another try. Vazgeç rejects.
 */
#include "auth/TFCardEntry.h"

#include "auth/CardIdentity.h"
#include "ui/TouchControls.h"
#include "ui/TouchKeypad.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

TFCardEntry::TFCardEntry(const QString& name, const QString& caption, const QString& header,
                         const QString& okText, QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    auto* title = new QLabel(header, this);
    title->setObjectName(QStringLiteral("LBaslik"));
    QFont font = title->font();
    // This one 16-point font is reused for the message label and the entry field.
    font.setPointSize(16);
    title->setFont(font);
    title->setWordWrap(true);
    LMesaj = new QLabel(this);
    LMesaj->setObjectName(QStringLiteral("LMesaj"));
    LMesaj->setFont(font);
    ESifre = TouchLineEdit(QStringLiteral("ESifre"), this);
    ESifre->setEchoMode(QLineEdit::Password);
    ESifre->setFont(font);
    Keypad = new TouchKeypad(ESifre, false, this);
    QPushButton* BtnDevam = TouchButton(okText, QStringLiteral("BtnDevam"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnDevam);
    buttons->addWidget(BtnVazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(ESifre);
    layout->addWidget(Keypad);
    layout->addWidget(LMesaj);
    layout->addLayout(buttons);
    // Enter and the button share one handler, so pressing Enter confirms just like the button.
    connect(ESifre, &QLineEdit::returnPressed, this, &TFCardEntry::BtnDevamClick);
    connect(BtnDevam, &QPushButton::clicked, this, &TFCardEntry::BtnDevamClick);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFCardEntry::BtnDevamClick() {
    const QString entry = CleanCardEntry(ESifre->text());
    // When CleanCardEntry leaves nothing, the click is ignored: no message, and the field is not
    // cleared.
    if (entry.isEmpty())
        return;
    const QString message = check(entry);
    if (message.isEmpty()) {
        accept();
        return;
    }
    LMesaj->setText(message);
    // Clearing after a refusal makes the next entry start fresh instead of appending to the
    // refused one.
    ESifre->clear();
}

} // namespace pos
