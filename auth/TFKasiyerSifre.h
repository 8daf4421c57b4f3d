#pragma once

#include "auth/TFCardEntry.h"

namespace pos {

// "Kasiyer Şifre": the card of someone whose group holds a denied POS right.
class TFKasiyerSifre : public TFCardEntry {
    Q_OBJECT
public:
    explicit TFKasiyerSifre(const QString& operation, QWidget* parent = nullptr);

protected:
    QString check(const QString& entry) override;

private:
    QString operation_;
};

} // namespace pos
