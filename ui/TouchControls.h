#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace pos {

// Sizes a finger can hit on the touch terminals.
inline constexpr int kTouchHeight = 48;
inline constexpr int kTouchButtonWidth = 140;

// A button that never reacts to Enter typed in a field of its window: Enter has its own meaning
// in some fields, and nothing must be chosen by accident.
inline QPushButton* TouchButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumSize(kTouchButtonWidth, kTouchHeight);
    return button;
}

inline QLineEdit* TouchLineEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumHeight(kTouchHeight);
    return edit;
}

} // namespace pos
