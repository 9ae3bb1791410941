/*
 * An Ease is called like a function: it takes the progress of a tween, 0 to 1, and returns how far
 * along the way the value should be. A table compares single points with values worked out by
 * hand, and the tests after it check what has to hold for a whole curve: exact ends, the height of
 * the overshoot and the rhythm of the elastic swing.
 */
#include "engine/tween/Ease.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include "tests/support/CaseName.hpp"

using engine::tween::Ease;

namespace {

struct EaseCase {
    // May contain spaces; caseName turns it into a name for the test.
    std::string name;
    Ease ease;
    double t;
    double expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of EaseCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name << " at " << c.t; }

class EaseValues : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchKnownValue) {
    const auto& c = GetParam();
    EXPECT_NEAR(c.ease(c.t), c.expected, 1e-6);
}

// The plain curves follow from their powers. quadOut at 0.25 is 1 - 0.75^2 = 0.4375, and
// cubicInOut at 0.25 is 4 * 0.25^3 = 0.0625. The second bounce arc at 0.5 is 7.5625 * (0.5 - 1.5 /
// 2.75)^2 + 0.75 = 0.765625. For amplitude 2 and period 0.3 the shift is 0.025, so at 0.1 the sine
// is 1 and the value is 1 + 2 * 2^-1 = 2.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    testing::Values(
        // clang-format off
        EaseCase{"linear", Ease::linear(), 0.3, 0.3},
        EaseCase{"default is quad out", Ease(), 0.5, 0.75},
        EaseCase{"quadIn", Ease::quadIn(), 0.5, 0.25},
        EaseCase{"quadOut", Ease::quadOut(), 0.25, 0.4375},
        EaseCase{"quadInOut first half", Ease::quadInOut(), 0.25, 0.125},
        EaseCase{"quadInOut middle", Ease::quadInOut(), 0.5, 0.5},
        EaseCase{"quadInOut second half", Ease::quadInOut(), 0.75, 0.875},
        EaseCase{"cubicIn", Ease::cubicIn(), 0.5, 0.125},
        EaseCase{"cubicOut", Ease::cubicOut(), 0.5, 0.875},
        EaseCase{"cubicInOut", Ease::cubicInOut(), 0.25, 0.0625},
        EaseCase{"sineIn", Ease::sineIn(), 0.5, 1 - std::sqrt(0.5)},
        EaseCase{"sineOut", Ease::sineOut(), 0.5, std::sqrt(0.5)},
        EaseCase{"sineInOut", Ease::sineInOut(), 0.25, (1 - std::sqrt(0.5)) / 2},
        // clang-format on
        // Back with the default overshoot 1.70158: t^2 ((s + 1) t - s).
        EaseCase{"backIn pulls back", Ease::backIn(), 0.5, -0.0876975},
        EaseCase{"backOut overshoots", Ease::backOut(), 0.5, 1.0876975},
        EaseCase{"backOut overshoot 0 is cubic out", Ease::backOut(0), 0.5, 0.875},
        EaseCase{"backOut overshoot 2", Ease::backOut(2), 0.5, 1 - 0.25 * (3 * 0.5 - 2)},
        // Elastic out: 1 + a 2^(-10t) sin((t - s) 2pi / p), s = p / 4 for a = 1.
        EaseCase{"elastic crosses 1 after a quarter period", Ease::elasticOut(1, 0.3), 0.075, 1},
        EaseCase{"elastic first peak", Ease::elasticOut(1, 0.3), 0.15, 1 + std::pow(2.0, -1.5)},
        EaseCase{"elastic crosses 1 again after half a period", Ease::elasticOut(1, 0.3), 0.225, 1},
        EaseCase{"elastic period 0.45 first peak", Ease::elasticOut(1, 0.45), 0.225, 1 + std::pow(2.0, -2.25)},
        // Amplitude 2: s = p asin(1/2) / 2pi = p / 12, first peak at p / 3.
        EaseCase{"elastic amplitude 2 peak", Ease::elasticOut(2, 0.3), 0.1, 2},
        EaseCase{"elastic amplitude below 1 is 1", Ease::elasticOut(0.5, 0.3), 0.15, 1 + std::pow(2.0, -1.5)},
        EaseCase{"bounceOut first landing", Ease::bounceOut(), 1 / 2.75, 1},
        EaseCase{"bounceOut second arc", Ease::bounceOut(), 0.5, 0.765625},
        EaseCase{"bounceIn mirrors out", Ease::bounceIn(), 0.5, 1 - 0.765625}),
    [](const auto& info) { return test_support::caseName(info.param.name); });

