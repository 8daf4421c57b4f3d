#pragma once

// Driving a window in a test the way a finger would: buttons by object name or caption, the
// field the keypad types into touched first.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace pos::test {

template <typename T> T* widget(QObject* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline void tap(QObject* window, const char* name) {
    if (auto* button = widget<QPushButton>(window, name))
        button->click();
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
