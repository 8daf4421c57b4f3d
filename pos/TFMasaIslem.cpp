/*
 * Offers a new bill, a reservation, cleaning or closing for one table, from a modal touch dialog.
 * The fields are the table number, the persons (an editable combo of 1 to 20), the waiter (locked
 * to a preset when the department setup asks) and a name. An on-screen keypad types into the field
 * recorded in active_ and activeField_, while Enter or Return steps through the fields in a fixed
 * order. Each command calls a table operation with the field texts. On success, finish stores a
 * TableDialogAction and accepts the dialog, and run returns that action, or Nothing on cancel.
 */
#include "pos/TFMasaIslem.h"

#include "core/LoginContext.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

namespace {

// Persons text is capped at 4 characters, and the keypad is 10 columns wide.
constexpr int kMasaIslemPersonsLength = 4;
constexpr int kMasaIslemKeyColumns = 10;

// autoDefault is turned off so a key never becomes the dialog's default button. That way Return in
// a field triggers only nextField.
QPushButton* masaIslemKey(const QString& text, const QString& name, QWidget* parent) {
    auto* key = new QPushButton(text, parent);
    key->setObjectName(name);
    key->setAutoDefault(false);
    key->setFocusPolicy(Qt::NoFocus); // the field keeps the focus
    key->setMinimumSize(kTouchHeight + 8, kTouchHeight);
    return key;
}

} // namespace

