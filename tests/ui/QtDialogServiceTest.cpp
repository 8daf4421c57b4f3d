#include "ui/QtDialogService.h"
#include "core/AppConstants.h"
#include "tests/support/WindowDriving.h"
#include "tests/ui/TouchDialogTestSupport.h"
#include "ui/TouchMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace pos::test {
namespace {

TEST(QtDialogServiceTest, YesNoIsTrueOnlyForYes) {
    const struct {
        const char* button;
        bool result;
    } cases[] = {{"BtnEvet", true}, {"BtnHayir", false}, {"BtnVazgec", false}};
    QtDialogService service;
    for (const auto& c : cases) {
        QString caption;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            caption = box->windowTitle();
            QTest::mouseClick(box->findChild<QPushButton*>(c.button), Qt::LeftButton);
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
    auto* panel1 = new QLabel(bar);
    panel1->setObjectName(QStringLiteral("SBPanel1"));
    bar->addPermanentWidget(panel1);
    window.show();
    QtDialogService service;
    service.status(1, QStringLiteral("Masa 7"));
    service.status(0, QStringLiteral("Hazır"));
    service.status(3, QStringLiteral("yok")); // a missing panel is ignored
    EXPECT_EQ(panel1->text(), QStringLiteral("Masa 7"));
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Hazır"));
}

// The service itself shows the touch boxes: a finger answers them.
TEST(QtDialogServiceTest, TheServiceAsksWithTheTouchBoxes) {
    QtDialogService service;
    QStringList shown;
    const auto answer = [&shown](const QString& button, const QStringList& keys = {}) {
        QTimer::singleShot(0, [&shown, button, keys] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                ADD_FAILURE() << "no box";
                return;
            }
            shown = ShownCaptions(box);
            tapKeys(box, keys);
            tap(box, button);
        });
    };
    answer("BtnEvet");
    EXPECT_TRUE(service.message(MessageKind::YesNo, QStringLiteral("Silinsin mi?")));
    EXPECT_EQ(shown, QStringList({"&Evet", "&Hayır", "&Vazgeç"}));
    answer("BtnVazgec");
    EXPECT_FALSE(service.message(MessageKind::YesNo, QStringLiteral("Silinsin mi?")));
    answer("BtnTamam");
    EXPECT_TRUE(service.message(MessageKind::Warning, QStringLiteral("Yetkiniz Yok")));
    EXPECT_EQ(shown, QStringList({"&Tamam"}));
    answer("BtnVazgec");
    EXPECT_EQ(service.bigMessage(QStringLiteral("Vazgeçmek İstediğinize Emin misiniz ?"), true, 20,
                                 QStringLiteral("black")),
              TouchMessageBox::Vazgec);

    // A price typed on the keys: the old value is cleared with "Sil" first.
    answer("BtnTamam", {"Sil", "1", "5", ",", "5"});
    EXPECT_EQ(service.askText(QStringLiteral("Fiyat"), QStringLiteral("Su Birim Fiyatı"),
                              QStringLiteral("25,00"), false),
              std::optional<QString>(QStringLiteral("15,5")));
    answer("BtnVazgec", {"1", "2"});
    EXPECT_EQ(service.askText(QStringLiteral("Şifre"), QStringLiteral("Z Raporu Şifresini Giriniz"),
                              QString(), true),
              std::nullopt);
    answer("BtnTamam");
    EXPECT_EQ(service.pickFromList(QStringLiteral("Liste"), {"01", "02"}, {"02"}),
              std::optional<QStringList>(QStringList{"02"}));
    EXPECT_EQ(shown, QStringList({"&Tamam", "&Vazgeç"}));
}

} // namespace
} // namespace pos::test
