/*
 * Checks the geometry of a line through two points: its equation y = kx + b, the crossing of two
 * lines, lengthening, point membership and the push away from a line. Crossing and push run from
 * tables of named cases, the rest as plain tests. Ends less than 1 apart in x make a line
 * vertical, and then b holds its x instead of the intercept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/vo/LineVo.hpp"

namespace {

using engine::Point;
using game::LineVo;

struct CrossCase {
    const char* name;
    Point a1, a2, b1, b2;
    std::optional<Point> expected;
};

class LineVoCross : public ::testing::TestWithParam<CrossCase> {};

TEST_P(LineVoCross, FindsTheCrossingWithinBothBoxes) {
    const CrossCase& c = GetParam();
    LineVo a(c.a1, c.a2), b(c.b1, c.b2);
    // Tries both argument orders, as the result must not depend on which line comes first. The
    // ASSERT on has_value also protects the reads below from an empty expected point.
    for (auto [first, second] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        auto p = LineVo::getCrossPoint(*first, *second);
        ASSERT_EQ(p.has_value(), c.expected.has_value());
        if (p) {
            EXPECT_NEAR(p->x, c.expected->x, 1e-9);
            EXPECT_NEAR(p->y, c.expected->y, 1e-9);
        }
    }
}

// In vertical_and_sloped the slope is 20 / 100 = 0.2, so at x = 30 the crossing has y = 6. In
// slopes_closer_than_0_001 the slopes are 0 and 0.0005; the lines would meet at x = 4000, but such
// a small difference counts as parallel. In beyond_the_segments they meet at (50, 50), outside the
// first line's box.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineVoCross,
    // clang-format off
    ::testing::Values(
        CrossCase{"sloped_x", {0, 0}, {100, 100}, {0, 100}, {100, 0}, Point{50, 50}},
        CrossCase{"vertical_and_sloped", {30, -50}, {30, 50}, {0, 0}, {100, 20}, Point{30, 6}},
        // Ends less than 1 apart in x: vertical at the x of pt1.
        CrossCase{"nearly_vertical", {40.5, -50}, {40, 50}, {0, 0}, {100, 0}, Point{40.5, 0}},
        CrossCase{"horizontal_and_vertical", {-10, 7}, {90, 7}, {20, 0}, {20, 30}, Point{20, 7}},
        CrossCase{"parallel", {0, 0}, {100, 50}, {0, 10}, {100, 60}, std::nullopt},
        CrossCase{"slopes_closer_than_0_001", {0, 0}, {10000, 0}, {0, -2}, {10000, 3}, std::nullopt},
        CrossCase{"two_verticals", {10, 0}, {10, 100}, {10.5, 0}, {10.5, 100}, std::nullopt},
        CrossCase{"beyond_the_segments", {0, 0}, {10, 10}, {0, 100}, {100, 0}, std::nullopt},
        // Touching an end counts, thanks to the 0.001 widening.
        CrossCase{"at_an_end", {0, 0}, {100, 0}, {100.0005, -50}, {100.0005, 50}, Point{100.0005, 0}}),
    // clang-format on
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineVo, VerticalWhenEndsAreLessThanOneApartInX) {
    LineVo v({10, 0}, {10.9, 100});
    EXPECT_TRUE(v.isVertical());
    EXPECT_EQ(v.b, 10);
    // Exactly 1 apart is no longer vertical: k = 100 / 1, and b = 0 - 100 * 10 = -1000.
    LineVo s({10, 0}, {11, 100});
    EXPECT_FALSE(s.isVertical());
    EXPECT_DOUBLE_EQ(s.k, 100);
    EXPECT_DOUBLE_EQ(s.b, -1000);
}

TEST(LineVo, ToLongGrowsBothEndsAlongTheLineKeepingItsEquation) {
    LineVo s({0, 0}, {30, 40});  // length 50
    // The argument is the total growth, half at each end: 50 along the direction (0.6, 0.8) moves
    // each end by (30, 40), and the length goes from 50 to 150. The box must follow the ends,
    // while k stays as it was.
    s.toLong(100);
    EXPECT_NEAR(s.pt1.x, -30, 1e-9);
    EXPECT_NEAR(s.pt1.y, -40, 1e-9);
    EXPECT_NEAR(s.pt2.x, 60, 1e-9);
    EXPECT_NEAR(s.pt2.y, 80, 1e-9);
    EXPECT_NEAR(s.minX, -30, 1e-9);
    EXPECT_NEAR(s.maxY, 80, 1e-9);
    EXPECT_DOUBLE_EQ(s.k, 4.0 / 3.0);

    // Vertical, drawn upwards: the end with the smaller y moves to the new minY.
    LineVo v({5, 100}, {5, 20});
    // Each end moves by 1000: 20 becomes -980 and 100 becomes 1100.
    v.toLong(2000);
    EXPECT_EQ(v.minY, -980);
    EXPECT_EQ(v.maxY, 1100);
    EXPECT_EQ(v.pt2.y, -980);
    EXPECT_EQ(v.pt1.y, 1100);
    EXPECT_TRUE(v.isVertical());
}

TEST(LineVo, ContainsPointsOnItsLineOnly) {
    LineVo s({0, 10}, {100, 60});
    EXPECT_TRUE(s.isContainPt({200, 110}));  // beyond the segment, on the line
    EXPECT_TRUE(s.isContainPt({0.5, 10.25}));  // within 1 of pt1: measured against pt2
    // The line is y = 0.5x + 10, so at x = 50 it passes through 35, and a point at 36 is already
    // off it.
    EXPECT_FALSE(s.isContainPt({50, 36}));
    LineVo v({7, 0}, {7, 50});
    EXPECT_TRUE(v.isContainPt({7, 300}));
    EXPECT_FALSE(v.isContainPt({9, 300}));
}

struct PushCase {
    const char* name;
    Point l1, l2;
    std::vector<Point> vertices;
    Point expected;
};

class LineVoPush : public ::testing::TestWithParam<PushCase> {};

TEST_P(LineVoPush, PointsTenAwayTowardsTheFirstVertexOffTheLine) {
    const PushCase& c = GetParam();
    Point push = LineVo(c.l1, c.l2).getNormalLineFarPt(c.vertices);
    EXPECT_NEAR(push.x, c.expected.x, 1e-9);
    EXPECT_NEAR(push.y, c.expected.y, 1e-9);
}

// A vertex on the line gives no direction and is passed over. In the horizontal case (200, 50) is
// skipped and (200, 100) sets the push to (0, 10). In the sloped case (100, 0) has its foot at
// (50, 50), so the direction (50, -50) is scaled to length 10, about (7.07, -7.07).
INSTANTIATE_TEST_SUITE_P(
    Cases, LineVoPush,
    ::testing::Values(
        PushCase{"horizontal", {0, 50}, {200, 50}, {{200, 50}, {200, 100}, {0, 100}}, {0, 10}},
        PushCase{"vertical", {100, 0}, {100, 100}, {{0, 0}, {100, 0}, {100, 100}}, {-10, 0}},
        PushCase{"sloped", {0, 0}, {100, 100}, {{0, 0}, {100, 0}, {100, 100}},
                 {10 / std::sqrt(2.0), -10 / std::sqrt(2.0)}},
        // Every vertex on the line: the last one sits on its foot; no push
        // rather than a NaN position.
        PushCase{"all_on_line", {0, 0}, {100, 0}, {{10, 0}, {20, 0}}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
