#pragma once

// Checks of the boxes the dialog service shows on the touch terminals.
#include "tests/support/WindowFit.h"

#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace pos::test {

// A message long enough to wrap over several lines on every screen.
inline QString LongMessage() {
    return QStringLiteral(
        "Siparişi Gönderilmiş Yada Adisyonu Yazılmış Satır Değiştirilemez, Mercimek Çorbası Yeni "
        "Eklensin mi ? Bu Masada Başka Bir Terminalden Adisyon Açılmış; Girdiğiniz Satırlar O "
        "Adisyona Eklendi.");
}

// The captions of the buttons a box shows, in their order.
inline QStringList ShownCaptions(const QWidget* box) {
    QStringList captions;
    for (const QPushButton* button : box->findChildren<QPushButton*>())
        if (button->isVisibleTo(box))
            captions << button->text();
    return captions;
}

// Shown at every terminal size: nothing cut, every button at least a finger high, no English
// caption of a system box.
inline void ExpectTouchBox(QWidget* box, const QString& name) {
    ExpectFitsTerminalScreens(box, name, [box, name](const QSize&) {
        for (const QPushButton* button : box->findChildren<QPushButton*>()) {
            if (button->isVisibleTo(box)) {
                EXPECT_GE(button->height(), 48)
                    << name.toStdString() << ": " << button->text().toStdString();
            }
        }
    });
    for (const QString& caption : ShownCaptions(box))
        EXPECT_FALSE(QStringList({"OK", "&OK", "Cancel", "&Cancel", "Yes", "&Yes", "No", "&No"})
                         .contains(caption))
            << name.toStdString() << ": " << caption.toStdString();
}

} // namespace pos::test
