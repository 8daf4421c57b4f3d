// The extra request window on the demo restaurant, at the terminals' screen sizes: nothing lies
// outside the window or under another control, and every caption fits.
#include "pos/TFEk.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/WindowFit.h"

namespace pos::test {
namespace {

class TFEkTest : public DemoTerminal {};

TEST_F(TFEkTest, FitsEveryTerminalScreen) {
    billWithLines(1);
    TFEk dialog(*fdm);
    ExpectFitsTerminalScreens(&dialog, "TFEk");
}

} // namespace
} // namespace pos::test
