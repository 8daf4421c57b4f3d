/*
 * Lays out a quantity dialog: a label and an enlarged line edit, a touch keypad with an added
 * comma key, and the caller's confirm button beside a cancel button that rejects. It returns the
 * line edit so the caller can read the quantity; connecting confirm is left to the caller.
 */
#include "pos/QuantityDialogLayout.h"

#include "ui/TouchControls.h"
#include "ui/TouchKeypad.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

QLineEdit* LayOutQuantityDialog(QDialog* dialog, const QString& label, QPushButton* confirm) {
    QFont big = dialog->font();
    big.setPointSize(14);
    QLineEdit* quantity = TouchLineEdit(QStringLiteral("EAdet"), dialog);
    quantity->setFont(big);
    // The keypad types into the quantity field, and the extra comma key allows decimal quantities.
    auto* keypad = new TouchKeypad(quantity, false, dialog);
    keypad->addKey(QStringLiteral(","), QStringLiteral(","), QStringLiteral("BtnVirgul"));
    QPushButton* cancel =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), dialog);

    auto* form = new QHBoxLayout;
    form->addWidget(new QLabel(label, dialog));
    form->addWidget(quantity);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(confirm);
    actions->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addWidget(keypad, 0, Qt::AlignHCenter);
    layout->addLayout(actions);
    dialog->resize(500, 500);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return quantity;
}

} // namespace pos
