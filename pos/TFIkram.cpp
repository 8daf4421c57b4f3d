/*
 * Gives away some or all of the current bill line free. Run first calls ComplimentaryAllowed, then
 * either gives the whole line or opens the window, and the window's button passes the typed
 * quantity to GiveComplimentary.
 */
#include "pos/TFIkram.h"

#include "core/Formatting.h"
#include "core/TDDSet.h"
#include "platform/DialogService.h"
#include "pos/OrderEntry.h"
#include "pos/QuantityDialogLayout.h"
#include "pos/bill/TFDM.h"
#include "ui/TouchControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace pos {

TFIkram::TFIkram(TFDM& fdm, QWidget* parent) : QDialog(parent), corrections_(fdm) {
    setObjectName(QStringLiteral("FIkram"));
    setWindowTitle(QStringLiteral("İkram"));
    QPushButton* BtnIkramEt =
        TouchButton(QStringLiteral("&İkram Et"), QStringLiteral("BtnIkramEt"), this);
    EAdet = LayOutQuantityDialog(this, QStringLiteral("İkram Edilen"), BtnIkramEt);
    const double quantity = fdm.tAdsSatir.value(QStringLiteral("ADET")).toDouble();
    // Whole quantities show with no decimals and others with three, so a line of 2 shows as 2 and
    // a line of 1.5 shows as 1.5 to three places.
    EAdet->setText(FormatNumber(quantity, quantity == std::round(quantity) ? 0 : 3));
    connect(BtnIkramEt, &QPushButton::clicked, this, &TFIkram::BtnIkramEtClick);
}

void TFIkram::BtnIkramEtClick() {
    double quantity = 0;
    // Text that will not parse leaves the window open with a red message.
    if (!OrderEntry::ParseDecimal(EAdet->text().trimmed(), &quantity)) {
        ShowBigMessage(QStringLiteral("İkram Adedini Rakam Olarak Giriniz"), false, 20,
                       QStringLiteral("red"));
        return;
    }
    // The window closes only when the line was really changed; if GiveComplimentary refuses, it
    // stays open.
    if (corrections_.GiveComplimentary(quantity))
        accept();
}

bool TFIkram::Run(TFDM& fdm) {
    LineCorrections corrections(fdm);
    if (!corrections.ComplimentaryAllowed())
        return false;
    const double quantity = fdm.tAdsSatir.value(QStringLiteral("ADET")).toDouble();
    // Any quantity below 2 skips the window and gives the whole line. For example, 1.5 has a floor
    // of 1, so all 1.5 are given; 2 has a floor of 2, so the window asks how many.
    if (std::floor(quantity) <= 1)
        return corrections.GiveComplimentary(quantity);
    TFIkram window(fdm);
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
