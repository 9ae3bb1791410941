/*
 * Checks how a stage size is fitted to a 1920 x 1080 design space: the common scale, the scale of
 * each axis, the centring offsets and the pad flag. ScreenSolution is one shared instance, so
 * tests that use its state reset it, call init() with the design size and then update() with the
 * stage size. The remaining tests cover a drag offset computed from screen density and the
 * listeners told of each update.
 */
#include "game/controller/ScreenSolution.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using game::ScreenSolution;

struct Expect {
    const char* name;
    double w, h;
    // scale is the smaller of the two axis ratios, and the space left over is split evenly. For
    // 2340 x 1080 the ratios are 1.21875 and 1, so scale is 1 and xOffset is (2340 - 1920) / 2 =
    // 210.
    double scale, scaleX, scaleY, xOffset, yOffset;
    // True when height divided by width is above 0.7: 701 / 1000 counts, 700 / 1000 does not.
    bool isPad;
};

class ScreenSolutionValues : public ::testing::TestWithParam<Expect> {
protected:
    void SetUp() override {
        ScreenSolution::resetForTests();
        ScreenSolution::getInstance().init(1920, 1080);
    }
};

TEST_P(ScreenSolutionValues, FitsTheDesignSpace) {
    const Expect& e = GetParam();
    ScreenSolution& s = ScreenSolution::getInstance();
    s.update(e.w, e.h);
    EXPECT_DOUBLE_EQ(s.scale, e.scale);
    EXPECT_DOUBLE_EQ(s.minScale, e.scale);
    EXPECT_DOUBLE_EQ(s.scaleX, e.scaleX);
    EXPECT_DOUBLE_EQ(s.scaleY, e.scaleY);
    EXPECT_DOUBLE_EQ(s.maxScale, std::max(e.scaleX, e.scaleY));
    EXPECT_NEAR(s.xOffset, e.xOffset, 1e-9);
    EXPECT_NEAR(s.yOffset, e.yOffset, 1e-9);
    EXPECT_EQ(s.isPad, e.isPad);
    EXPECT_DOUBLE_EQ(s.curW, e.w);
    EXPECT_DOUBLE_EQ(s.curH, e.h);
}

// 4:3 at 1440 x 1080: scale = 0.75, the fitted design is 810 high, so the
// vertical offset is (1080 - 810) / 2 = 135 = 1080 / 8.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenSolutionValues,
    ::testing::Values(Expect{"DesignSize", 1920, 1080, 1, 1, 1, 0, 0, false},
                      Expect{"Twice", 3840, 2160, 2, 2, 2, 0, 0, false},
                      Expect{"Wider420", 2340, 1080, 1, 1.21875, 1, 210, 0, false},
                      Expect{"FourThree", 1440, 1080, 0.75, 0.75, 1, 0, 135, true},
                      Expect{"SixteenTen", 1920, 1200, 1, 1, 1200.0 / 1080, 0, 60, false},
                      Expect{"RatioExactly07", 1000, 700, 1000.0 / 1920, 1000.0 / 1920, 700.0 / 1080, 0,
                             (700 - 1080 * (1000.0 / 1920)) / 2, false},
                      Expect{"JustAbove07", 1000, 701, 1000.0 / 1920, 1000.0 / 1920, 701.0 / 1080, 0,
                             (701 - 1080 * (1000.0 / 1920)) / 2, true},
                      Expect{"Taller", 1080, 1920, 0.5625, 0.5625, 1920.0 / 1080, 0, (1920 - 1080 * 0.5625) / 2,
                             true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenSolution, ZeroStageStaysFinite) {
    ScreenSolution::resetForTests();
    ScreenSolution& s = ScreenSolution::getInstance();
    s.init(1920, 1080);
    // With no stage at all, height over width would be 0 / 0; the results must still be plain
    // zeros and a false flag.
    s.update(0, 0);
    EXPECT_EQ(s.scale, 0);
    EXPECT_EQ(s.xOffset, 0);
    EXPECT_FALSE(s.isPad);
    s.init(0, 1080);  // refused: the design size stays
    EXPECT_EQ(s.sw, 1920);
}

TEST(ScreenSolution, DragYOffsetByDensity) {
    struct Row {
        double dpi, offset;
    };
    // The rows follow -(dpi - 72) / 2.4, rounded to two decimals: 160 gives -88 / 2.4 = -36.67.
    // Below 72 the formula would turn positive (60 would give 5), so the result is held at 0.
    for (Row r : {Row{72, 0}, Row{160, -36.67}, Row{326, -105.83}, Row{480, -170}, Row{60, 0}, Row{0, 0}}) {
        EXPECT_NEAR(ScreenSolution::dragYOffsetFor(r.dpi), r.offset, 0.005) << r.dpi;
        EXPECT_LE(ScreenSolution::dragYOffsetFor(r.dpi), 0) << r.dpi;
    }
}

struct ResizeProbe {
    // Only the number of entries is checked and the pointers are not followed, so the info need
    // not outlive the call.
    std::vector<const ScreenSolution::ResizeInfo*> seen;
    std::vector<double> scales;
    void onResize(const ScreenSolution::ResizeInfo& p) {
        seen.push_back(&p);
        // Reading the scale from inside the callback shows that the new numbers are in place
        // before listeners are told.
        scales.push_back(ScreenSolution::getInstance().scale);
    }
};

TEST(ScreenSolution, ResizeListenersHearEveryUpdateAfterTheNumbersChange) {
    ScreenSolution::resetForTests();
    ScreenSolution& s = ScreenSolution::getInstance();
    s.init(1920, 1080);
    auto a = std::make_shared<ResizeProbe>(), b = std::make_shared<ResizeProbe>();
    s.addListener(&ResizeProbe::onResize, a);
    s.addListener(&ResizeProbe::onResize, a);  // once only
    s.addListener(&ResizeProbe::onResize, b);
    s.update(3840, 2160);
    s.update(1920, 1080);
    // One entry per update, 3840 / 1920 = 2 and then 1, although the same listener was added
    // twice.
    EXPECT_EQ(a->scales, (std::vector<double>{2, 1}));
    ASSERT_EQ(b->seen.size(), 2u);
    // A single removal is enough after the double add: a stays at two entries while b goes on to
    // three.
    s.removeListener(&ResizeProbe::onResize, a);
    s.update(100, 100);
    EXPECT_EQ(a->scales.size(), 2u);
    EXPECT_EQ(b->scales.size(), 3u);
}

}  // namespace
