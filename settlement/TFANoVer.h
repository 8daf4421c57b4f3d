#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace pos {

class TFDM;

// Writes the paper bill number into the open bill and saves it; false with the reason.
bool SavePaperBillNumber(TFDM& fdm, const QString& number, QString* error);

// The paper bill number window on the open bill; true on "ANo ya Yaz" (ADISYONNO saved).
bool AskPaperBillNumber(TFDM& fdm);

class TFANoVer : public QDialog {
    Q_OBJECT
public:
    explicit TFANoVer(TFDM& fdm, QWidget* parent = nullptr);

private:
    void save();

    TFDM& fdm_;
    QLineEdit* EANo = nullptr;
};

} // namespace pos
