// The invoice party window on the demo restaurant, at the terminals' screen sizes: nothing lies
// outside the window or under another control, and every caption fits.
#include "printing/TFFBilgi.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/WindowFit.h"

namespace pos::test {
namespace {

class TFFBilgiTest : public DemoTerminal {};

TEST_F(TFFBilgiTest, FitsEveryTerminalScreen) {
    billWithLines(12);
    TFFBilgi window(*fdm);
    ExpectFitsTerminalScreens(&window, "TFFBilgi");
}

} // namespace
} // namespace pos::test
