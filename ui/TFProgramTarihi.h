#pragma once

#include <QDialog>

class QDateEdit;

namespace pos {

// Changing the business date of the whole system.
class TFProgramTarihi : public QDialog {
    Q_OBJECT
public:
    explicit TFProgramTarihi(QWidget* parent = nullptr);

    // Shows the window modally; true when the date was changed.
    static bool run();

private:
    void BtnDegistirClick();

    QDateEdit* DTTarih = nullptr;
};

} // namespace pos
