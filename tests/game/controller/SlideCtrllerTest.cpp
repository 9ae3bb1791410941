/*
 * Drives a page that scrolls along one property through press, move and release, and checks the
 * resulting position. A release beyond a bound springs the page back, while a release inside lets
 * it run on with decaying speed. The fixture creates the page and its controller; the tests send
 * pointer events in stage coordinates and step frames by hand, since both the speed and the
 * inertia depend on the clock. The last test calls the static speed functions directly with
 * extreme values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/controller/SlideCtrller.hpp"
#include "tests/support/ScrollFixture.hpp"

namespace scroll_test {
namespace {

using game::SlideCtrller;
using P = engine::Point;

// A 400 x 1000 page at (100, 0) scrolled along y between -600 and 0.
class SlideFixture : public ScrollFixture {
protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        panel->removeFromParent();
        page = h.library().createClip("SlidePage");
        page->setPosition(100, 0);
        h.stage().addChild(page);
        slide = SlideCtrller::create(page, "y", 0, -600, 0);
    }
    void TearDown() override {
        // The controller lets go of the page before the base fixture's teardown runs.
        slide->destroy();
        ScrollFixture::TearDown();
    }

    std::shared_ptr<engine::MovieClip> page;
    std::shared_ptr<SlideCtrller> slide;
};

TEST_F(SlideFixture, EveryPressScrollsAtOnceWithHalfTheMovementAtOrBeyondABound) {
    h.press({300, 500});
    h.move({300, 480});  // at the upper bound 0: half
    EXPECT_DOUBLE_EQ(page->y(), -10);
    h.move({300, 400});  // inside: the whole way
    EXPECT_DOUBLE_EQ(page->y(), -90);
    EXPECT_EQ(page->x(), 100) << "only the named property moves";
    // Whether a move is halved depends on where the page stands before it. At -90 the page is
    // inside, so the full 200 applies and carries it to 110, past the bound.
    h.move({300, 600});  // back past 0
    EXPECT_DOUBLE_EQ(page->y(), 110);
    h.move({300, 700});  // beyond: half
    EXPECT_DOUBLE_EQ(page->y(), 160);

    // Released beyond the bound: back to it in 0.3 s, quadratic ease-out.
    h.release({300, 700});
    EXPECT_FALSE(slide->inertiaRunning());
    // 150 ms is half of the spring-back, where a quadratic ease-out has covered 1 - 0.5 x 0.5 =
    // 0.75 of the way, leaving 40 of the 160.
    frames(3, 50);
    EXPECT_NEAR(page->y(), 160 - 160 * 0.75, 1e-9);
    frames(3, 50);
    EXPECT_DOUBLE_EQ(page->y(), 0);

    slide->reset();
    EXPECT_EQ(page->y(), 0);
    page->setY(-250);
    slide->reset();
    EXPECT_EQ(page->y(), 0);
}

TEST_F(SlideFixture, InertiaCarriesTheLastMoveOnDecaysAndStops) {
    page->setY(-300);
    h.press({300, 500});
    h.clock().advance(10);
    h.move({300, 480});  // 20 in 10 ms, upwards
    EXPECT_DOUBLE_EQ(slide->scrollSpeed(), -2);
    h.release({300, 480});
    ASSERT_TRUE(slide->inertiaRunning());
    std::vector<double> ys;
    for (int i = 0; i < 30 && slide->inertiaRunning(); ++i) {
        // The speed is multiplied by 0.7 after each tick, so the second one moves 1.4 x 20 = 28.
        // After 14 ticks it is still about 0.0136 per ms and after 15 about 0.0095, which is below
        // the limit of 0.01.
        frame(20);
        ys.push_back(page->y());
    }
    ASSERT_GE(ys.size(), 2u);
    EXPECT_NEAR(ys[0], -320 - 2 * 30, 1e-9) << "the first tick spans the 10 ms of the move too";
    EXPECT_NEAR(ys[1], -380 - 1.4 * 20, 1e-9);
    EXPECT_EQ(ys.size(), 15u) << "2 x 0.7^15 < 0.01 per ms";
    frames(3, 20);
    EXPECT_EQ(page->y(), ys.back());

    // Towards a bound: clamped there, no spring-back.
    page->setY(-550);
    h.press({300, 300});
    h.clock().advance(10);
    // The page is released at -590 with a speed of -4 per ms. The first tick spans 30 ms and would
    // move it by 120, far past -600.
    h.move({300, 260});
    h.release({300, 260});
    frame(20);
    EXPECT_EQ(page->y(), -600);
    EXPECT_FALSE(slide->inertiaRunning());
}

TEST_F(SlideFixture, APressStopsTheInertia) {
    page->setY(-300);
    h.press({300, 500});
    h.clock().advance(10);
    h.move({300, 490});
    h.release({300, 490});
    frame(20);
    ASSERT_TRUE(slide->inertiaRunning());
    h.press({300, 500});
    EXPECT_FALSE(slide->inertiaRunning());
    const double held = page->y();
    frames(3, 20);
    EXPECT_EQ(page->y(), held);
}

TEST_F(SlideFixture, OtherFingersAndAReleaseOutsideThePageAreNotSeen) {
    h.press({300, 500}, 0);
    h.move({300, 400}, 1);
    EXPECT_EQ(page->y(), 0) << "another finger's move";
    h.release({300, 400}, 1);
    // The move is measured from the first finger's own last point: 560 - 500 = 60, halved at the
    // bound to 30. Had the other finger's 400 been recorded, the step would have been 160.
    h.move({300, 560}, 0);
    EXPECT_DOUBLE_EQ(page->y(), 30) << "the pressing finger still drags";
    // The page spans x 100 to 500, so this move and the release after it miss it, and no
    // spring-back begins.
    h.move({800, 560}, 0);  // off the page: not heard
    h.release({800, 560}, 0);
    frames(10, 50);
    EXPECT_DOUBLE_EQ(page->y(), 30) << "left beyond the bound until the next press";
    EXPECT_FALSE(slide->inertiaRunning());
}

TEST(SlideCtrllerMath, SpeedsOfMovesWithinOneMillisecond) {
    EXPECT_TRUE(std::isnan(SlideCtrller::moveSpeed(0, 0)));
    EXPECT_EQ(SlideCtrller::moveSpeed(5, 0), INFINITY);
    EXPECT_EQ(SlideCtrller::moveSpeed(-5, 0), -INFINITY);
    EXPECT_EQ(SlideCtrller::moveSpeed(-5, 10), -0.5);

    double v = 10, speed = INFINITY;
    // Infinity times 0 would be NaN, so the step leaves the value alone and reports that the
    // inertia is still running.
    EXPECT_TRUE(SlideCtrller::inertiaStep(v, speed, 0, 0, 100, +1)) << "an unbounded speed over a 0 ms tick waits";
    EXPECT_EQ(v, 10);
    // Over a real 16 ms the infinite speed lands on the upper bound, and false reports that the
    // movement has ended.
    EXPECT_FALSE(SlideCtrller::inertiaStep(v, speed, 16, 0, 100, +1));
    EXPECT_EQ(v, 100);
    speed = NAN;
    v = 50;
    EXPECT_FALSE(SlideCtrller::inertiaStep(v, speed, 16, 0, 100, -1)) << "NaN counts as 0";
    EXPECT_EQ(v, 50);
}

}  // namespace
}  // namespace scroll_test
