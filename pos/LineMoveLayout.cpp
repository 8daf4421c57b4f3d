/*
 * Builds the shared parts of the line-move windows. These are the row with the two lists and four
 * keys, the text of a list row, and the refilling of both lists from a ProductTransfer.
 */
#include "pos/LineMoveLayout.h"

#include "core/Formatting.h"
#include "pos/ProductTransfer.h"
#include "ui/TouchControls.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace pos {

QBoxLayout* LayOutLineMove(QDialog* dialog, QListWidget* left, QListWidget* right,
                           LineMoveButtons* buttons) {
    buttons->oneRight =
        TouchButton(QStringLiteral("1 Adet >"), QStringLiteral("BtnBirSag"), dialog);
    buttons->allRight =
        TouchButton(QStringLiteral("Tümü >>"), QStringLiteral("BtnTumuSag"), dialog);
    buttons->oneLeft = TouchButton(QStringLiteral("< 1 Adet"), QStringLiteral("BtnBirSol"), dialog);
    buttons->allLeft = TouchButton(QStringLiteral("<< Tümü"), QStringLiteral("BtnTumuSol"), dialog);
    auto* keys = new QVBoxLayout;
    keys->addStretch();
    for (QPushButton* key :
         {buttons->oneRight, buttons->allRight, buttons->oneLeft, buttons->allLeft})
        keys->addWidget(key);
    keys->addStretch();
    auto* row = new QHBoxLayout;
    // A stretch factor of 1 on each list gives both lists equal width around the key column.
    row->addWidget(left, 1);
    row->addLayout(keys);
    row->addWidget(right, 1);
    return row;
}

QString LineMoveRowText(double quantity, const QString& name, double amount) {
    // A whole quantity is shown without decimals, and any other quantity is shown with three. For
    // example, 2 gives "2" and 1.5 is shown with three decimals.
    const int decimals = quantity == std::round(quantity) ? 0 : 3;
    return FormatNumber(quantity, decimals) + QStringLiteral(" x ") + name + QStringLiteral("   ") +
           FormatMoney(amount);
}

void ShowTransferLines(const ProductTransfer& transfer, QListWidget* from, QListWidget* to) {
    for (const auto side : {ProductTransfer::From, ProductTransfer::To}) {
        QListWidget* list = side == ProductTransfer::From ? from : to;
        // The chosen row is read before clear and restored afterwards.
        const int row = list->currentRow();
        list->clear();
        for (const ProductTransfer::Line& line : transfer.lines(side))
            AddTouchChoice(list,
                           LineMoveRowText(line.quantity, line.name, line.quantity * line.price));
        // The restored row is clamped to the new count. A list that became shorter keeps its last
        // row chosen, and an empty list gets -1, which leaves nothing chosen.
        list->setCurrentRow(qMin(row, list->count() - 1));
    }
}

} // namespace pos
