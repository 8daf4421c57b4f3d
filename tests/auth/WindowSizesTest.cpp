// The card and login windows on the demo restaurant, at the terminals' screen sizes: nothing lies
// outside the window or under another control, and every caption fits.
#include "auth/TFKasiyerSifre.h"
#include "auth/TFLogin.h"
#include "auth/TFTSLogin.h"
#include "auth/TFYetkiKontrol.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/WindowFit.h"

#include <QDialog>
#include <functional>

namespace pos::test {
namespace {

// Pairs a window's name, used both as the test name and in failure output, with a factory that
// builds the window; the factory is handed the fixture's data module, though none of the listed
// factories uses it.
struct AuthWindow {
    const char* name;
    std::function<std::unique_ptr<QDialog>(TFDM&)> make;
};

// Each parameter yields its own test, which starts from the demo terminal fixture.
class AuthWindowSizesTest : public DemoTerminal,
                            public ::testing::WithParamInterface<AuthWindow> {};

TEST_P(AuthWindowSizesTest, FitsEveryTerminalScreen) {
    // The bill gets twelve lines before any window is built, so every window is measured with that
    // bill in place.
    billWithLines(12);
    const std::unique_ptr<QDialog> window = GetParam().make(*fdm);
    ASSERT_NE(window, nullptr);
    // FaultsAtTerminalSizes returns one text per problem found; an empty list passes, and
    // otherwise each fault is printed on its own indented line under the window's name.
    const QStringList faults = FaultsAtTerminalSizes(window.get(), GetParam().name);
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  "
                                  << faults.join("\n  ").toStdString();
}

// The windows under test; only TFKasiyerSifre takes an argument, the caption text it is built
// with.
const AuthWindow kAuthWindows[] = {
    {"TFYetkiKontrol", [](TFDM&) { return std::make_unique<TFYetkiKontrol>(); }},
    {"TFKasiyerSifre",
     [](TFDM&) { return std::make_unique<TFKasiyerSifre>(QStringLiteral("CEK KAPAT")); }},
    {"TFTSLogin", [](TFDM&) { return std::make_unique<TFTSLogin>(); }},
    {"TFLogin", [](TFDM&) { return std::make_unique<TFLogin>(); }},
};

// Tests are named from the name field, for example
// Windows/AuthWindowSizesTest.FitsEveryTerminalScreen/TFLogin, so names must stay unique and
// usable as test identifiers.
INSTANTIATE_TEST_SUITE_P(Windows, AuthWindowSizesTest, ::testing::ValuesIn(kAuthWindows),
                         [](const ::testing::TestParamInfo<AuthWindow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace pos::test
