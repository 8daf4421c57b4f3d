// The X report window on the demo restaurant, at the terminals' screen sizes: nothing lies outside
// the window or under another control, and every caption fits.
#include "dayend/TFXRaporu.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/WindowFit.h"

#include <QDialog>
#include <functional>

namespace pos::test {
namespace {

struct DayEndWindow {
    const char* name;
    std::function<std::unique_ptr<QDialog>(TFDM&)> make;
};

class DayEndWindowSizesTest : public DemoTerminal,
                              public ::testing::WithParamInterface<DayEndWindow> {};

TEST_P(DayEndWindowSizesTest, FitsEveryTerminalScreen) {
    billWithLines(12);
    const std::unique_ptr<QDialog> window = GetParam().make(*fdm);
    ASSERT_NE(window, nullptr);
    const QStringList faults = FaultsAtTerminalSizes(window.get(), GetParam().name);
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  "
                                  << faults.join("\n  ").toStdString();
}

const DayEndWindow kDayEndWindows[] = {
    {"TFXRaporu", [](TFDM&) { return std::make_unique<TFXRaporu>(QStringLiteral("01")); }},
    {"TFXRaporu_genel", [](TFDM&) { return std::make_unique<TFXRaporu>(QString()); }},
};

INSTANTIATE_TEST_SUITE_P(Windows, DayEndWindowSizesTest, ::testing::ValuesIn(kDayEndWindows),
                         [](const ::testing::TestParamInfo<DayEndWindow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace pos::test