TFMasaIslem::TFMasaIslem(TFDM& fdm, const QString& table, QWidget* parent)
    : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FMasaIslem"));
    setWindowTitle(QStringLiteral("Masa İşlem"));
    // The setup is read for the login department. It tells whether persons are compulsory, lists
    // the waiters and may lock a preset waiter.
    const TableDialogSetup setup = ReadTableDialogSetup(LoginContext::current().DepartmentCode);
    QFont big = font();
    big.setPointSize(14);
    setFont(big);

    auto* title = new QLabel(QStringLiteral("İstediğiniz İşlemi Seçiniz"), this);
    title->setObjectName(QStringLiteral("LBaslik"));
    EMasaNo = TouchLineEdit(QStringLiteral("EMasaNo"), this);
    EMasaNo->setText(table);
    EMasaNo->setMaxLength(10);
    CbKisi = new QComboBox(this);
    CbKisi->setObjectName(QStringLiteral("CbKisi"));
    CbKisi->setEditable(true);
    CbKisi->setMinimumHeight(kTouchHeight);
    for (int i = 1; i <= 20; ++i)
        CbKisi->addItem(QString::number(i));
    CbKisi->lineEdit()->setMaxLength(kMasaIslemPersonsLength);
    // When persons are compulsory the text starts empty, so the user must enter it. Otherwise it
    // starts at "1".
    CbKisi->setEditText(setup.personsCompulsory ? QString() : QStringLiteral("1"));
    CbGarson = new QComboBox(this);
    CbGarson->setObjectName(QStringLiteral("CbGarson"));
    CbGarson->setMinimumHeight(kTouchHeight);
    // An empty first item means no waiter is chosen by default.
    CbGarson->addItem(QString());
    CbGarson->addItems(setup.waiters);
    // A locked preset waiter is added if it is missing from the list, then selected, and the combo
    // is disabled. nextField then skips the waiter step.
    if (setup.waiterLocked) {
        if (CbGarson->findText(setup.presetWaiter) < 0)
            CbGarson->addItem(setup.presetWaiter);
        CbGarson->setCurrentText(setup.presetWaiter);
        CbGarson->setEnabled(false);
    }
    EAdi = TouchLineEdit(QStringLiteral("EAdi"), this);
    EAdi->setMaxLength(15);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Masa No"), EMasaNo);
    fields->addRow(QStringLiteral("Kişi"), CbKisi);
    fields->addRow(QStringLiteral("Garson"), CbGarson);
    fields->addRow(QStringLiteral("Adı"), EAdi);
    // Each typed field reports focus and clicks to eventFilter. Return in any of them moves on to
    // the next field.
    for (QLineEdit* field : {EMasaNo, CbKisi->lineEdit(), EAdi}) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::returnPressed, this, &TFMasaIslem::nextField);
    }

    // The keypad: digits, "/", the letters, "Sil" and Enter.
    auto* keys = new QGridLayout;
    keys->setSpacing(4);
    QStringList texts;
    for (char c = '0'; c <= '9'; ++c)
        texts << QString(QLatin1Char(c));
    texts << QStringLiteral("/");
    for (char c = 'A'; c <= 'Z'; ++c)
        texts << QString(QLatin1Char(c));
    // The 37 keys (digits, "/", A to Z) fill rows of 10 columns. "/" lands at row 1, column 0.
    // "Sil" takes index 37 (row 3, column 7), and Enter takes index 38, spanning columns 8 and 9,
    // which completes the fourth row.
    int at = 0;
    for (const QString& text : texts) {
        // "/" gets the name "Key_Slash"; every other key is named after its text.
        const QString name =
            QStringLiteral("Key_") + (text == QLatin1String("/") ? QStringLiteral("Slash") : text);
        QPushButton* key = masaIslemKey(text, name, this);
        connect(key, &QPushButton::clicked, this, [this, text] { type(text); });
        keys->addWidget(key, at / kMasaIslemKeyColumns, at % kMasaIslemKeyColumns);
        ++at;
    }
    QPushButton* sil = masaIslemKey(QStringLiteral("Sil"), QStringLiteral("KeySil"), this);
    connect(sil, &QPushButton::clicked, this, &TFMasaIslem::clearField);
    keys->addWidget(sil, at / kMasaIslemKeyColumns, at % kMasaIslemKeyColumns);
    ++at;
    QPushButton* enter = masaIslemKey(QStringLiteral("Enter"), QStringLiteral("KeyEnter"), this);
    connect(enter, &QPushButton::clicked, this, &TFMasaIslem::nextField);
    keys->addWidget(enter, at / kMasaIslemKeyColumns, at % kMasaIslemKeyColumns, 1, 2);

    QPushButton* BtnYeniCek =
        TouchButton(QStringLiteral("&Yeni Çek Aç"), QStringLiteral("BtnYeniCek"), this);
    QPushButton* BtnRezerv =
        TouchButton(QStringLiteral("Masa &Rezerv "), QStringLiteral("BtnRezerv"), this);
    QPushButton* BtnTemizle =
        TouchButton(QStringLiteral("Masa &Temizle"), QStringLiteral("BtnTemizle"), this);
    QPushButton* BtnKapat =
        TouchButton(QStringLiteral("Masa &Kapat   "), QStringLiteral("BtnKapat"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* commands = new QVBoxLayout;
    for (QPushButton* b : {BtnYeniCek, BtnRezerv, BtnTemizle, BtnKapat, BtnVazgec}) {
        b->setMinimumHeight(kTouchHeight + 16);
        commands->addWidget(b);
    }
    commands->addStretch();
    // The reserve, clean and close commands each finish with RefreshMap only when their operation
    // returns true. Otherwise the dialog stays open.
    connect(BtnYeniCek, &QPushButton::clicked, this, &TFMasaIslem::BtnYeniCekClick);
    connect(BtnRezerv, &QPushButton::clicked, this, [this] {
        if (ReserveTable(fdm_, EMasaNo->text(), persons(), EAdi->text()))
            finish(TableDialogAction::RefreshMap);
    });
    connect(BtnTemizle, &QPushButton::clicked, this, [this] {
        if (CleanTable(fdm_, EMasaNo->text()))
            finish(TableDialogAction::RefreshMap);
    });
    connect(BtnKapat, &QPushButton::clicked, this, [this] {
        if (CloseTableForUse(fdm_, EMasaNo->text()))
            finish(TableDialogAction::RefreshMap);
    });
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(title);
    left->addLayout(fields);
    left->addLayout(keys);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(commands);
    // The focus starts on persons only when persons are compulsory and a table was passed in.
    // Otherwise it starts on the table number.
    focusField(setup.personsCompulsory && !table.isEmpty() ? TableDialogField::Persons
                                                           : TableDialogField::Table);
}

// An editable combo's currentText returns the typed text, so a count above 20 can still be
// entered, up to 4 characters.
QString TFMasaIslem::persons() const {
    return CbKisi->currentText();
}

// Both focus and mouse presses update the target, so tapping a field makes it the keypad target.
// The field enum and the line-edit pointer are kept in step.
bool TFMasaIslem::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        if (watched == EMasaNo)
            activeField_ = TableDialogField::Table;
        else if (watched == CbKisi->lineEdit())
            activeField_ = TableDialogField::Persons;
        else if (watched == EAdi)
            activeField_ = TableDialogField::Name;
        if (auto* field = qobject_cast<QLineEdit*>(watched))
            active_ = field;
    }
    return QDialog::eventFilter(watched, event);
}

