#pragma once

#include "pos/BillOptionActions.h"

#include <QDialog>
#include <QList>

class QPushButton;

namespace pos {

class TFDM;

// "İşlem Seçiniz": the commands on the bill on screen that have no key of their own, each
// enabled by the bill's state (open, closed, settled).
class TFOpsiyonlar : public QDialog {
    Q_OBJECT
public:
    explicit TFOpsiyonlar(TFDM& fdm, QWidget* parent = nullptr);

    OptionsWindow kind() const { return kind_; }
    BillOptionOutcome outcome() const { return outcome_; }
    // Runs the enabling rules again.
    void applyEnabling();

    // The window the mode chooses, shown modally; what the main window does next.
    static BillOptionOutcome Run(TFDM& fdm);

protected:
    TFOpsiyonlar(TFDM& fdm, OptionsWindow kind, QWidget* parent);

private:
    void run(const BillOptionCommand& command);

    TFDM& fdm_;
    OptionsWindow kind_;
    BillOptionOutcome outcome_ = BillOptionOutcome::Stay;
    QList<BillOptionCommand> commands_;
    QList<QPushButton*> buttons_;
};

} // namespace pos