// Besides the defaults this has arguments at the edge, a period of 0 and a negative overshoot,
// which must not upset the ends of the curve.
const Ease kAll[] = {Ease::linear(),     Ease::quadIn(),      Ease::quadOut(),      Ease::quadInOut(),
                     Ease::cubicIn(),    Ease::cubicOut(),    Ease::cubicInOut(),   Ease::sineIn(),
                     Ease::sineOut(),    Ease::sineInOut(),   Ease::backIn(),       Ease::backOut(),
                     Ease::backInOut(),  Ease::elasticIn(),   Ease::elasticOut(),   Ease::elasticInOut(),
                     Ease::bounceIn(),   Ease::bounceOut(),   Ease::bounceInOut(),  Ease::elasticOut(3, 0),
                     Ease::backOut(-1)};

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (const Ease& e : kAll) {
        // Compared exactly, not nearly: a finished tween has to land on its target and not a
        // rounding error beside it.
        EXPECT_EQ(e(0), 0.0);
        EXPECT_EQ(e(1), 1.0);
        // Progress outside 0 to 1 is held at the nearer end, and NaN counts as the start, so no
        // bad time can throw a view off its path.
        EXPECT_EQ(e(-0.5), 0.0);
        EXPECT_EQ(e(1.5), 1.0);
        EXPECT_EQ(e(std::numeric_limits<double>::quiet_NaN()), 0.0);
        // No visible jump on the first or the last frame (elastic curves end
        // on a swing of a thousandth of the way times the amplitude).
        EXPECT_NEAR(e(1e-9), 0.0, 0.005);
        // The widest gap belongs to amplitude 3: 3 * 2^-10 is about 0.0029, inside the 0.005
        // allowed.
        EXPECT_NEAR(e(1 - 1e-9), 1.0, 0.005);
    }
}

TEST(Ease, DefaultBackOutOvershootsByTenPercent) {
    double peak = 0;
    // Samples the curve in steps of 1/10000, fine enough to come within 0.001 of the true peak.
    for (int i = 0; i <= 10000; ++i) peak = std::max(peak, Ease::backOut()(i / 10000.0));
    EXPECT_NEAR(peak, 1.1, 1e-3);
    // Two eases are equal when curve and parameters agree, so the default must be the named
    // constant.
    EXPECT_EQ(Ease::backOut(), Ease::backOut(Ease::DEFAULT_OVERSHOOT));
}

TEST(Ease, ElasticSwingShrinksAndRepeatsWithThePeriod) {
    // With period 0.2 the shift s is 0.05, and the crossings lie 0.1 apart.
    const Ease e = Ease::elasticOut(1, 0.2);
    // Crossings of 1 every half period from s = p / 4.
    for (double t : {0.05, 0.15, 0.25, 0.35}) EXPECT_NEAR(e(t), 1, 1e-9) << t;
    // The peaks lie midway between crossings: 1.5 at 0.1, 0.75 at 0.2 and 1.125 at 0.3. The swings
    // are therefore 0.5, 0.25 and 0.125, each half the one before.
    EXPECT_GT(e(0.1) - 1, 1 - e(0.2));  // each swing smaller than the one before
    EXPECT_GT(1 - e(0.2), e(0.3) - 1);
}

}  // namespace