// The waiter is chosen by touch, so active_ becomes null and keypad keys do nothing until another
// field is chosen. That case returns before setFocus. The default branch covers Table and any
// other value, and sets activeField_ to Table.
void TFMasaIslem::focusField(TableDialogField field) {
    activeField_ = field;
    switch (field) {
    case TableDialogField::Persons:
        active_ = CbKisi->lineEdit();
        break;
    case TableDialogField::Waiter:
        active_ = nullptr; // chosen by touch, not typed
        CbGarson->setFocus();
        return;
    case TableDialogField::Name:
        active_ = EAdi;
        break;
    default:
        activeField_ = TableDialogField::Table;
        active_ = EMasaNo;
        break;
    }
    active_->setFocus();
}

// insert respects each field's maxLength (10 for the table, 4 for persons, 15 for the name), so
// characters past the limit are dropped.
void TFMasaIslem::type(const QString& text) {
    if (!active_)
        return;
    active_->insert(text); // the field's length limit applies
}

void TFMasaIslem::clearField() {
    if (active_)
        active_->clear();
}

// Cycles Table, then Persons, then Waiter (when the combo is enabled) or Name, then back to Table.
// Name and any other value fall to the default branch.
void TFMasaIslem::nextField() {
    switch (activeField_) {
    case TableDialogField::Table:
        focusField(TableDialogField::Persons);
        break;
    case TableDialogField::Persons:
        focusField(CbGarson->isEnabled() ? TableDialogField::Waiter : TableDialogField::Name);
        break;
    case TableDialogField::Waiter:
        focusField(TableDialogField::Name);
        break;
    default:
        focusField(TableDialogField::Table);
        break;
    }
}

// The action is stored before accept so run can read it after exec returns.
void TFMasaIslem::finish(TableDialogAction action) {
    action_ = action;
    accept();
}

// ShowMenu and ChooseWaiter close the dialog with the matching action. Refused keeps it open,
// optionally clearing the table number and moving the focus to the field the outcome names. Any
// other result does nothing.
void TFMasaIslem::BtnYeniCekClick() {
    const NewBillOutcome outcome =
        NewBillOnTable(fdm_, EMasaNo->text(), persons(), CbGarson->currentText(), EAdi->text());
    switch (outcome.result) {
    case NewBillResult::ShowMenu:
        finish(TableDialogAction::ShowMenu);
        return;
    case NewBillResult::ChooseWaiter:
        finish(TableDialogAction::ShowWaiterPage);
        return;
    case NewBillResult::Refused:
        if (outcome.clearTable)
            EMasaNo->clear();
        if (outcome.focus != TableDialogField::None)
            focusField(outcome.focus);
        return;
    }
}

// The window lives on the stack for the duration of the modal run. A rejected dialog yields
// Nothing.
TableDialogAction TFMasaIslem::run(TFDM& fdm, const QString& table) {
    TFMasaIslem window(fdm, table);
    if (DialogService::instance().execModal(&window) != QDialog::Accepted)
        return TableDialogAction::Nothing;
    return window.action();
}

} // namespace pos
