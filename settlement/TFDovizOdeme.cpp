/*
 * Takes the open bill's cash in a foreign currency, with one tab per currency from
 * PaymentCurrencyTabs. Choosing a tab runs showCurrency, which looks up that currency's rate. When
 * a rate exists, showCurrency fills the labels with the bill's total, cash, card, ticket and folio
 * amounts converted by CurrencyAmountsOf, and prefills the amount and rate fields. Without a rate
 * it empties everything so the cashier types the rate. save packs the tab, the typed rate and
 * amount and the combo text into a CurrencyEntry, converts it to a CurrencyPayment and saves it,
 * and accepts only when both steps succeed.
 */
#include "settlement/TFDovizOdeme.h"
#include "settlement/CurrencyPayment.h"
#include "settlement/PaymentAmounts.h"

#include "auth/TouchKeypad.h"
#include "core/Formatting.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "settlement/SettlementSettings.h"
#include "ui/TouchControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace pos {

namespace {
// Every refusal in this file, from run or from save, goes through here and shows as a big red
// message.
void currencyRefuse(const QString& text) {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}
} // namespace

TFDovizOdeme::TFDovizOdeme(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FDovizOdeme"));
    setWindowTitle(QStringLiteral("Dövizli Ödeme"));
    QFont big = font();
    big.setPointSize(14);

    // Tabs follow the order of PaymentCurrencyTabs. showCurrency and save map the current index
    // back through the same list with value(), which gives an empty string for an index outside
    // it.
    TabDoviz = new QTabBar(this);
    TabDoviz->setObjectName(QStringLiteral("TabDoviz"));
    TabDoviz->setFont(big);
    for (const QString& currency : PaymentCurrencyTabs())
        TabDoviz->addTab(currency);

    // Builds one right-aligned amount label in the big font, named after the member that holds it.
    const auto amountLabel = [&](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(big);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    LToplam = amountLabel("LToplam");
    LNakit = amountLabel("LNakit");
    LKK = amountLabel("LKK");
    LTicket = amountLabel("LTicket");
    LAcik = amountLabel("LAcik");
    auto* amounts = new QFormLayout;
    amounts->addRow(QStringLiteral("Toplam"), LToplam);
    amounts->addRow(QStringLiteral("Nakit"), LNakit);
    amounts->addRow(QStringLiteral("K.Kartı"), LKK);
    amounts->addRow(QStringLiteral("Ticket"), LTicket);
    amounts->addRow(QStringLiteral("Folyo"), LAcik);

    EDovizToplam = TouchLineEdit(QStringLiteral("EDovizToplam"), this);
    CDTuru = new QComboBox(this);
    CDTuru->setObjectName(QStringLiteral("CDTuru"));
    // Editable, so a currency missing from PaymentCurrencyList can still be typed. Its text, at
    // most 50 characters, is what save passes as the currency type.
    CDTuru->setEditable(true);
    CDTuru->addItems(PaymentCurrencyList());
    CDTuru->setMinimumHeight(kTouchHeight);
    CDTuru->lineEdit()->setMaxLength(50);
    EDovizKuru = TouchLineEdit(QStringLiteral("EDovizKuru"), this);
    for (QWidget* w : {static_cast<QWidget*>(EDovizToplam), static_cast<QWidget*>(CDTuru),
                       static_cast<QWidget*>(EDovizKuru)})
        w->setFont(big);
    auto* payment = new QGridLayout;
    payment->addWidget(new QLabel(QStringLiteral("Döviz Tutar/Tipi"), this), 0, 0);
    payment->addWidget(EDovizToplam, 0, 1);
    payment->addWidget(CDTuru, 0, 2);
    payment->addWidget(new QLabel(QStringLiteral("Döviz Kuru"), this), 1, 0);
    payment->addWidget(EDovizKuru, 1, 1);

    // One keypad serves both the amount field and the rate field. The extra key types the decimal
    // mark, so a fractional rate or amount can be entered by touch.
    auto* keypad = new TouchKeypad(EDovizToplam, false, this);
    keypad->addField(EDovizKuru);
    keypad->addKey(PaymentDecimalMark(), PaymentDecimalMark(), QStringLiteral("BtnVirgul"));

    QPushButton* BtnOdemeAl =
        TouchButton(QStringLiteral("&Ödeme Al"), QStringLiteral("BtnOdemeAl"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(BtnOdemeAl);
    actions->addWidget(BtnVazgec);

    auto* left = new QVBoxLayout;
    left->addLayout(amounts);
    left->addLayout(payment);
    left->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(keypad);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabDoviz);
    layout->addLayout(body);
    layout->addLayout(actions);
    resize(820, 560);

    // The starting tab comes from the bill through PaymentCurrencyTabOf. showCurrency is called
    // directly, before the signal is connected, because setting an index the bar already has emits
    // no currentChanged and the labels would stay empty.
    TabDoviz->setCurrentIndex(PaymentCurrencyTabOf(fdm_.tAdisyon));
    showCurrency(TabDoviz->currentIndex());
    connect(TabDoviz, &QTabBar::currentChanged, this, &TFDovizOdeme::showCurrency);
    connect(BtnOdemeAl, &QPushButton::clicked, this, &TFDovizOdeme::save);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFDovizOdeme::showCurrency(int tab) {
    // QTabBar reports -1 when it has no tabs. Nothing is shown then.
    if (tab < 0)
        return;
    const QString currency = PaymentCurrencyTabs().value(tab);
    // The combo follows the tab but stays editable, so the type can still be changed by hand
    // afterwards.
    CDTuru->setCurrentText(currency);
    const std::optional<double> rate = PaymentCurrencyRate(currency);
    if (!rate) {
        // No amount at a made-up rate: the cashier types the rate the money is taken at.
        for (QLabel* label : {LToplam, LNakit, LKK, LTicket, LAcik})
            label->clear();
        EDovizToplam->clear();
        EDovizKuru->clear();
        ShowStatus(PaymentCurrencyNoRateText(currency));
        return;
    }
    // All five amounts come from the bill converted at this one rate, so they agree with each
    // other. The rate field is filled from a.rate as CurrencyAmountsOf returns it, not from the
    // looked-up value.
    const CurrencyAmounts a = CurrencyAmountsOf(fdm_.tAdisyon, *rate);
    LToplam->setText(FormatNumber(a.total, 2));
    LNakit->setText(FormatNumber(a.cash, 2));
    LKK->setText(FormatNumber(a.card, 2));
    LTicket->setText(FormatNumber(a.ticket, 2));
    LAcik->setText(FormatNumber(a.folio, 2));
    // Prefilled with the converted cash amount, so pressing the payment button without typing
    // offers exactly that amount.
    EDovizToplam->setText(PaymentEditText(a.cash));
    EDovizKuru->setText(PaymentCurrencyRateText(a.rate));
}

void TFDovizOdeme::save() {
    // The entry carries the raw field texts. Parsing and checking them is left to
    // CurrencyPaymentOfEntry, which fills error when it refuses.
    const CurrencyEntry entry{PaymentCurrencyTabs().value(TabDoviz->currentIndex()),
                              EDovizKuru->text(), EDovizToplam->text(), CDTuru->currentText()};
    CurrencyPayment payment;
    QString error;
    // The || short-circuits, so SaveCurrencyPayment runs only on an entry that converted. Either
    // failure leaves its text in error for the red message, and the window stays open.
    if (!CurrencyPaymentOfEntry(fdm_.tAdisyon, entry, &payment, &error) ||
        !SaveCurrencyPayment(fdm_, payment, &error)) {
        currencyRefuse(error);
        return;
    }
    accept();
}

bool TFDovizOdeme::run(TFDM& fdm) {
    if (QString refusal = PaymentBillRefusal(fdm, true); !refusal.isEmpty()) {
        currencyRefuse(refusal);
        return false;
    }
    TFDovizOdeme window(fdm);
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
