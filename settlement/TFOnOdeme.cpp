#include "settlement/TFOnOdeme.h"
#include "settlement/PaymentAmounts.h"

#include "auth/TouchKeypad.h"
#include "core/Formatting.h"
#include "core/ParamStore.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

namespace pos {

namespace {
// Sums of typed amounts carry binary noise; anything above it is a real excess.
constexpr double kInterimNoise = 1e-6;

void interimRefuse(const QString& text) {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}
} // namespace

double InterimAmounts::sum() const {
    double total = 0;
    for (double v : values)
        total += v;
    return total;
}

const QStringList& InterimPaymentFields() {
    static const QStringList fields{"ONAKIT", "OKK", "OTICKET", "OTICKET2", "OTICKET3", "OTICKET4"};
    return fields;
}

QStringList InterimPaymentCaptions() {
    const QString section = QStringLiteral("Gorunum");
    return {QStringLiteral("Nakit"),
            QStringLiteral("K.Kartı"),
            ReadParam(section, QStringLiteral("Ticket 1 Tusun Adi"), QStringLiteral("Sodexho")),
            ReadParam(section, QStringLiteral("Ticket 2 Tusun Adi"), QStringLiteral("Ticket")),
            ReadParam(section, QStringLiteral("Ticket 3 Tusun Adi"), QStringLiteral("Multinet")),
            QStringLiteral("Ticket 4")};
}

bool InterimPaymentFits(const InterimAmounts& amounts, double billTotal) {
    return amounts.sum() - billTotal <= kInterimNoise;
}

QString InterimPaymentRefusal() {
    return QStringLiteral("Ara Ödeme Toplamı Adisyon Toplamından Büyük Olamaz!");
}

bool BeginInterimPayment(TFDM& fdm, QString* error) {
    if (QString refusal = PaymentBillRefusal(fdm, false); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    // Read afresh: another terminal may have taken an interim payment on this bill meanwhile.
    TDDSet& row = fdm.TAdsOnOdeme;
    row.close();
    row.eFilter = QStringLiteral("FISCOUNTER=?");
    row.parameters = {fdm.billId()};
    bool ok = row.open();
    if (ok && row.isEmpty()) {
        ok = row.append();
    } else if (ok) {
        row.first();
        ok = row.edit();
    }
    if (!ok)
        *error = QStringLiteral("Ara ödeme okunamadı: ") + row.lastError();
    return ok;
}

InterimAmounts InterimAmountsOf(const TDDSet& row) {
    InterimAmounts amounts;
    for (int i = 0; i < 6; ++i)
        amounts.values[size_t(i)] = row.value(InterimPaymentFields()[i]).toDouble();
    return amounts;
}

bool PostInterimPayment(TFDM& fdm, const InterimAmounts& amounts, QString* error) {
    TDDSet& row = fdm.TAdsOnOdeme;
    if (row.state() != TDDSet::State::Edit && row.state() != TDDSet::State::Insert) {
        *error = QStringLiteral("Ara ödeme düzenlenmiyor.");
        return false;
    }
    if (!InterimPaymentFits(amounts, fdm.tAdisyon.value(QStringLiteral("TOPLAM")).toDouble())) {
        *error = InterimPaymentRefusal();
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (!row.setValue(InterimPaymentFields()[i], amounts.values[size_t(i)])) {
            *error = row.lastError();
            return false;
        }
    }
    if (!row.post()) {
        *error = QStringLiteral("Ara ödeme kaydedilemedi: ") + row.lastError();
        return false;
    }
    return true;
}

void CancelInterimPayment(TFDM& fdm) {
    fdm.TAdsOnOdeme.cancel();
}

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
        field->setText(PaymentEditText(current.values[size_t(i)]));
        fields_[size_t(i)] = field;
        form->addWidget(button, i, 0);
        form->addWidget(field, i, 1);
        connect(button, &QPushButton::clicked, this, [this, i] { fillRemaining(i); });
    }

    auto* keypad = new TouchKeypad(fields_[0], false, this);
    for (QLineEdit* field : fields_)
        keypad->addField(field);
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

void TFOnOdeme::fillRemaining(int index) {
    double others = 0;
    for (int i = 0; i < 6; ++i) {
        double value = 0;
        if (i != index && ParseAmount(fields_[size_t(i)]->text(), &value))
            others += value;
    }
    const double left = fdm_.tAdisyon.value(QStringLiteral("TOPLAM")).toDouble() - others;
    fields_[size_t(index)]->setText(PaymentEditText(std::max(0.0, left)));
    fields_[size_t(index)]->setFocus();
}

void TFOnOdeme::save() {
    InterimAmounts amounts;
    for (int i = 0; i < 6; ++i) {
        if (!ParseAmount(fields_[size_t(i)]->text(), &amounts.values[size_t(i)])) {
            interimRefuse(QStringLiteral("Tutar Hatalı : ") + fields_[size_t(i)]->text());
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

bool OpenInterimPayment(TFDM& fdm) {
    QString error;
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
