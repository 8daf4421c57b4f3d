// The boxes the dialog service shows on the touch terminals: Turkish buttons a finger can hit, an
// on-screen pad where a number or code is typed, and every box fits the terminals' screens.
#include "ui/QtDialogService.h"
#include "ui/TFMesaj.h"
#include "ui/TouchInputDialog.h"
#include "ui/TouchKeypad.h"
#include "ui/TouchLetterPad.h"
#include "ui/TouchMessageBox.h"
#include "ui/TouchStyle.h"

#include "tests/support/WindowFit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace pos::test {
namespace {

// Long enough to wrap over several lines, so the boxes' fitting is tested with the worst case.
const QString kLongText = QStringLiteral(
    "Siparişi Gönderilmiş Yada Adisyonu Yazılmış Satır Değiştirilemez, Mercimek Çorbası Yeni "
    "Eklensin mi ? Bu Masada Başka Bir Terminalden Adisyon Açılmış; Girdiğiniz Satırlar O "
    "Adisyona Eklendi.");

// Lists only buttons visible in the box, in the order findChildren returns them.
QStringList captionsOf(const QWidget* box) {
    QStringList captions;
    for (const QPushButton* button : box->findChildren<QPushButton*>())
        if (button->isVisibleTo(box))
            captions << button->text();
    return captions;
}

// Shown at every terminal size: nothing cut, every button at least a finger high.
void expectTouchBox(QWidget* box, const QString& name) {
    // FaultsAtTerminalSizes returns the layout faults found; the callback gets each size and
    // checks that visible buttons are at least 48 pixels high.
    const QStringList faults = FaultsAtTerminalSizes(box, name, [box, name](const QSize&) {
        for (const QPushButton* button : box->findChildren<QPushButton*>()) {
            if (button->isVisibleTo(box)) {
                EXPECT_GE(button->height(), 48)
                    << name.toStdString() << ": " << button->text().toStdString();
            }
        }
    });
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n  "
                                  << faults.join("\n  ").toStdString();
    // Standard English captions would mean a stock box was shown instead of the touch one.
    for (const QString& caption : captionsOf(box))
        EXPECT_FALSE(QStringList({"OK", "&OK", "Cancel", "&Cancel", "Yes", "&Yes", "No", "&No"})
                         .contains(caption))
            << name.toStdString() << ": " << caption.toStdString();
}

class TouchDialogsTest : public ::testing::Test {
protected:
    // The touch style is installed before each test, so boxes are built with touch sizes.
    void SetUp() override { InstallTouchStyle(); }
};

TEST_F(TouchDialogsTest, MessagesAndQuestionsHaveTurkishButtonsAFingerCanHit) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<TouchMessageBox>()> make;
        QStringList captions;
    } boxes[] = {
        {"warning",
         [] { return TouchMessageBox::ForKind(MessageKind::Warning, kLongText); },
         {"&Tamam"}},
        {"error",
         [] { return TouchMessageBox::ForKind(MessageKind::Error, kLongText); },
         {"&Tamam"}},
        {"plain",
         [] { return TouchMessageBox::ForKind(MessageKind::Plain, kLongText); },
         {"&Tamam"}},
        {"yesno",
         [] { return TouchMessageBox::ForKind(MessageKind::YesNo, kLongText); },
         {"&Evet", "&Hayır", "&Vazgeç"}},
        {"big",
         [] { return TouchMessageBox::ForBigMessage(kLongText, false, 20, "red"); },
         {"&Tamam"}},
        {"big-cancel",
         [] { return TouchMessageBox::ForBigMessage(kLongText, true, 20, "black"); },
         {"&Tamam", "&Vazgeç"}},
    };
    for (const auto& b : boxes) {
        const std::unique_ptr<TouchMessageBox> box = b.make();
        ASSERT_NE(box, nullptr) << b.name;
        EXPECT_EQ(captionsOf(box.get()), b.captions) << b.name;
        EXPECT_EQ(box->textLabel()->text(), kLongText) << b.name;
        expectTouchBox(box.get(), QStringLiteral("TouchMessageBox-") + b.name);
    }
    for (const bool withNo : {false, true}) {
        // TFMesaj shows Hayır only when asked for the No button.
        TFMesaj window(kLongText, kLongText, withNo);
        EXPECT_EQ(captionsOf(&window),
                  withNo ? QStringList({"&Evet", "&Hayır"}) : QStringList({"&Evet"}));
        expectTouchBox(&window,
                       withNo ? QStringLiteral("TFMesaj-soru") : QStringLiteral("TFMesaj"));
    }
}

