#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QListWidget;
class QPushButton;

namespace pos {

class ProductTransfer;

// The keys between the two line lists of the move windows: one unit or all of the chosen line
// to the right ("BtnBirSag", "BtnTumuSag") or back to the left ("BtnBirSol", "BtnTumuSol").
struct LineMoveButtons {
    QPushButton* oneRight = nullptr;
    QPushButton* allRight = nullptr;
    QPushButton* oneLeft = nullptr;
    QPushButton* allLeft = nullptr;
};
// The two lists with the keys between them, laid out in one row.
QBoxLayout* LayOutLineMove(QDialog* dialog, QListWidget* left, QListWidget* right,
                           LineMoveButtons* buttons);

// A row of a line list: "2 x Köfte   20,00".
QString LineMoveRowText(double quantity, const QString& name, double amount);

// Both sides of a pending product transfer in their lists, each keeping its chosen row.
void ShowTransferLines(const ProductTransfer& transfer, QListWidget* from, QListWidget* to);

} // namespace pos
