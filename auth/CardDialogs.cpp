/*
 * Builds the touch dialogs that read a card or password for a single check. TFCardEntry lays out a
 * password field, a keypad, a message line and the two buttons, cleans each entry and passes it to
 * the subclass's check(). An empty message from check() accepts the dialog; anything else is shown
 * and the field is emptied for another try. TFKasiyerSifre lends one operation's right through
 * another waiter's card, and TFYetkiKontrol identifies the current waiter. CashierOverride and
 * IdentifyWaiter run them modally through DialogService.
 */
#include "auth/CardDialogs.h"

#include "auth/CardIdentity.h"
#include "auth/Login.h"
#include "auth/Rights.h"
#include "auth/TouchKeypad.h"
#include "platform/DialogService.h"
#include "ui/TouchControls.h"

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
    font.setPointSize(16);
    title->setFont(font);
    title->setWordWrap(true);
    LMesaj = new QLabel(this);
    LMesaj->setObjectName(QStringLiteral("LMesaj"));
    LMesaj->setFont(font);
    ESifre = TouchLineEdit(QStringLiteral("ESifre"), this);
    ESifre->setEchoMode(QLineEdit::Password);
    ESifre->setFont(font);
    // The keypad writes into ESifre, so touch input and a card reader typing into the field reach
    // the same text.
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
    // The Enter that a card reader or keyboard sends after an entry acts like pressing the
    // continue button.
    connect(ESifre, &QLineEdit::returnPressed, this, &TFCardEntry::BtnDevamClick);
    connect(BtnDevam, &QPushButton::clicked, this, &TFCardEntry::BtnDevamClick);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFCardEntry::BtnDevamClick() {
    const QString entry = CleanCardEntry(ESifre->text());
    // An entry that is empty once the station's strip texts are removed is ignored, and no message
    // is shown.
    if (entry.isEmpty())
        return;
    const QString message = check(entry);
    if (message.isEmpty()) {
        accept();
        return;
    }
    LMesaj->setText(message);
    // The entry is cleared after a refusal, so the next card read does not add its text to the old
    // one.
    ESifre->clear();
}

TFKasiyerSifre::TFKasiyerSifre(const QString& operation, QWidget* parent)
    : TFCardEntry(QStringLiteral("FKasiyerSifre"), QStringLiteral("Kasiyer Şifre"), operation,
                  QStringLiteral("&Devam"), parent),
      operation_(operation) {}

QString TFKasiyerSifre::check(const QString& entry) {
    // The check fails when the entry belongs to no waiter, or when that waiter's group lacks the
    // operation with YETKIVAR above 0.
    if (!CashierEntryAllows(operation_, entry))
        return QStringLiteral("Kart Onaylanmadı...");
    // The override is written to the audit log only after a successful check, before the dialog
    // closes.
    RecordCashierOverride(operation_, entry);
    return {};
}

bool CashierOverride(const QString& operation) {
    TFKasiyerSifre window(operation);
    // Vazgeç and closing the window reject the dialog, so only an accepted entry returns true.
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

TFYetkiKontrol::TFYetkiKontrol(QWidget* parent)
    : TFCardEntry(QStringLiteral("FYetkiKontrol"), QStringLiteral("Yetki Kontrol"),
                  QStringLiteral("Lütfen Garson Kartınızı Okutunuz"), QStringLiteral("&Tamam"),
                  parent) {}

QString TFYetkiKontrol::check(const QString& entry) {
    // On success, IdentifyWaiterEntry has already written the waiter's code, name and level into
    // the login context.
    return IdentifyWaiterEntry(entry);
}

bool IdentifyWaiter() {
    TFYetkiKontrol window;
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
