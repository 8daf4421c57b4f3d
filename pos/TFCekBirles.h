#pragma once

#include "pos/BillTransfer.h"

#include <QDialog>
#include <optional>

namespace pos {

// "Çek Birleştir": the chosen table has an open bill; an extra bill, a merge, or nothing.
class TFCekBirles : public QDialog {
    Q_OBJECT
public:
    explicit TFCekBirles(QWidget* parent = nullptr);

    std::optional<OccupiedBillChoice> choice() const { return choice_; }
    // Shown modally through the dialog service; nullopt for "Vazgeç".
    static std::optional<OccupiedBillChoice> ask();

private:
    std::optional<OccupiedBillChoice> choice_;
};

} // namespace pos
