// The payment screen on the demo restaurant's open bill, at the terminals' screen sizes: nothing
// lies outside the window or under another control, and every caption fits.
#include "settlement/TFOdaNo.h"
#include "settlement/TFIndSec.h"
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

TEST_F(TFOdaNoTest, HandChosenDiscountWindowFitsEveryTerminalScreen) {
    billWithLines(2);
    DiscountDefinition d;
    d.id = 1;
    d.name = QStringLiteral("Personel İndirimi Hafta Sonu");
    d.rate = 12.5;
    TFIndSec window(*fdm, {d, d, d});
    ExpectFitsTerminalScreens(&window, "TFIndSec");
}

} // namespace
} // namespace pos::test
