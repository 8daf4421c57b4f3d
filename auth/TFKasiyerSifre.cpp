/*
 * Cashier override window: its header names the missing right, and check accepts only an entry
 * CashierEntryAllows for the stored operation. CashierOverride runs it modally and reports
 * acceptance.
 */
#include "auth/TFKasiyerSifre.h"

#include "auth/Rights.h"
#include "platform/DialogService.h"

namespace pos {

TFKasiyerSifre::TFKasiyerSifre(const QString& operation, QWidget* parent)
    : TFCardEntry(QStringLiteral("FKasiyerSifre"), QStringLiteral("Kasiyer Şifre"),
                  CashierOverrideRequest(operation), QStringLiteral("&Devam"), parent),
      operation_(operation) {}

QString TFKasiyerSifre::check(const QString& entry) {
    if (!CashierEntryAllows(operation_, entry))
        return QStringLiteral("Kart Onaylanmadı...");
    // The row is written only on acceptance, so refused entries leave no LOG row.
    RecordCashierOverride(operation_, entry);
    return {};
}

bool CashierOverride(const QString& operation) {
    TFKasiyerSifre window(operation);
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

} // namespace pos
