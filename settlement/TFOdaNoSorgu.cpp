/*
 * Looks up a room's or a card's payer details without touching any bill. The room and card fields
 * share one touch keypad, and a wide label to the right shows the details. Pressing Bul, or Enter
 * in either field, runs query. query hands both fields to DescribePayer and puts the summary's
 * lines and message into the two labels. Kapat only closes the window, and run shows it modally.
 */
#include "settlement/TFOdaNoSorgu.h"
#include "settlement/TFHesapSec.h"

#include "auth/CardIdentity.h"
#include "auth/TouchKeypad.h"
#include "platform/DialogService.h"
#include "ui/TouchControls.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pos {

TFOdaNoSorgu::TFOdaNoSorgu(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FOdaNoSorgu"));
    setWindowTitle(QStringLiteral("Oda No "));
    QFont big = font();
    big.setPointSize(14);
    EOdaNo = TouchLineEdit(QStringLiteral("EOdaNo"), this);
    EKartNo = TouchLineEdit(QStringLiteral("EKartNo"), this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Oda No"), EOdaNo);
    fields->addRow(QStringLiteral("Kart No"), EKartNo);
    // One keypad serves both fields: it is built on the room field, and the card field is added to
    // it afterwards.
    auto* keypad = new TouchKeypad(EOdaNo, false, this);
    keypad->addField(EKartNo);
    LMesaj = new QLabel(this);
    LMesaj->setObjectName(QStringLiteral("LMesaj"));
    LMesaj->setStyleSheet(QStringLiteral("color: red"));
    LMesaj->setFont(big);
    LBilgi = new QLabel(this);
    LBilgi->setObjectName(QStringLiteral("LBilgi"));
    LBilgi->setFont(big);
    LBilgi->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QPushButton* BtnBul = TouchButton(QStringLiteral("&Bul"), QStringLiteral("BtnBul"), this);
    QPushButton* BtnKapat = TouchButton(QStringLiteral("&Kapat"), QStringLiteral("BtnKapat"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnBul);
    buttons->addWidget(BtnKapat);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(keypad);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(LBilgi, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(LMesaj);
    layout->addLayout(buttons);
    resize(820, 520);
    connect(BtnBul, &QPushButton::clicked, this, &TFOdaNoSorgu::query);
    // Enter in one field clears the other, so the lookup goes by the field just typed in; Bul
    // instead sends both fields as they stand.
    connect(EOdaNo, &QLineEdit::returnPressed, this, [this] {
        EKartNo->clear();
        query();
    });
    connect(EKartNo, &QLineEdit::returnPressed, this, [this] {
        EOdaNo->clear();
        query();
    });
    // Closing accepts rather than rejects, but run never reads the result, so the choice has no
    // effect there.
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept);
}

// The card text goes through CleanCardEntry and is then trimmed, while the room text is passed
// unchanged. TFHesapSec::choose is handed over as a callback. Both labels are overwritten on every
// call, so a summary with no lines or message blanks the previous result.
bool TFOdaNoSorgu::query() {
    const PayerSummary summary = DescribePayer(
        EOdaNo->text(), CleanCardEntry(EKartNo->text()).trimmed(), &TFHesapSec::choose);
    LBilgi->setText(summary.lines.join('\n'));
    LMesaj->setText(summary.message);
    return summary.found;
}

// The window lives on the stack for the modal run; nothing here reads query's return value or the
// dialog result.
void TFOdaNoSorgu::run() {
    TFOdaNoSorgu window;
    DialogService::instance().execModal(&window);
}

} // namespace pos
