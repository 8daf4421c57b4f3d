#pragma once

#include <QDialog>

class QLineEdit;

namespace pos {

class TFDM;

// The paper bill number window: a letter pad typing ADISYONNO of the open bill.
class TFANoVer : public QDialog {
    Q_OBJECT
public:
    explicit TFANoVer(TFDM& fdm, QWidget* parent = nullptr);

    // The window on the open bill; true on "ANo ya Yaz" (ADISYONNO saved).
    static bool run(TFDM& fdm);

private:
    void save();

    TFDM& fdm_;
    QLineEdit* EANo = nullptr;
};

} // namespace pos
