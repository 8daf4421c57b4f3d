// The bill viewer and the invoice party window on the demo restaurant, at the terminals' screen
// sizes: nothing lies outside the window or under another control, and every caption fits.
#include "printing/TFCikti.h"
#include "printing/TFFBilgi.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/WindowFit.h"

#include <QDialog>
#include <functional>

namespace pos::test {
namespace {

struct PrintingWindow {
    const char* name;
    std::function<std::unique_ptr<QDialog>(TFDM&)> make;
};

class PrintingWindowSizesTest : public DemoTerminal,
                                public ::testing::WithParamInterface<PrintingWindow> {};

TEST_P(PrintingWindowSizesTest, FitsEveryTerminalScreen) {
    billWithLines(12);
    const std::unique_ptr<QDialog> window = GetParam().make(*fdm);
    ASSERT_NE(window, nullptr);
    const QStringList faults = FaultsAtTerminalSizes(window.get(), GetParam().name);
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  "
                                  << faults.join("\n  ").toStdString();
}

const PrintingWindow kPrintingWindows[] = {
    {"TFCikti",
     [](TFDM&) {
         QStringList lines;
         for (int i = 0; i < 60; ++i)
             lines << QStringLiteral("Mercimek Çorbası            2 x 90,00      180,00");
         return std::make_unique<TFCikti>(lines, QStringLiteral("Adisyon"));
     }},
    {"TFFBilgi", [](TFDM& fdm) { return std::make_unique<TFFBilgi>(fdm); }},
};

INSTANTIATE_TEST_SUITE_P(Windows, PrintingWindowSizesTest, ::testing::ValuesIn(kPrintingWindows),
                         [](const ::testing::TestParamInfo<PrintingWindow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace pos::test
