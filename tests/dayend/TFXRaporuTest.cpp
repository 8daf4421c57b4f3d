// The X report window on the demo restaurant, at the terminals' screen sizes: nothing lies outside
// the window or under another control, and every caption fits.
#include "dayend/TFXRaporu.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/WindowFit.h"

namespace pos::test {
namespace {

class TFXRaporuTest : public DemoTerminal {};

// The department's report and the general one (no department).
TEST_F(TFXRaporuTest, FitsEveryTerminalScreen) {
    billWithLines(12);
    const struct {
        const char* name;
        QString department;
    } cases[] = {{"TFXRaporu", QStringLiteral("01")}, {"TFXRaporu_genel", QString()}};
    for (const auto& c : cases) {
        TFXRaporu window(c.department);
        ExpectFitsTerminalScreens(&window, c.name);
    }
}

} // namespace
} // namespace pos::test
