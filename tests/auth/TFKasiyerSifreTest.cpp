// The cashier password window on the demo restaurant, at the terminals' screen sizes: nothing
// lies outside the window or under another control, and every caption fits.
#include "auth/TFKasiyerSifre.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/WindowFit.h"

namespace pos::test {
namespace {

class TFKasiyerSifreTest : public DemoTerminal {};

TEST_F(TFKasiyerSifreTest, FitsEveryTerminalScreen) {
    TFKasiyerSifre window(QStringLiteral("CEK KAPAT"));
    ExpectFitsTerminalScreens(&window, "TFKasiyerSifre");
}

} // namespace
} // namespace pos::test
