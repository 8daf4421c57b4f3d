#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;

namespace pos {

class TFDM;

// "Ara Ödeme": the open bill's interim payment row, six amounts on a key pad.
class TFOnOdeme : public QDialog {
    Q_OBJECT
public:
    explicit TFOnOdeme(TFDM& fdm, QWidget* parent = nullptr);

    // "Ara Ödeme" on the open bill; true when "Kaydet" posted the row.
    static bool run(TFDM& fdm);

private:
    void fillRemaining(int index);
    void save();

    TFDM& fdm_;
    std::array<QLineEdit*, 6> fields_{};
    QLabel* LToplam = nullptr;
};

} // namespace pos
