// The message and question boxes of the touch terminals: Turkish buttons a finger can hit, and
// every box fits the terminals' screens.
#include "ui/TouchMessageBox.h"
#include "tests/ui/TouchDialogTestSupport.h"
#include "ui/TouchStyle.h"

#include <QLabel>
#include <functional>
#include <memory>

namespace pos::test {
namespace {

class TouchMessageBoxTest : public ::testing::Test {
protected:
    // Runs before every test, so each box is built under the touch style that ExpectTouchBox then
    // checks.
    void SetUp() override { InstallTouchStyle(); }
};

TEST_F(TouchMessageBoxTest, MessagesAndQuestionsHaveTurkishButtonsAFingerCanHit) {
    // One long text is shared by every row, so each box kind is checked for fit with the same
    // content.
    const QString text = LongMessage();
    // Each row pairs a factory with the exact captions in the order ShownCaptions reports them.
    // Only the yes/no question and the big message with cancel add buttons beyond the single
    // confirm caption.
    const struct {
        const char* name;
        std::function<std::unique_ptr<TouchMessageBox>()> make;
        QStringList captions;
    } boxes[] = {
        {"warning",
         [&text] { return TouchMessageBox::ForKind(MessageKind::Warning, text); },
         {"&Tamam"}},
        {"error",
         [&text] { return TouchMessageBox::ForKind(MessageKind::Error, text); },
         {"&Tamam"}},
        {"plain",
         [&text] { return TouchMessageBox::ForKind(MessageKind::Plain, text); },
         {"&Tamam"}},
        {"yesno",
         [&text] { return TouchMessageBox::ForKind(MessageKind::YesNo, text); },
         {"&Evet", "&Hayır", "&Vazgeç"}},
        {"big",
         [&text] { return TouchMessageBox::ForBigMessage(text, false, 20, "red"); },
         {"&Tamam"}},
        {"big-cancel",
         [&text] { return TouchMessageBox::ForBigMessage(text, true, 20, "black"); },
         {"&Tamam", "&Vazgeç"}},
    };
    for (const auto& b : boxes) {
        // A fresh box per row; the unique_ptr destroys it at the end of the loop body, before the
        // next one is built.
        const std::unique_ptr<TouchMessageBox> box = b.make();
        // ASSERT ends the test on a null box, because the lines below dereference it.
        ASSERT_NE(box, nullptr) << b.name;
        EXPECT_EQ(ShownCaptions(box.get()), b.captions) << b.name;
        // The label must carry the text exactly as given, with nothing cut or inserted.
        EXPECT_EQ(box->textLabel()->text(), text) << b.name;
        ExpectTouchBox(box.get(), QStringLiteral("TouchMessageBox-") + b.name);
    }
}

} // namespace
} // namespace pos::test
