#pragma once

// Driving a window in a test the way a finger would: buttons by object name or caption, the
// field the keypad types into touched first. Every window test finds, taps and types through
// these, so a control that is missing or hidden fails the test in one way.
#include "tests/support/RunTask.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace pos::test {

template <typename T> T* widget(QObject* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// The control with this name, or none: for controls that must not be there.
template <typename T = QWidget> T* findWidget(QObject* window, const QString& name) {
    return window->findChild<T*>(name);
}

// The names of the buttons whose names start so (the buttons a page shows), in their order.
inline QStringList buttonNames(QObject* window, const QString& prefix) {
    QStringList names;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->objectName().startsWith(prefix))
            names << button->objectName();
    return names;
}

// A tap that starts a command returns once the command has ended; a tap inside a window that a
// running command shows leaves that command to go on. A hidden button cannot be tapped.
inline void tap(QObject* window, const QString& name) {
    const bool inCommand = CommandGate::instance().running();
    auto* button = widget<QAbstractButton>(window, name);
    if (!button)
        return;
    auto* parent = qobject_cast<QWidget*>(window);
    EXPECT_TRUE(parent ? button->isVisibleTo(parent) : !button->isHidden())
        << name.toStdString() << " is hidden";
    button->click();
    if (!inCommand)
        WaitForCommands();
}

// Taps the buttons with these object names, one after another.
inline void tap(QObject* window, const QStringList& names) {
    for (const QString& name : names)
        tap(window, name);
}

// Taps the pad keys with these captions, one after another.
inline void tapKeys(QObject* window, const QStringList& captions) {
    for (const QString& caption : captions) {
        bool found = false;
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text() == caption) {
                button->click();
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found) << "no key " << caption.toStdString();
    }
}

// Taps the digit keys of a keypad, named Btn0 ... Btn9.
inline void tapDigits(QObject* window, const QString& digits) {
    for (const QChar digit : digits)
        tap(window, QStringLiteral("Btn") + digit);
}

// The numeric pad types into the field last touched.
inline void touch(QLineEdit* field) {
    QTest::mouseClick(field, Qt::LeftButton);
}

// Types the text into the field in place of what it held, as the keyboard would (the field
// reports the edit).
inline QLineEdit* type(QLineEdit* field, const QString& text) {
    field->setText(text);
    emit field->textEdited(text);
    return field;
}

inline QLineEdit* type(QObject* window, const QString& name, const QString& text) {
    auto* field = widget<QLineEdit>(window, name);
    return field ? type(field, text) : nullptr;
}

// Types key by key into the field, after what it holds.
inline void typeKeys(QObject* window, const QString& name, const QString& keys) {
    if (auto* field = widget<QLineEdit>(window, name))
        QTest::keyClicks(field, keys);
}

// Presses a key in the named control (Return in a field, for instance).
inline void press(QObject* window, const QString& name, Qt::Key key) {
    if (auto* control = widget<QWidget>(window, name))
        QTest::keyClick(control, key);
}

inline void doubleClick(QObject* window, const QString& name) {
    if (auto* control = widget<QWidget>(window, name))
        QTest::mouseDClick(control, Qt::LeftButton);
}

// Chooses the entry with this text in a list box.
inline void choose(QObject* window, const QString& name, const QString& text,
                   Qt::MatchFlags match = Qt::MatchExactly) {
    auto* box = widget<QComboBox>(window, name);
    if (!box)
        return;
    const int index = box->findText(text, match);
    EXPECT_GE(index, 0) << name.toStdString() << " has no entry " << text.toStdString();
    box->setCurrentIndex(index);
}

// Touches a row of a list or grid: it becomes the current (and selected) row and the view
// reports the touch. Windows in tests are not shown, so this does not aim at the row's pixels.
inline void touchRow(QAbstractItemView* view, const QModelIndex& index) {
    EXPECT_TRUE(index.isValid()) << "no such row";
    if (!index.isValid())
        return;
    view->setCurrentIndex(index);
    emit view->pressed(index);
    emit view->clicked(index);
}

inline void touchRowAt(QAbstractItemView* view, int row) {
    touchRow(view, view->model()->index(row, 0));
}

// Touches the row with this text in a list.
inline void touchRow(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    EXPECT_FALSE(found.isEmpty()) << "no row " << text.toStdString();
    if (!found.isEmpty())
        touchRow(list, list->indexFromItem(found.first()));
}

inline void touchRow(QTreeWidget* tree, const QString& text) {
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly);
    EXPECT_FALSE(found.isEmpty()) << "no row " << text.toStdString();
    if (!found.isEmpty())
        touchRow(tree, tree->indexFromItem(found.first()));
}

// Touches a tab of a tab bar or of a tab widget.
inline void tapTab(QObject* window, const QString& name, int index) {
    QObject* control = widget<QObject>(window, name);
    if (auto* bar = qobject_cast<QTabBar*>(control)) {
        EXPECT_TRUE(bar->isTabEnabled(index)) << name.toStdString() << " tab " << index;
        bar->setCurrentIndex(index);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
        EXPECT_TRUE(tabs->isTabEnabled(index)) << name.toStdString() << " tab " << index;
        tabs->setCurrentIndex(index);
    } else if (control) {
        ADD_FAILURE() << name.toStdString() << " has no tabs";
    }
}

// Runs a menu entry or shortcut by its object name.
inline void trigger(QObject* window, const QString& name) {
    if (auto* action = widget<QAction>(window, name))
        action->trigger();
}

// Runs the menu entry with this caption.
inline void triggerCaption(QObject* window, const QString& caption) {
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == caption) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no menu entry " << caption.toStdString();
}

// Touches a table's icon on the table map.
inline void tapTable(QObject* window, const QString& table) {
    tap(window, QStringLiteral("masa_") + table);
}

// The text a label, field or button shows.
inline QString textOf(QObject* window, const QString& name) {
    QObject* control = widget<QObject>(window, name);
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* field = qobject_cast<QLineEdit*>(control))
        return field->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    ADD_FAILURE() << name.toStdString() << " shows no text";
    return {};
}

inline int result(QObject* window) {
    return qobject_cast<QDialog*>(window)->result();
}

} // namespace pos::test
