/*
 * Tests QtDialogService: a YesNo message is true only when Yes is clicked and carries the
 * application title as its caption, and each status text reaches the status bar message (index 0)
 * or a numbered panel label, while an index with no panel is ignored.
 */
#include "ui/QtDialogService.h"
#include "core/AppConstants.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace pos::test {
namespace {

TEST(QtDialogServiceTest, YesNoIsTrueOnlyForYes) {
    const struct {
        QMessageBox::StandardButton button;
        bool result;
    } cases[] = {{QMessageBox::Yes, true}, {QMessageBox::No, false}, {QMessageBox::Cancel, false}};
    QtDialogService service;
    for (const auto& c : cases) {
        QString caption;
        // The zero timer fires inside the message box's modal loop and clicks the chosen button
        // there; if no modal box is up it returns, leaving the caption empty so the title check
        // fails.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            caption = box->windowTitle();
            QTest::mouseClick(box->button(c.button), Qt::LeftButton);
        });
        EXPECT_EQ(service.message(MessageKind::YesNo, QStringLiteral("Çıkılsın mı?")), c.result);
        EXPECT_EQ(caption, app::kTitle);
    }
}

TEST(QtDialogServiceTest, StatusTextsGoToTheirPanels) {
    QMainWindow window;
    auto* bar = new QStatusBar(&window);
    bar->setObjectName(QStringLiteral("SB"));
    window.setStatusBar(bar);
    // The test expects status index 1 to reach this label, which carries the object name SBPanel1.
    auto* panel1 = new QLabel(bar);
    panel1->setObjectName(QStringLiteral("SBPanel1"));
    bar->addPermanentWidget(panel1);
    window.show();
    QtDialogService service;
    service.status(1, QStringLiteral("Masa 7"));
    // Index 0 goes to the bar's temporary message, read back with currentMessage.
    service.status(0, QStringLiteral("Hazır"));
    service.status(3, QStringLiteral("yok")); // a missing panel is ignored
    EXPECT_EQ(panel1->text(), QStringLiteral("Masa 7"));
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Hazır"));
}

} // namespace
} // namespace pos::test
