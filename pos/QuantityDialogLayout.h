#pragma once

#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;

namespace pos {

// The layout of the small quantity windows: a labelled quantity field with a decimal keypad
// above the window's own confirm button and "Vazgeç" (which rejects the window). Returns the
// field, named "EAdet".
QLineEdit* LayOutQuantityDialog(QDialog* dialog, const QString& label, QPushButton* confirm);

} // namespace pos
