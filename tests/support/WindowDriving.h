#pragma once

// Driving a window in a test the way a finger would: buttons by object name or caption, the
// field the keypad types into touched first.
#include "tests/support/RunTask.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace pos::test {

template <typename T> T* widget(QObject* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// A tap that starts a command returns once the command has ended; a tap inside a window that a
// running command shows leaves that command to go on.
inline void tap(QObject* window, const QString& name) {
    const bool inCommand = CommandGate::instance().running();
    if (auto* button = widget<QAbstractButton>(window, name))
        button->click();
    if (!inCommand)
        WaitForCommands();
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

// The numeric pad types into the field last touched.
inline void touch(QLineEdit* field) {
    QTest::mouseClick(field, Qt::LeftButton);
}

inline int result(QObject* window) {
    return qobject_cast<QDialog*>(window)->result();
}

} // namespace pos::test
