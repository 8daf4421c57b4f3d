/*
 * Edits the open bill's interim payment row as six amounts, one per payment kind. The amounts
 * start from what TAdsOnOdeme already holds and are typed on one shared keypad. Each kind's button
 * fills in what the bill's TOPLAM still lacks. run calls BeginInterimPayment before showing the
 * window. save checks every field against limits derived from TOPLAM, posts through
 * PostInterimPayment and accepts only when that succeeds. Any other way of closing makes run call
 * CancelInterimPayment, so a begun payment always ends in a post or a cancel.
 */
#include "settlement/TFOnOdeme.h"
#include "settlement/InterimPayment.h"
#include "settlement/PaymentAmounts.h"

#include "core/Formatting.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "settlement/SettlementSettings.h"
#include "ui/TouchControls.h"
#include "ui/TouchKeypad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pos {

namespace {
// Gives every refusal and error on this screen, from save and from run, the same big red message.
void interimRefuse(const QString& text) {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}
} // namespace

TFOnOdeme::TFOnOdeme(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FOnOdeme"));
    setWindowTitle(QStringLiteral("Ara Ödeme"));
    QFont big = font();
    big.setPointSize(14);

    LToplam = new QLabel(this);
    LToplam->setObjectName(QStringLiteral("LToplam"));
    LToplam->setFont(big);
    LToplam->setText(QStringLiteral("Adisyon Toplamı : ") +
                     FormatMoney(fdm_.tAdisyon.value(QStringLiteral("TOPLAM")).toDouble()));

    // names, buttons and the captions from InterimPaymentCaptions are matched by index. The loop
    // reads six of each with operator[], so the caption list needs at least six entries.
    static const char* const names[] = {"ENakit",   "EKK",      "ETicket",
                                        "ETicket2", "ETicket3", "ETicket4"};
    static const char* const buttons[] = {"BtnNakit",   "BtnKK",      "BtnTicket",
                                          "BtnTicket2", "BtnTicket3", "BtnTicket4"};
    const QStringList captions = InterimPaymentCaptions();
    const InterimAmounts current = InterimAmountsOf(fdm_.TAdsOnOdeme);
    auto* form = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        // Each kind's button puts what is left of the bill on that kind.
        QPushButton* button = TouchButton(captions[i], QString::fromLatin1(buttons[i]), this);
        QLineEdit* field = TouchLineEdit(QString::fromLatin1(names[i]), this);
        field->setFont(big);
        // Fields open with the amounts already stored, so reopening the screen shows what was
        // entered before.
        field->setText(PaymentEditText(current.values[size_t(i)]));
        fields_[size_t(i)] = field;
        form->addWidget(button, i, 0);
        form->addWidget(field, i, 1);
        // i is captured by value, so each button fills its own field.
        connect(button, &QPushButton::clicked, this, [this, i] { fillRemaining(i); });
    }

    auto* keypad = new TouchKeypad(fields_[0], false, this);
    for (QLineEdit* field : fields_)
        keypad->addField(field);
    // The extra key both shows and types PaymentDecimalMark().
    keypad->addKey(PaymentDecimalMark(), PaymentDecimalMark(), QStringLiteral("BtnVirgul"));

    QPushButton* BtnKaydet =
        TouchButton(QStringLiteral("Kaydet"), QStringLiteral("BtnKaydet"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(BtnKaydet);
    actions->addWidget(BtnVazgec);

    auto* body = new QHBoxLayout;
    body->addLayout(form, 1);
    body->addWidget(keypad);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LToplam);
    layout->addLayout(body);
    layout->addLayout(actions);
    resize(720, 520);

    connect(BtnKaydet, &QPushButton::clicked, this, &TFOnOdeme::save);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads all six fields, counting unparsable or empty text as zero. It then asks InterimRemainder
// for the amount at index, given the bill's TOPLAM. The field's text is replaced rather than added
// to, and the field then takes focus.
void TFOnOdeme::fillRemaining(int index) {
    InterimAmounts typed;
    for (int i = 0; i < 6; ++i) {
        // What is no number yet counts as nothing typed.
        if (!ParseAmount(fields_[size_t(i)]->text(), &typed.values[size_t(i)]))
            typed.values[size_t(i)] = 0;
    }
    const double left =
        InterimRemainder(typed, index, fdm_.tAdisyon.value(QStringLiteral("TOPLAM")).toDouble());
    fields_[size_t(index)]->setText(PaymentEditText(left));
    fields_[size_t(index)]->setFocus();
}

// Checks the fields in order, 0 through 5, with AmountTextRefusal against limits derived from
// TOPLAM. The first refusal is shown, its field is focused and nothing is posted. The dialog
// accepts only when every field passes and PostInterimPayment succeeds. A posting error keeps the
// window open with the typed values intact.
void TFOnOdeme::save() {
    InterimAmounts amounts;
    const AmountLimits limits =
        BillPaymentLimits(fdm_.tAdisyon.value(QStringLiteral("TOPLAM")).toDouble());
    const QStringList captions = InterimPaymentCaptions();
    for (int i = 0; i < 6; ++i) {
        const QString refusal = AmountTextRefusal(captions.value(i), fields_[size_t(i)]->text(),
                                                  limits, &amounts.values[size_t(i)]);
        if (!refusal.isEmpty()) {
            interimRefuse(refusal);
            fields_[size_t(i)]->setFocus();
            return;
        }
    }
    QString error;
    if (!PostInterimPayment(fdm_, amounts, &error)) {
        interimRefuse(error);
        return;
    }
    accept();
}

bool TFOnOdeme::run(TFDM& fdm) {
    QString error;
    // When beginning fails, the error is shown and no window opens, so there is nothing to cancel.
    if (!BeginInterimPayment(fdm, &error)) {
        interimRefuse(error);
        return false;
    }
    bool posted = false;
    {
        TFOnOdeme window(fdm);
        posted = DialogService::instance().execModal(&window) == QDialog::Accepted;
    }
    // Whatever closed the window, the row is not left half edited.
    if (!posted)
        CancelInterimPayment(fdm);
    return posted;
}

} // namespace pos
