// The text box of the touch terminals: the on-screen pad that the value needs, Turkish buttons a
// finger can hit, and the box fits the terminals' screens.
#include "ui/TouchInputDialog.h"
#include "tests/ui/TouchDialogTestSupport.h"
#include "ui/TouchStyle.h"

#include <QLineEdit>

namespace pos::test {
namespace {

class TouchInputDialogTest : public ::testing::Test {
protected:
    // Runs before every test, so each dialog below is built under the touch style that
    // ExpectTouchBox then checks.
    void SetUp() override { InstallTouchStyle(); }
};

TEST_F(TouchInputDialogTest, TheTextBoxBringsThePadThatTheValueNeeds) {
    // One dialog per row. "price" with "12,50" expects the digit pad and the decimal-mark button
    // but no letters. "password", masked and empty, expects digits and letters without the decimal
    // mark. "text" expects the letter pad alone.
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
        // Presence is compared with the row's flag, so a pad shown where it should be absent fails
        // just like a missing one; the row name tags each failure.
        EXPECT_EQ(dialog.keypad() != nullptr, c.digits) << c.name;
        EXPECT_EQ(dialog.findChild<QPushButton*>("BtnKusurat") != nullptr, c.decimalMark) << c.name;
        EXPECT_EQ(dialog.letterPad() != nullptr, c.letters) << c.name;
        EXPECT_EQ(dialog.field()->echoMode(), c.masked ? QLineEdit::Password : QLineEdit::Normal)
            << c.name;
        EXPECT_TRUE(ShownCaptions(&dialog).contains("&Tamam")) << c.name;
        EXPECT_TRUE(ShownCaptions(&dialog).contains("&Vazgeç")) << c.name;
        // Each row passes its own object name, so the three boxes are told apart in the check.
        ExpectTouchBox(&dialog, QStringLiteral("TouchInputDialog-") + c.name);
    }
}

} // namespace
} // namespace pos::test
