#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace pos {

class TouchKeypad;

// A small touch window that takes a card or password: the POS cashier override and the waiter
// identification share it.
class TFCardEntry : public QDialog {
    Q_OBJECT
public:
    QLineEdit* entry() const { return ESifre; }

protected:
    TFCardEntry(const QString& name, const QString& caption, const QString& header,
                const QString& okText, QWidget* parent);
    // Checks the entry: empty accepts, a message keeps the window open with a cleared field.
    virtual QString check(const QString& entry) = 0;
    void BtnDevamClick();

    QLabel* LMesaj = nullptr;
    QLineEdit* ESifre = nullptr;
    TouchKeypad* Keypad = nullptr;
};

} // namespace pos
