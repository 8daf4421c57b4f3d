#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>

#include "ui/WrapButton.h"

namespace pos {

// Sizes a finger can hit on the touch terminals.
inline constexpr int kTouchHeight = 48;
inline constexpr int kTouchButtonWidth = 140;
// The least width of a touch button: layouts give more where there is room, and a caption that
// does not fit wraps or shrinks.
inline constexpr int kTouchMinWidth = 64;
// Scroll bars a finger can drag (the touch style gives every scroll bar this thickness).
inline constexpr int kTouchScrollBar = 40;

// A window no larger than the screen it is shown on (terminal screens start at 1024x768); its
// layouts give and take the space.
inline void FitWindowTo(QWidget* window, const QSize& available) {
    window->resize(window->size().boundedTo(available));
}

// A button that never reacts to Enter typed in a field of its window: Enter has its own meaning
// in some fields, and nothing must be chosen by accident.
inline QPushButton* TouchButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new WrapButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumSize(kTouchMinWidth, kTouchHeight);
    return button;
}

inline QLineEdit* TouchLineEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumHeight(kTouchHeight);
    return edit;
}

// A list to choose one row from with a finger: large rows in a large font.
inline QListWidget* TouchChoiceList(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    QFont big = list->font();
    big.setPointSize(14);
    list->setFont(big);
    return list;
}

inline void AddTouchChoice(QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text, list);
    item->setSizeHint(QSize(0, kTouchHeight));
    if (list->count() == 1)
        list->setCurrentRow(0);
}

// "&Seç" and "&Vazgeç" under a choice list; "&Vazgeç" rejects the dialog.
inline QHBoxLayout* TouchChoiceButtons(QDialog* dialog, QPushButton** choose) {
    *choose = TouchButton(QStringLiteral("&Seç"), QStringLiteral("BtnSec"), dialog);
    QPushButton* cancel =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(*choose);
    buttons->addWidget(cancel);
    return buttons;
}

// The confirming key and "&Vazgeç" at the right of a window's bottom row; "&Vazgeç" rejects.
inline QHBoxLayout* TouchConfirmButtons(QDialog* dialog, QPushButton* confirm) {
    QPushButton* cancel =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    return buttons;
}

} // namespace pos