TEST_F(TouchDialogsTest, TheTextBoxBringsThePadThatTheValueNeeds) {
    const struct {
        const char* name;
        const char* value;
        bool masked;
        bool digits, decimalMark, letters;
    } cases[] = {
        {"price", "12,50", false, true, true, false},
        {"password", "", true, true, false, true},
        {"text", "Rapor.Txt", false, false, false, true},
    };
    for (const auto& c : cases) {
        TouchInputDialog dialog(QStringLiteral("Fiyat"),
                                QStringLiteral("Mercimek Çorbası Birim Fiyatı"),
                                QString::fromUtf8(c.value), c.masked);
        EXPECT_EQ(dialog.keypad() != nullptr, c.digits) << c.name;
        EXPECT_EQ(dialog.findChild<QPushButton*>("BtnKusurat") != nullptr, c.decimalMark) << c.name;
        EXPECT_EQ(dialog.letterPad() != nullptr, c.letters) << c.name;
        EXPECT_EQ(dialog.field()->echoMode(), c.masked ? QLineEdit::Password : QLineEdit::Normal)
            << c.name;
        EXPECT_TRUE(captionsOf(&dialog).contains("&Tamam")) << c.name;
        EXPECT_TRUE(captionsOf(&dialog).contains("&Vazgeç")) << c.name;
        expectTouchBox(&dialog, QStringLiteral("TouchInputDialog-") + c.name);
    }
}

// The service itself shows these boxes: a finger answers them.
TEST_F(TouchDialogsTest, TheServiceAsksWithTheTouchBoxes) {
    QtDialogService service;
    QStringList shown;
    // Queues a click for the next modal box: keys are clicked by caption first, then the button
    // with the given object name; the captions shown are kept for checking.
    const auto answer = [&shown](const QString& button, const QStringList& keys = {}) {
        QTimer::singleShot(0, [&shown, button, keys] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                ADD_FAILURE() << "no box";
                return;
            }
            shown = captionsOf(box);
            for (const QString& key : keys)
                for (QPushButton* b : box->findChildren<QPushButton*>())
                    if (b->text() == key) {
                        b->click();
                        break;
                    }
            // A wrong object name would give null here.
            box->findChild<QPushButton*>(button)->click();
        });
    };
    answer("BtnEvet");
    // On a YesNo question Evet gives true and Vazgeç gives false.
    EXPECT_TRUE(service.message(MessageKind::YesNo, QStringLiteral("Silinsin mi?")));
    EXPECT_EQ(shown, QStringList({"&Evet", "&Hayır", "&Vazgeç"}));
    answer("BtnVazgec");
    EXPECT_FALSE(service.message(MessageKind::YesNo, QStringLiteral("Silinsin mi?")));
    answer("BtnTamam");
    EXPECT_TRUE(service.message(MessageKind::Warning, QStringLiteral("Yetkiniz Yok")));
    EXPECT_EQ(shown, QStringList({"&Tamam"}));
    answer("BtnVazgec");
    // bigMessage returns which button was clicked rather than a bool.
    EXPECT_EQ(service.bigMessage(QStringLiteral("Vazgeçmek İstediğinize Emin misiniz ?"), true, 20,
                                 QStringLiteral("black")),
              TouchMessageBox::Vazgec);

    // A price typed on the keys: the old value is cleared with "Sil" first.
    answer("BtnTamam", {"Sil", "1", "5", ",", "5"});
    // "Sil" clears "25,00" and the keys then type "15,5".
    EXPECT_EQ(service.askText(QStringLiteral("Fiyat"), QStringLiteral("Su Birim Fiyatı"),
                              QStringLiteral("25,00"), false),
              std::optional<QString>(QStringLiteral("15,5")));
    answer("BtnVazgec", {"1", "2"});
    // Cancelling a masked entry gives no value, even after keys were typed.
    EXPECT_EQ(service.askText(QStringLiteral("Şifre"), QStringLiteral("Z Raporu Şifresini Giriniz"),
                              QString(), true),
              std::nullopt);
    answer("BtnTamam");
    // With "02" already chosen, Tamam returns it unchanged, and the list box shows Tamam and
    // Vazgeç.
    EXPECT_EQ(service.pickFromList(QStringLiteral("Liste"), {"01", "02"}, {"02"}),
              std::optional<QStringList>(QStringList{"02"}));
    EXPECT_EQ(shown, QStringList({"&Tamam", "&Vazgeç"}));
}

} // namespace
} // namespace pos::test
