/*
 * Edits the open bill's discount and service charge. Rates, amounts and the reason are written
 * straight into the bill's tAdisyon record as they are typed, numbers through SetDiscountField.
 * After each number, showBill reads every field and both totals back, so the screen shows what the
 * bill holds after the change. The showing_ flag keeps those read-backs from being taken as new
 * typing. The radio buttons only put their rate into the discount rate field. apply hands the
 * edited bill to ApplyDiscount and accepts only on success.
 */
#include "settlement/TFIndMenu.h"
#include "settlement/BillDiscount.h"
#include "settlement/PaymentAmounts.h"

#include "auth/TouchKeypad.h"
#include "core/Formatting.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "settlement/SettlementSettings.h"
#include "settlement/TouchLetterPad.h"
#include "ui/TouchControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace pos {

namespace {
// Limits the reason field in the constructor.
constexpr int kDiscountReasonLength = 50; // INDSEBEP

// Every refusal in this file, from apply or from run, goes through here and shows in red.
void discountRefuse(const QString& text) {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}

// Reads one numeric column of the bill header, used for the editable fields and for the two totals
// alike.
double discountNumber(const TDDSet& header, const QString& field) {
    return header.value(field).toDouble();
}

// NoInsert keeps typed rates out of the drop-down, so its list stays DiscountRateChoices. The
// inner line edit gets its own name, since the keypad and the textChanged handlers work on it, not
// on the combo.
QComboBox* discountRateBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumSize(kTouchButtonWidth, kTouchHeight);
    for (int rate : DiscountRateChoices())
        box->addItem(QString::number(rate));
    box->lineEdit()->setObjectName(name + QStringLiteral("Edit"));
    return box;
}
} // namespace

