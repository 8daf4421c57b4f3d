/*
 * Lists the manual discount definitions offered for the bill's department, with a reason typed on
 * a letter pad. Choosing passes the selected definition and the reason to ChooseManualDiscount,
 * and deleting calls DropManualDiscount. Each accepts the window only when its call returns an
 * empty text, then tells the result in a maroon message. run looks the definitions up by the
 * bill's trimmed DEPKODU before building the window.
 */
#include "settlement/TFIndSec.h"

#include "core/Formatting.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "settlement/ManualDiscount.h"
#include "ui/TouchControls.h"
#include "ui/TouchLetterPad.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace pos {

namespace {

// Maroon big message, used here both for refusals and for the confirmations shown after a change.
void tell(const QString& text) {
    ShowBigMessage(text, false, 20, QStringLiteral("maroon"));
}

} // namespace

TFIndSec::TFIndSec(TFDM& fdm, std::vector<DiscountDefinition> offered, QWidget* parent)
    : QDialog(parent), fdm_(fdm), offered_(std::move(offered)) {
    setObjectName(QStringLiteral("FIndSec"));
    setWindowTitle(QStringLiteral("Bitemoo Bsoslmzza"));
    LstIndirim = TouchChoiceList(QStringLiteral("LstIndirim"), this);
    // Rows follow offered_ one to one, so currentRow indexes it directly. Each row shows the name,
    // then a percent sign and the rate with two decimals.
    for (const DiscountDefinition& d : offered_)
        AddTouchChoice(LstIndirim, d.name + QStringLiteral("  %") + FormatNumber(d.rate, 2));
    ESebep = TouchLineEdit(QStringLiteral("ESebep"), this);
    ESebep->setMaxLength(50);
    auto* reason = new QFormLayout;
    reason->addRow(QStringLiteral("Sebep"), ESebep);
    auto* pad = new TouchLetterPad(ESebep, true, this, TouchLetterPad::ClearKey::RemovesLast);
    QPushButton* BtnSec =
        TouchButton(QStringLiteral("İndirimi Seç"), QStringLiteral("BtnIndSec"), this);
    QPushButton* BtnSil =
        TouchButton(QStringLiteral("İndirimi Sil"), QStringLiteral("BtnIndSil"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnSec);
    buttons->addWidget(BtnSil);
    buttons->addStretch();
    buttons->addWidget(BtnVazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LstIndirim, 1);
    layout->addLayout(reason);
    layout->addWidget(pad);
    layout->addLayout(buttons);
    connect(BtnSec, &QPushButton::clicked, this, &TFIndSec::choose);
    connect(BtnSil, &QPushButton::clicked, this, &TFIndSec::drop);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 640);
}

void TFIndSec::choose() {
    const int row = LstIndirim->currentRow();
    // Catches both no selection (-1) and a row beyond offered_.
    if (row < 0 || row >= int(offered_.size())) {
        tell(QStringLiteral("Lütfen Bir İndirim Seçiniz"));
        return;
    }
    const DiscountDefinition& chosen = offered_[size_t(row)];
    if (const QString refusal = ChooseManualDiscount(fdm_, chosen, ESebep->text());
        !refusal.isEmpty()) {
        tell(refusal);
        ESebep->setFocus();
        return;
    }
    // accept comes first, so the window is already hidden when the confirmation appears.
    accept();
    tell(chosen.name + QStringLiteral(" Seçilmiştir "));
}

void TFIndSec::drop() {
    if (const QString error = DropManualDiscount(fdm_); !error.isEmpty()) {
        // A delete error goes through ShowError rather than tell, and the window stays open.
        ShowError(error);
        return;
    }
    accept();
    tell(QStringLiteral("Adisyonda Önceden Seçilmiş Olan İndirim Silinmiştir"));
}

bool TFIndSec::run(TFDM& fdm) {
    const QString department = fdm.tAdisyon.value(QStringLiteral("DEPKODU")).toString().trimmed();
    // The definitions are read once, so the list does not change while the window is open.
    TFIndSec window(fdm, ManualDiscountDefinitions(fdm.database(), department));
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
