#include "settlement/TFDovizOdeme.h"
#include "settlement/PaymentAmounts.h"

#include "auth/TouchKeypad.h"
#include "core/Formatting.h"
#include "core/ParamStore.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "pos/bill/RateOfDay.h"
#include "pos/bill/TFDM.h"
#include "settlement/TFOnOdeme.h"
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
// Rates are typed with more decimals than amounts.
constexpr int kCurrencyRateDecimals = 6;

const QString kCurrencyNoRate =
    QStringLiteral("%1 İçin Günün Kuru Girilmemiş; Döviz Kurunu Yazınız.");

void currencyRefuse(const QString& text) {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}
} // namespace

const QStringList& PaymentCurrencyTabs() {
    static const QStringList tabs{"TL", "EURO", "USD", "GBP", "SEK", "JPY", "CAD", "DKK"};
    return tabs;
}

const QStringList& PaymentCurrencyList() {
    // Every tab's currency, so that the one a tab sets is always in the list.
    static const QStringList list{"TL", "USD", "EURO", "GBP", "SEK", "JPY", "DKK", "CAD"};
    return list;
}

std::optional<double> PaymentCurrencyRate(const QString& currency) {
    const TFSDM* module = TFSDM::instance();
    if (module && currency.compare(module->HomeCurrencyCode, Qt::CaseInsensitive) == 0)
        return 1.0;
    const QString column = ReadParam(QStringLiteral("Adisyon"), QStringLiteral("Odeme Doviz Kuru"),
                                     QStringLiteral("KUR1"));
    return StoredRateOfDay(currency, column, ProgramDate());
}

CurrencyAmounts CurrencyAmountsOf(const TDDSet& header, double rate) {
    CurrencyAmounts a;
    a.rate = rate > 0 ? rate : 1;
    const auto in = [&](const char* field) {
        return header.value(QString::fromLatin1(field)).toDouble() / a.rate;
    };
    a.total = in("TOPLAM");
    a.cash = in("ONAKIT");
    a.card = in("OKK");
    a.ticket = in("OTICKET");
    a.folio = in("OACIK");
    return a;
}

CurrencyPayment CurrencyPaymentOf(const TDDSet& header, const QString& currency, double rate) {
    const CurrencyAmounts amounts = CurrencyAmountsOf(header, rate);
    return {currency, amounts.cash, amounts.rate};
}

bool SaveCurrencyPayment(TFDM& fdm, const CurrencyPayment& payment, QString* error) {
    if (QString refusal = PaymentBillRefusal(fdm, true); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    // A rate of 0 would make every amount of the X report's currency block infinite.
    if (!(payment.rate > 0)) {
        *error = QStringLiteral("Döviz Kuru Sıfırdan Büyük Olmalıdır.");
        return false;
    }
    TDDSet& h = fdm.tAdisyon;
    if (!h.setValue(QStringLiteral("DOVIZTOPLAM"), payment.amount) ||
        !h.setValue(QStringLiteral("DTURU"), payment.currency.trimmed()) ||
        !h.setValue(QStringLiteral("DOVIZKURU"), payment.rate) || !h.post()) {
        *error = h.lastError();
        return false;
    }
    return fdm.SaveBill(error);
}

TFDovizOdeme::TFDovizOdeme(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FDovizOdeme"));
    setWindowTitle(QStringLiteral("Dövizli Ödeme"));
    QFont big = font();
    big.setPointSize(14);

    TabDoviz = new QTabBar(this);
    TabDoviz->setObjectName(QStringLiteral("TabDoviz"));
    TabDoviz->setFont(big);
    for (const QString& currency : PaymentCurrencyTabs())
        TabDoviz->addTab(currency);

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

    // The bill's own currency first, when it has one of the tabs.
    const int start =
        PaymentCurrencyTabs().indexOf(fdm_.tAdisyon.value(QStringLiteral("DTURU")).toString());
    TabDoviz->setCurrentIndex(start > 0 ? start : 0);
    showCurrency(TabDoviz->currentIndex());
    connect(TabDoviz, &QTabBar::currentChanged, this, &TFDovizOdeme::showCurrency);
    connect(BtnOdemeAl, &QPushButton::clicked, this, &TFDovizOdeme::save);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFDovizOdeme::showCurrency(int tab) {
    if (tab < 0)
        return;
    const QString currency = PaymentCurrencyTabs().value(tab);
    CDTuru->setCurrentText(currency);
    const std::optional<double> rate = PaymentCurrencyRate(currency);
    if (!rate) {
        // No amount at a made-up rate: the cashier types the rate the money is taken at.
        for (QLabel* label : {LToplam, LNakit, LKK, LTicket, LAcik})
            label->clear();
        EDovizToplam->clear();
        EDovizKuru->clear();
        ShowStatus(kCurrencyNoRate.arg(currency));
        return;
    }
    const CurrencyAmounts a = CurrencyAmountsOf(fdm_.tAdisyon, *rate);
    LToplam->setText(FormatNumber(a.total, 2));
    LNakit->setText(FormatNumber(a.cash, 2));
    LKK->setText(FormatNumber(a.card, 2));
    LTicket->setText(FormatNumber(a.ticket, 2));
    LAcik->setText(FormatNumber(a.folio, 2));
    EDovizToplam->setText(PaymentEditText(a.cash));
    EDovizKuru->setText(PaymentFieldText(a.rate, kCurrencyRateDecimals));
}

void TFDovizOdeme::save() {
    const QString currency = PaymentCurrencyTabs().value(TabDoviz->currentIndex());
    // Untouched fields keep the exact values of the tab; typed ones are read. Without a rate of
    // the day the cashier must type one.
    const std::optional<double> stored = PaymentCurrencyRate(currency);
    double rate = stored.value_or(0);
    const QString shownRate = stored ? PaymentFieldText(*stored, kCurrencyRateDecimals) : QString();
    if (EDovizKuru->text() != shownRate && !ParseAmount(EDovizKuru->text(), &rate)) {
        currencyRefuse(QStringLiteral("Döviz Kuru Hatalı : ") + EDovizKuru->text());
        return;
    }
    if (!stored && EDovizKuru->text().trimmed().isEmpty()) {
        currencyRefuse(kCurrencyNoRate.arg(currency));
        return;
    }
    CurrencyPayment payment = CurrencyPaymentOf(fdm_.tAdisyon, currency, stored.value_or(rate));
    payment.rate = rate;
    const QString shownAmount = stored ? PaymentEditText(payment.amount) : QString();
    if (EDovizToplam->text() != shownAmount &&
        !ParseAmount(EDovizToplam->text(), &payment.amount)) {
        currencyRefuse(QStringLiteral("Döviz Tutarı Hatalı : ") + EDovizToplam->text());
        return;
    }
    payment.currency = CDTuru->currentText().trimmed();
    QString error;
    if (!SaveCurrencyPayment(fdm_, payment, &error)) {
        currencyRefuse(error);
        return;
    }
    accept();
}

bool OpenCurrencyPayment(TFDM& fdm) {
    if (QString refusal = PaymentBillRefusal(fdm, true); !refusal.isEmpty()) {
        currencyRefuse(refusal);
        return false;
    }
    TFDovizOdeme window(fdm);
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
