#pragma once

#include "auth/TFCardEntry.h"

namespace pos {

// "Yetki Kontrol": the waiter identifies with a card before working on a table.
class TFYetkiKontrol : public TFCardEntry {
    Q_OBJECT
public:
    explicit TFYetkiKontrol(QWidget* parent = nullptr);

protected:
    QString check(const QString& entry) override;
};

// The "Yetki Kontrol" window; true when a waiter was identified.
bool IdentifyWaiter();

} // namespace pos
