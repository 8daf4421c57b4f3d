#pragma once

#include "settlement/DiscountDefinitions.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QListWidget;

namespace pos {

class TFDM;

// "Bitemoo Bsoslmzza": the hand-chosen discount of the open bill. The definitions offered in
// the bill's department, a reason typed on the letter pad, "İndirimi Seç" and "İndirimi Sil".
class TFIndSec : public QDialog {
    Q_OBJECT
public:
    TFIndSec(TFDM& fdm, std::vector<DiscountDefinition> offered, QWidget* parent = nullptr);

    // The window on the open bill; true when the choice was changed and saved.
    static bool run(TFDM& fdm);

private:
    void choose();
    void drop();

    TFDM& fdm_;
    std::vector<DiscountDefinition> offered_;
    QListWidget* LstIndirim = nullptr;
    QLineEdit* ESebep = nullptr;
};

} // namespace pos
