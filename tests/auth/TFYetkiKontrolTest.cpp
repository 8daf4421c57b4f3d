// The rights check window on the demo restaurant, at the terminals' screen sizes: nothing lies
// outside the window or under another control, and every caption fits.
#include "auth/TFYetkiKontrol.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/WindowFit.h"

namespace pos::test {
namespace {

class TFYetkiKontrolTest : public DemoTerminal {};

TEST_F(TFYetkiKontrolTest, FitsEveryTerminalScreen) {
    TFYetkiKontrol window;
    ExpectFitsTerminalScreens(&window, "TFYetkiKontrol");
}

} // namespace
} // namespace pos::test
