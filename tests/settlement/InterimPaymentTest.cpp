/*
 * Checks that InterimPaymentFits accepts up to six interim amounts only while their sum stays
 * within the bill total. Thirds such as 33.33 + 33.33 + 33.34 of 100 must not be refused for
 * floating-point noise, and a zero total accepts only all zeros.
 */
#include "settlement/InterimPayment.h"

#include <array>
#include <gtest/gtest.h>

namespace pos::test {
namespace {

TEST(InterimPaymentTest, InterimPaymentMayNotExceedTheBillTotal) {
    struct Case {
        std::array<double, 6> amounts;
        double total;
        bool fits;
    };
    const Case cases[] = {
        {{100, 0, 0, 0, 0, 0}, 100, true},
        {{33.33, 33.33, 33.34, 0, 0, 0}, 100, true}, // no rounding noise refused
        {{10, 10, 10, 10, 10, 10.01}, 60, false},
        {{0, 0, 0, 0, 0, 0.01}, 0, false},
        {{0, 0, 0, 0, 0, 0}, 0, true},
    };
    for (const Case& c : cases) {
        InterimAmounts a;
        a.values = c.amounts;
        EXPECT_EQ(InterimPaymentFits(a, c.total), c.fits) << a.sum() << " of " << c.total;
    }
}

} // namespace
} // namespace pos::test
