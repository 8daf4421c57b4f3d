/*
 * A card-entry window for identifying a waiter. TFCardEntry shows the prompt and calls check,
 * which passes the entry to IdentifyWaiterEntry. IdentifyWaiter runs the window modally and
 * returns whether it was accepted.
 */
#include "auth/TFYetkiKontrol.h"

#include "auth/Login.h"
#include "platform/DialogService.h"

namespace pos {

TFYetkiKontrol::TFYetkiKontrol(QWidget* parent)
    : TFCardEntry(QStringLiteral("FYetkiKontrol"), QStringLiteral("Yetki Kontrol"),
                  QStringLiteral("Lütfen Garson Kartınızı Okutunuz"), QStringLiteral("&Tamam"),
                  parent) {}

QString TFYetkiKontrol::check(const QString& entry) {
    return IdentifyWaiterEntry(entry);
}

bool IdentifyWaiter() {
    TFYetkiKontrol window;
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
