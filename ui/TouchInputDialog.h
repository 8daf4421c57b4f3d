#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pos {

class TouchKeypad;
class TouchLetterPad;

// The text box of the dialog service on the touch terminals: the prompt, the field and an
// on-screen pad that types into it, with "&Tamam" and "&Vazgeç" a finger can hit. A number
// (prices, amounts) gets the digit keys and the decimal mark; a password or code the digits and
// the letters; any other text the letter pad with its digits.
class TouchInputDialog : public QDialog {
    Q_OBJECT
public:
    TouchInputDialog(const QString& caption, const QString& prompt, const QString& value,
                     bool masked, QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* field() const { return EGiris; }
    TouchKeypad* keypad() const { return keypad_; }
    TouchLetterPad* letterPad() const { return letters_; }

private:
    QLabel* LPrompt = nullptr;
    QLineEdit* EGiris = nullptr;
    TouchKeypad* keypad_ = nullptr;
    TouchLetterPad* letters_ = nullptr;
};

} // namespace pos
