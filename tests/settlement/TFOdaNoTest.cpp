// The payment screen on the demo restaurant's open bill, at the terminals' screen sizes: nothing
// lies outside the window or under another control, and every caption fits.
#include "settlement/TFOdaNo.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/WindowFit.h"

namespace pos::test {
namespace {

class TFOdaNoTest : public DemoTerminal {};

TEST_F(TFOdaNoTest, FitsEveryTerminalScreen) {
    billWithLines(12);
    TFOdaNo window(*fdm, QString(), QString());
    ExpectFitsTerminalScreens(&window, "TFOdaNo");
}

} // namespace
} // namespace pos::test
