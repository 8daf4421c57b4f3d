#include "settlement/TFANoVer.h"
#include "settlement/PaymentAmounts.h"

#include "platform/DialogService.h"
#include "pos/bill/FDM.h"
#include "settlement/TFOnOdeme.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pos {

namespace {
// Printed bill series use Latin letters too (Q, W, X).
const QStringList kPaperPadLetters{"A", "B", "C", "Ç", "D", "E", "F", "G", "Ğ", "H", "I",
                                   "İ", "J", "K", "L", "M", "N", "O", "Ö", "P", "Q", "R",
                                   "S", "Ş", "T", "U", "Ü", "V", "W", "X", "Y", "Z", " "};
constexpr int kPaperPadColumns = 11;
constexpr int kPaperNumberLength = 15; // ADISYONNO

void paperRefuse(const QString& text) {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}
} // namespace

TouchLetterPad::TouchLetterPad(QLineEdit* target, bool withDigits, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("LetterPad"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(4);
    int i = 0;
    const auto addKey = [&](const QString& key) {
        QPushButton* button =
            TouchButton(key == QLatin1String(" ") ? QStringLiteral("Boşluk") : key,
                        QStringLiteral("BtnHarf") + QString::number(i), this);
        button->setMinimumWidth(kTouchHeight);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, target, [target, key] { target->insert(key); });
        grid->addWidget(button, i / kPaperPadColumns, i % kPaperPadColumns);
        ++i;
    };
    if (withDigits) {
        // The digits in a row of their own, above the letters.
        for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"})
            addKey(QString::fromLatin1(digit));
        i = kPaperPadColumns;
    }
    for (const QString& letter : kPaperPadLetters)
        addKey(letter);
    QPushButton* clear = TouchButton(QStringLiteral("SİL"), QStringLiteral("BtnSil"), this);
    clear->setFocusPolicy(Qt::NoFocus);
    connect(clear, &QPushButton::clicked, target, &QLineEdit::clear);
    grid->addWidget(clear, i / kPaperPadColumns, i % kPaperPadColumns, 1, 2);
}

bool SavePaperBillNumber(TFDM& fdm, const QString& number, QString* error) {
    if (QString refusal = PaymentBillRefusal(fdm, true); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    const QString value = number.trimmed();
    if (value.size() > kPaperNumberLength) {
        *error =
            QStringLiteral("Adisyon No En Fazla %1 Karakter Olabilir.").arg(kPaperNumberLength);
        return false;
    }
    TDDSet& h = fdm.tAdisyon;
    if (!h.setValue(QStringLiteral("ADISYONNO"), value) || !h.post()) {
        *error = h.lastError();
        return false;
    }
    return fdm.SaveBill(error);
}

TFANoVer::TFANoVer(TFDM& fdm, QWidget* parent) : QDialog(parent), fdm_(fdm) {
    setObjectName(QStringLiteral("FANoVer"));
    setWindowTitle(QStringLiteral("Adisyon No"));
    QFont big = font();
    big.setPointSize(16);
    EANo = TouchLineEdit(QStringLiteral("EANo"), this);
    EANo->setFont(big);
    EANo->setMaxLength(kPaperNumberLength);
    EANo->setText(fdm_.tAdisyon.value(QStringLiteral("ADISYONNO")).toString().trimmed());
    auto* pad = new TouchLetterPad(EANo, true, this);

    QPushButton* BtnYaz = TouchButton(QStringLiteral("ANo ya Yaz"), QStringLiteral("BtnYaz"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(BtnYaz);
    actions->addWidget(BtnVazgec);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Adisyon No"), this));
    layout->addWidget(EANo);
    layout->addWidget(pad);
    layout->addLayout(actions);
    resize(760, 480);

    connect(BtnYaz, &QPushButton::clicked, this, &TFANoVer::save);
    connect(EANo, &QLineEdit::returnPressed, this, &TFANoVer::save);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFANoVer::save() {
    QString error;
    if (!SavePaperBillNumber(fdm_, EANo->text(), &error)) {
        paperRefuse(QStringLiteral("Adisyon No Kaydedilemedi : ") + error);
        return;
    }
    accept();
}

bool AskPaperBillNumber(TFDM& fdm) {
    if (QString refusal = PaymentBillRefusal(fdm, true); !refusal.isEmpty()) {
        paperRefuse(refusal);
        return false;
    }
    TFANoVer window(fdm);
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
