#pragma once

#include "pos/LineCorrections.h"

#include <QDialog>

class QLineEdit;

namespace pos {

class TFDM;

// "İkram": how much of the current line is given free, typed on a digit pad.
class TFIkram : public QDialog {
    Q_OBJECT
public:
    explicit TFIkram(TFDM& fdm, QWidget* parent = nullptr);

    // The password, the hours and the confirmation, then the quantity (asked in this window
    // only when the line holds more than one whole unit); true when the line was changed.
    static bool Run(TFDM& fdm);

private:
    void BtnIkramEtClick();

    LineCorrections corrections_;
    QLineEdit* EAdet = nullptr;
};

} // namespace pos
