/*
 * Checks five easing curves at both ends, at the middle and outside the range 0 to 1.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qh;

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    // Expected value at 0.5, worked out from the curve's formula: OutQuad gives 1 - 0.5 * 0.5 =
    // 0.75.
    float atHalf;
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.f), 0.f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    // The plain OutExpo formula reaches only 1 - 2^-10, about 0.999, at the end, so this holds
    // only if the end is exact.
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.f), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseTable,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f},
                                           EaseCase{"OutSine", Ease::OutSine, std::sin(3.14159265f / 4)},
                                           EaseCase{"InCirc", Ease::InCirc, 1 - std::sqrt(0.75f)},
                                           EaseCase{"OutExpo", Ease::OutExpo, 1 - std::pow(2.f, -5.f)},
                                           EaseCase{"OutQuad", Ease::OutQuad, 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, OutsideTheUnitRangeItClamps) {
    for (Ease e : {Ease::Linear, Ease::OutSine, Ease::InCirc, Ease::OutExpo, Ease::OutQuad}) {
        // Without clamping, OutQuad would fall back to 0.75 at 1.5, and InCirc would take the root
        // of a negative number.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.f);
    }
}

} // namespace