TFIndMenu::TFIndMenu(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FIndMenu"));
    setWindowTitle(QStringLiteral("İndirim Menüsü"));
    QFont big = font();
    big.setPointSize(14);

    CIndOran = discountRateBox(QStringLiteral("CIndOran"), this);
    CServisOran = discountRateBox(QStringLiteral("CServisOran"), this);
    EIndTutar = TouchLineEdit(QStringLiteral("EIndTutar"), this);
    EServisTutar = TouchLineEdit(QStringLiteral("EServisTutar"), this);
    EIndSebep = TouchLineEdit(QStringLiteral("EIndSebep"), this);
    EIndSebep->setMaxLength(kDiscountReasonLength);
    LNetToplam = new QLabel(this);
    LNetToplam->setObjectName(QStringLiteral("LNetToplam"));
    LSatirToplam = new QLabel(this);
    LSatirToplam->setObjectName(QStringLiteral("LSatirToplam"));
    for (QWidget* w : std::initializer_list<QWidget*>{
             CIndOran, CServisOran, EIndTutar, EServisTutar, EIndSebep, LNetToplam, LSatirToplam})
        w->setFont(big);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Satır Toplamı"), this), 0, 0);
    form->addWidget(LSatirToplam, 0, 1);
    auto* LIndirim = new QLabel(QStringLiteral("İndirim"), this);
    LIndirim->setBuddy(CIndOran);
    form->addWidget(LIndirim, 1, 0);
    form->addWidget(CIndOran, 1, 1);
    form->addWidget(EIndTutar, 1, 2);
    // The & makes Alt+V jump to the service rate through the buddy set below.
    auto* LServis = new QLabel(QStringLiteral("Ser&vis"), this);
    LServis->setBuddy(CServisOran);
    form->addWidget(LServis, 2, 0);
    form->addWidget(CServisOran, 2, 1);
    form->addWidget(EServisTutar, 2, 2);
    form->addWidget(new QLabel(QStringLiteral("Net Toplam"), this), 3, 0);
    form->addWidget(LNetToplam, 3, 1);
    form->addWidget(new QLabel(QStringLiteral("İndirim Açıklama"), this), 4, 0);
    form->addWidget(EIndSebep, 4, 1, 1, 2);

    auto* radios = new QGroupBox(QStringLiteral("% İnd Oranını Seçiniz"), this);
    radios->setObjectName(QStringLiteral("RgIndOran"));
    auto* radioLayout = new QHBoxLayout(radios);
    auto* radioGroup = new QButtonGroup(this);
    for (int rate : DiscountRadioChoices()) {
        auto* radio = new QRadioButton(QStringLiteral("%") + QString::number(rate), radios);
        radio->setObjectName(QStringLiteral("RbInd") + QString::number(rate));
        radio->setMinimumHeight(kTouchHeight);
        radio->setFont(big);
        // The rate itself is the button id, so idClicked hands the rate to the lambda with no
        // lookup.
        radioGroup->addButton(radio, rate);
        radioLayout->addWidget(radio);
    }

    // The keypad types into the combos' line edits, so the same textChanged handlers fire as for
    // keyboard typing.
    auto* keypad = new TouchKeypad(CIndOran->lineEdit(), false, this);
    keypad->addField(CServisOran->lineEdit());
    keypad->addField(EIndTutar);
    keypad->addField(EServisTutar);
    keypad->addKey(PaymentDecimalMark(), PaymentDecimalMark(), QStringLiteral("BtnVirgul"));
    auto* letters = new TouchLetterPad(EIndSebep, false, this);

    QPushButton* BtnUygula =
        TouchButton(QStringLiteral("İndirimi &Uygula"), QStringLiteral("BtnUygula"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(BtnUygula);
    actions->addWidget(BtnVazgec);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(radios);
    left->addWidget(letters);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(keypad);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(actions);
    resize(1000, 700);

    // Fills every field before any handler is connected. With a null typing field the reason is
    // filled too, and nothing is written back to the bill.
    showBill(nullptr);
    // Each field goes into the working copy as it is typed, so the totals follow at once.
    const auto follow = [this](QLineEdit* edit, const QString& field) {
        // The edit and field name are captured by value per connection. showing_ drops the changes
        // showBill makes itself, which would otherwise write each shown value straight back and
        // re-enter showBill.
        connect(edit, &QLineEdit::textChanged, this, [this, edit, field] {
            if (!showing_)
                fieldTyped(field, edit);
        });
    };
    follow(CIndOran->lineEdit(), QStringLiteral("INDORAN"));
    follow(CServisOran->lineEdit(), QStringLiteral("SERVISORAN"));
    follow(EIndTutar, QStringLiteral("INDTUTAR"));
    follow(EServisTutar, QStringLiteral("SERVISTUTAR"));
    // The reason is stored as typed, with no parsing, and showBill rewrites it only on the first
    // fill.
    connect(EIndSebep, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showing_)
            fdm_.tAdisyon.setValue(QStringLiteral("INDSEBEP"), text);
    });
    // Setting the text fires the INDORAN handler, so a radio click updates the bill exactly like
    // typing that rate.
    connect(radioGroup, &QButtonGroup::idClicked, this,
            [this](int rate) { CIndOran->lineEdit()->setText(QString::number(rate)); });
    connect(BtnUygula, &QPushButton::clicked, this, &TFIndMenu::apply);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFIndMenu::fieldTyped(const QString& field, QLineEdit* edit) {
    double typed = 0;
    if (!ParseAmount(edit->text(), &typed))
        return; // not a number yet: the bill keeps its value until it is one
    // The typed text, not the parsed number, goes to SetDiscountField. The parse above only
    // decides whether it goes at all.
    SetDiscountField(fdm_, field, edit->text());
    showBill(edit);
}

void TFIndMenu::showBill(const QLineEdit* typing) {
    const TDDSet& h = fdm_.tAdisyon;
    showing_ = true;
    const auto show = [&](QLineEdit* edit, const QString& field) {
        const double value = discountNumber(h, field);
        double typed = 0;
        // The field being typed keeps its text while it says what the bill holds.
        if (edit == typing && ParseAmount(edit->text(), &typed) && std::fabs(typed - value) < 1e-9)
            return;
        edit->setText(PaymentEditText(value));
    };
    show(CIndOran->lineEdit(), QStringLiteral("INDORAN"));
    show(CServisOran->lineEdit(), QStringLiteral("SERVISORAN"));
    show(EIndTutar, QStringLiteral("INDTUTAR"));
    show(EServisTutar, QStringLiteral("SERVISTUTAR"));
    // Only the first fill, with a null typing field, reads the reason from the bill. While numbers
    // are typed its text is left untouched.
    if (typing == nullptr)
        EIndSebep->setText(h.value(QStringLiteral("INDSEBEP")).toString());
    LNetToplam->setText(FormatMoney(discountNumber(h, QStringLiteral("TOPLAM"))));
    LSatirToplam->setText(FormatMoney(discountNumber(h, QStringLiteral("STOPLAM"))));
    // The lambda returns early only from itself, so this reset is always reached and later typing
    // is handled again.
    showing_ = false;
}

void TFIndMenu::apply() {
    QString error;
    // On refusal the window stays open, focus moves to the reason field, and the edits already
    // written to tAdisyon stay there.
    if (!ApplyDiscount(fdm_, &error)) {
        discountRefuse(error);
        EIndSebep->setFocus();
        return;
    }
    accept();
}

bool TFIndMenu::run(TFDM& fdm) {
    if (QString refusal = PaymentBillRefusal(fdm, false); !refusal.isEmpty()) {
        discountRefuse(refusal);
        return false;
    }
    // Reached only when PaymentBillRefusal returned an empty text.
    TFIndMenu window(fdm);
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
