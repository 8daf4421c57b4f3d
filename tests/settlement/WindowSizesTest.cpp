// The payment screen and the windows it opens on the demo restaurant, at the terminals' screen
// sizes: nothing lies outside the window or under another control, and every caption fits.
#include "settlement/CardTypes.h"
#include "settlement/PayerLookup.h"
#include "settlement/TFANoVer.h"
#include "settlement/TFDovizOdeme.h"
#include "settlement/TFHesapSec.h"
#include "settlement/TFIndMenu.h"
#include "settlement/TFKKSec.h"
#include "settlement/TFOdaNo.h"
#include "settlement/TFOdaNoSorgu.h"
#include "settlement/TFOnOdeme.h"
#include "settlement/TFodaSor2.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/WindowFit.h"

#include <QDialog>
#include <functional>

namespace pos::test {
namespace {

// One window under test. Its name becomes the test case's suffix and heads each fault report.
struct SettlementWindow {
    const char* name;
    // Makes the window on the terminal's open bill.
    std::function<std::unique_ptr<QDialog>(TFDM&)> make;
};

// Each parameter runs on its own demo terminal, set up anew by DemoTerminal for every window.
class SettlementWindowSizesTest : public DemoTerminal,
                                  public ::testing::WithParamInterface<SettlementWindow> {};

TEST_P(SettlementWindowSizesTest, FitsEveryTerminalScreen) {
    // Twelve lines are saved on a free table first, so windows made on the data module see a full
    // open bill.
    billWithLines(12);
    const std::unique_ptr<QDialog> window = GetParam().make(*fdm);
    ASSERT_NE(window, nullptr);
    // Every fault found at any terminal size is collected, and the test fails if there are any,
    // listing each one on its own line.
    const QStringList faults = FaultsAtTerminalSizes(window.get(), GetParam().name);
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  "
                                  << faults.join("\n  ").toStdString();
}

// Windows that need no bill ignore the data module. TFKKSec gets default card types, and
// TFHesapSec gets two accounts whose names use Turkish capitals.
const SettlementWindow kSettlementWindows[] = {
    {"TFOdaNo", [](TFDM& fdm) { return std::make_unique<TFOdaNo>(fdm, QString(), QString()); }},
    {"TFDovizOdeme", [](TFDM& fdm) { return std::make_unique<TFDovizOdeme>(fdm); }},
    {"TFOnOdeme", [](TFDM& fdm) { return std::make_unique<TFOnOdeme>(fdm); }},
    {"TFIndMenu", [](TFDM& fdm) { return std::make_unique<TFIndMenu>(fdm); }},
    {"TFKKSec", [](TFDM&) { return std::make_unique<TFKKSec>(CardTypes()); }},
    {"TFANoVer", [](TFDM& fdm) { return std::make_unique<TFANoVer>(fdm); }},
    {"TFHesapSec",
     [](TFDM&) {
         return std::make_unique<TFHesapSec>(std::vector<PayerAccount>{
             {1, QStringLiteral("ŞAHİN ELİF"), QStringLiteral("Personel"), QStringLiteral("77")},
             {2, QStringLiteral("YILMAZ MEHMET"), QStringLiteral("Üye"), QStringLiteral("77")}});
     }},
    {"TFodaSor2", [](TFDM&) { return std::make_unique<TFodaSor2>(); }},
    {"TFOdaNoSorgu", [](TFDM&) { return std::make_unique<TFOdaNoSorgu>(); }},
};

INSTANTIATE_TEST_SUITE_P(Windows, SettlementWindowSizesTest,
                         ::testing::ValuesIn(kSettlementWindows),
                         [](const ::testing::TestParamInfo<SettlementWindow>& info) {
                             // The name becomes the test's suffix, so every name here must be
                             // unique and made only of letters, digits and underscores, as
                             // googletest requires.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace pos::test
