/*
 * Login window that closes only after a successful login or a confirmed cancel. UserLogin does the
 * work: start() prefills the code, UserLanguage selects the language when the code field is left,
 * and login()'s result decides whether to accept or where to move focus. Escape and window closing
 * are blocked until loggedIn_ or cancelled_ is set. run() shows the window modally and halts the
 * process when no login happened.
 */
#include "auth/TFLogin.h"

#include "auth/UserLogin.h"
#include "core/LoginContext.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "ui/TouchControls.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

TFLogin::TFLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(QStringLiteral("Login"));
    EUserKodu = TouchLineEdit(QStringLiteral("EUserKodu"), this);
    ESifre = TouchLineEdit(QStringLiteral("ESifre"), this);
    ESifre->setEchoMode(QLineEdit::Password);
    DBLLang = new QComboBox(this);
    DBLLang->setObjectName(QStringLiteral("DBLLang"));
    DBLLang->setMinimumHeight(kTouchHeight);
    // The empty first item is the fallback that EUserKoduExit selects at index 0.
    DBLLang->addItem(QString());
    DBLLang->addItems(UserLogin::Languages());
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kullanıcı Kodu"), EUserKodu);
    fields->addRow(QStringLiteral("Şifre"), ESifre);
    fields->addRow(QStringLiteral("Dil"), DBLLang);
    QPushButton* BtnOk = TouchButton(QStringLiteral("&Tamam"), QStringLiteral("BtnOk"), this);
    QPushButton* BtnCancel =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnCancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Enter moves to the next field; only the button confirms.
    connect(EUserKodu, &QLineEdit::returnPressed, ESifre, qOverload<>(&QWidget::setFocus));
    connect(EUserKodu, &QLineEdit::editingFinished, this, &TFLogin::EUserKoduExit);
    connect(ESifre, &QLineEdit::returnPressed, DBLLang, qOverload<>(&QWidget::setFocus));
    connect(BtnOk, &QPushButton::clicked, this, &TFLogin::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFLogin::BtnCancelClick);

    // Both back ends have the setup database, so the language stays visible.
    EUserKodu->setText(login_.start());
}

void TFLogin::EUserKoduExit() {
    const QString language = UserLogin::UserLanguage(EUserKodu->text());
    // MatchFixedString compares case-insensitively; an unknown or empty language gives -1, which
    // selects the blank item.
    const int index = DBLLang->findText(language, Qt::MatchFixedString);
    DBLLang->setCurrentIndex(index < 0 ? 0 : index);
}

void TFLogin::BtnOkClick() {
    const UserLogin::Result result =
        login_.login(EUserKodu->text(), ESifre->text(), DBLLang->currentText());
    switch (result) {
    case UserLogin::Result::LoggedIn:
        // The flag is set before accept so the guard in closeEvent does not hold the window open.
        loggedIn_ = true;
        accept();
        break;
    case UserLogin::Result::WrongPassword:
        // A wrong password keeps the code and selects the password, so retyping replaces it.
        ESifre->selectAll();
        ESifre->setFocus();
        break;
    case UserLogin::Result::EmptyCode:
    // An empty code and a wrong code both send focus back to the code field.
    case UserLogin::Result::WrongCode:
        EUserKodu->setFocus();
        break;
    }
}

void TFLogin::BtnCancelClick() {
    if (!Confirm(QStringLiteral("Program Kapanacaktır ; Emin misiniz ?")))
        return;
    // cancelled_ is set before reject so closeEvent lets the close through.
    cancelled_ = true;
    reject();
}

void TFLogin::keyPressEvent(QKeyEvent* event) {
    // Escape would close the window without a login.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TFLogin::closeEvent(QCloseEvent* event) {
    // Alt+F4 and the title bar's close are swallowed: Cancel asks first.
    if (!loggedIn_ && !cancelled_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TFLogin::run() {
    TFLogin window;
    // The modal result is ignored; the loggedIn flag decides.
    DialogService::instance().execModal(&window);
    if (!window.loggedIn()) {
        // haltProcess() returns a callable that is invoked here; false is returned only if that
        // call comes back.
        TFSDM::haltProcess()();
        return false;
    }
    return true;
}

} // namespace pos
