#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace pos {

// An on-screen letter pad for text fields of the touch windows: the Turkish capitals, a space,
// optionally the digits, and "SİL", which clears the field or, for free text such as a reason,
// removes the last character. Its keys never take the focus.
class TouchLetterPad : public QWidget {
    Q_OBJECT
public:
    enum class ClearKey { ClearsField, RemovesLast };
    TouchLetterPad(QLineEdit* target, bool withDigits, QWidget* parent = nullptr,
                   ClearKey clearKey = ClearKey::ClearsField);
};

} // namespace pos
