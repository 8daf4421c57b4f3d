#pragma once

#include "pos/LineCorrections.h"

#include <QDialog>

class QLineEdit;

namespace pos {

class TFDM;

// "İade": the quantity of the current line given back, typed on a digit pad; "&İade Et" adds
// the negative counter-line.
class TFIade : public QDialog {
    Q_OBJECT
public:
    explicit TFIade(TFDM& fdm, QWidget* parent = nullptr);

    // The right, an open bill and the password, then the window through the dialog service;
    // true when the return was added.
    static bool Run(TFDM& fdm);

private:
    void BtnIadeEtClick();

    LineCorrections corrections_;
    QLineEdit* EAdet = nullptr;
};

} // namespace pos
