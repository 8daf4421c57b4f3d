#pragma once

#include "platform/Task.h"
#include "printing/BillReprint.h"

#include <QDialog>

class QLineEdit;

namespace pos {

class TFDM;

// "&Tekrar Yazdır": the card number from an on-screen key pad, then the reprint.
class TFAdsYazdir : public QDialog {
    Q_OBJECT
public:
    explicit TFAdsYazdir(TFDM& fdm, QWidget* parent = nullptr);
    QLineEdit* cardNumber() const { return EOdano_; }
    Task<ReprintOutcome> reprint();

private:
    TFDM& fdm_;
    QLineEdit* EOdano_;
};

} // namespace pos
