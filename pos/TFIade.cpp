/*
 * Asks for the quantity of the current bill line to return and hands it to LineCorrections. Run
 * checks that a return is allowed before the window opens; the button refuses empty or unreadable
 * input and accepts the window only when ReturnLine succeeds.
 */
#include "pos/TFIade.h"

#include "platform/DialogService.h"
#include "pos/OrderEntry.h"
#include "pos/QuantityDialogLayout.h"
#include "ui/TouchControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace pos {

TFIade::TFIade(TFDM& fdm, QWidget* parent) : QDialog(parent), corrections_(fdm) {
    setObjectName(QStringLiteral("FIade"));
    setWindowTitle(QStringLiteral("İade"));
    QPushButton* BtnIadeEt =
        TouchButton(QStringLiteral("&İade Et"), QStringLiteral("BtnIadeEt"), this);
    // The layout helper builds the quantity dialog around the given button and returns the
    // quantity edit.
    EAdet = LayOutQuantityDialog(this, QStringLiteral("İade Edilen"), BtnIadeEt);
    connect(BtnIadeEt, &QPushButton::clicked, this, &TFIade::BtnIadeEtClick);
}

void TFIade::BtnIadeEtClick() {
    const QString typed = EAdet->text().trimmed();
    if (typed.isEmpty()) {
        ShowBigMessage(QStringLiteral("Iade Adedini Giriniz"), false, 20, QStringLiteral("red"));
        return;
    }
    double quantity = 0;
    // A value that does not parse, or that parses to 9999 within 1e-9, gets the same "enter as a
    // number" message.
    if (!OrderEntry::ParseDecimal(typed, &quantity) || std::fabs(quantity - 9999) < 1e-9) {
        ShowBigMessage(QStringLiteral("Iade Adedini Rakam Olarak Giriniz"), false, 20,
                       QStringLiteral("red"));
        return;
    }
    // If ReturnLine fails the window stays open for another try.
    if (corrections_.ReturnLine(quantity))
        accept();
}

bool TFIade::Run(TFDM& fdm) {
    // This LineCorrections serves only the permission check; the window builds its own on the same
    // bill.
    LineCorrections corrections(fdm);
    if (!corrections.ReturnAllowed())
        return false;
    TFIade window(fdm);
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
