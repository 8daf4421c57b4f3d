#pragma once

#include "printing/XReport.h"

#include <QDialog>

class QLineEdit;
class QLabel;

namespace pos {

class TouchKeypad;

// "X Raporu Saat Aralığını Giriniz...": the closing-time window of the X report, typed with the
// keypad. "&Raporu Hazırla" keeps the window for the later X reports of the run; an unreadable
// start becomes 00:00, an unreadable end 23:59:59.
class TFXRapFilitre : public QDialog {
    Q_OBJECT
public:
    explicit TFXRapFilitre(const QString& departmentName, QWidget* parent = nullptr);

    QLineEdit* fromField() const { return from_; }
    QLineEdit* toField() const { return to_; }
    TouchKeypad* keypad() const { return keypad_; }
    // The window the fields give.
    XReportTimeWindow timeWindow() const;

    void accept() override;

private:
    QLabel* department_;
    QLineEdit* from_;
    QLineEdit* to_;
    TouchKeypad* keypad_;
};

} // namespace pos
