#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/TweenManager.hpp"
#include "tests/support/ScrollFixture.hpp"

namespace scroll_test {
namespace {

using game::ScrollBase;
using P = engine::Point;

P plus(P a, double dx, double dy) { return {a.x + dx, a.y + dy}; }

// A scroll flick: press, a move of `decideDy` that decides the scroll, then
// after `ms` a move to `endDy` (both from the press point) and the release.
void flick(engine::testing::Harness& h, P at, double decideDy, double endDy, double ms = 10) {
    h.press(at);
    h.move(plus(at, 0, decideDy));
    h.clock().advance(ms);
    h.move(plus(at, 0, endDy));
    h.release(plus(at, 0, endDy));
}

TEST_F(ScrollFixture, APressHeldStillOverAnItemIsATapReportedAtTheRelease) {
    const P at = itemCentre(2);
    h.press(at);
    EXPECT_TRUE(panel->log.empty());
    EXPECT_EQ(panel->touchedItem->name(), "item2");
    EXPECT_EQ(panel->globalTouchedPt(), at);
    h.move(plus(at, 12, -8));
    h.release(plus(at, 12, -8));
    EXPECT_EQ(panel->log, std::vector<std::string>{"click item2"});
}

TEST_F(ScrollFixture, ThirtyUnitsDecideTheGestureAcrossFirst) {
    struct Case {
        const char* what;
        double dx, dy;
        int type;
    };
    const Case cases[] = {
        {"across", 31, 0, ScrollBase::TOUCH_TYPE_DRAG},
        {"along", 0, -31, ScrollBase::TOUCH_TYPE_MOVE},
        {"diagonal past both", 31, 31, ScrollBase::TOUCH_TYPE_DRAG},
        {"exactly 30 decides nothing", 30, -30, ScrollBase::TOUCH_TYPE_UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const P at = itemCentre(1);
        h.press(at);
        h.move(plus(at, c.dx, c.dy));
        EXPECT_EQ(panel->touchType(), c.type);
        EXPECT_EQ(panel->offset(), 0) << "the deciding move does nothing more";
        panel->onStop();
        if (panel->dragedItem) panel->dragedItem->removeFromParent();
        frames(10, 50);  // any spring-back or inertia ends
        panel->log.clear();
    }
}

TEST_F(ScrollFixture, ADragOutMakesACopyOfTheItemsClassThatFollowsTheFinger) {
    auto item = panel->listView->getChildByName("item1");
    const P at = itemCentre(1);
    const P itemPlace{item->x(), item->y()};
    h.press(at);
    h.move(plus(at, 60, 0));  // decides: the copy is made at the press point
    auto copy = panel->dragedItem;
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, item);
    ASSERT_NE(copy->asMovieClip(), nullptr);
    EXPECT_EQ(copy->asMovieClip()->symbolName(), "TestItemB");
    EXPECT_EQ(copy->parent(), panel.get());
    EXPECT_GT(panel->getChildIndex(copy.get()), panel->getChildIndex(panel->listView.get()));
    EXPECT_EQ((P{copy->x(), copy->y()}), panel->globalToLocal(at));
    EXPECT_TRUE(panel->dragPts.empty());

    h.move(plus(at, 200, 40));
    EXPECT_EQ((P{copy->x(), copy->y()}), panel->globalToLocal(plus(at, 200, 40)));
    EXPECT_EQ(panel->dragPts, std::vector<P>{plus(at, 200, 40)});
    EXPECT_EQ((P{item->x(), item->y()}), itemPlace) << "the item stays in the list";
    EXPECT_EQ(panel->offset(), 0);

    h.release(plus(at, 200, 40));
    EXPECT_EQ(panel->log, (std::vector<std::string>{"drag", "dragStop"}));
    EXPECT_EQ(panel->releasedCopy, copy);
    EXPECT_EQ(panel->dragedItem, nullptr) << "forgotten after onDragStop";
}

TEST_F(ScrollFixture, ACopyThatTurnsItselfIsLeftWhereItIs) {
    panel->rotatingCopy = true;
    const P at = itemCentre(0);
    h.press(at);
    h.move(plus(at, 60, 0));
    ASSERT_TRUE(panel->dragedItem);
    const P placed{panel->dragedItem->x(), panel->dragedItem->y()};
    h.move(plus(at, 150, 20));
    EXPECT_EQ((P{panel->dragedItem->x(), panel->dragedItem->y()}), placed);
    EXPECT_EQ(panel->dragPts.size(), 1u) << "the move is still reported";
    h.release(plus(at, 150, 20));
}

TEST_F(ScrollFixture, ADragOutReleasedNearItsPressPointReportsATapFirst) {
    const P at = itemCentre(0);
    h.press(at);
    h.move(plus(at, 40, 0));
    h.move(plus(at, 10, 10));
    h.release(plus(at, 10, 10));
    EXPECT_EQ(panel->log, (std::vector<std::string>{"drag", "click item0", "dragStop"}));
}

TEST_F(ScrollFixture, ScrollingFollowsTheFingerWithARubberBandAtTheBounds) {
    // At rest on minVal: the first scroll move covers half the finger's way,
    // measured from the press point; inside the bounds the whole way.
    const P at = itemCentre(2);
    h.press(at);
    h.move(plus(at, 0, -40));  // decides
    h.move(plus(at, 0, -60));
    EXPECT_DOUBLE_EQ(panel->offset(), 30);
    h.move(plus(at, 0, -80));
    EXPECT_DOUBLE_EQ(panel->offset(), 50);
    EXPECT_EQ(panel->movePts, (std::vector<P>{plus(at, 0, -60), plus(at, 0, -80)}));
    EXPECT_EQ(panel->listView->scrollRect, (engine::Rect{0, 50, 200, 400})) << "the window is applied";
    h.release(plus(at, 0, -80));
    frames(40, 50);
    panel->log.clear();

    // Pulled below minVal, it springs back in 0.3 s with quadratic ease-out.
    panel->setNumber(ScrollBase::SCROLL_OFFSET, 0);
    const P top = itemCentre(1);
    h.press(top);
    h.move(plus(top, 0, 40));
    h.move(plus(top, 0, 140));  // from 0: half of 140
    EXPECT_DOUBLE_EQ(panel->offset(), -70);
    h.move(plus(top, 0, 150));  // beyond the bound: half again
    EXPECT_DOUBLE_EQ(panel->offset(), -75);
    h.release(plus(top, 0, 150));
    EXPECT_EQ(panel->log, std::vector<std::string>{"moveStop"});
    EXPECT_FALSE(panel->inertiaRunning());
    frames(3, 50);
    EXPECT_NEAR(panel->offset(), -75 + 75 * 0.75, 1e-9);
    // A press during the spring-back does not stop it.
    h.press(itemCentre(1));
    frames(3, 50);
    EXPECT_DOUBLE_EQ(panel->offset(), 0);
    EXPECT_EQ(panel->listView->scrollRect->y, 0);
    panel->onStop();
}

TEST_F(ScrollFixture, APressBesideTheItemsOrOnATapOnlyListScrollsAtOnce) {
    const P beside{110, 300};  // on the panel's background, left of the items
    h.press(beside);
    EXPECT_EQ(panel->touchedItem, nullptr);
    EXPECT_EQ(panel->touchType(), ScrollBase::TOUCH_TYPE_MOVE);
    h.move(plus(beside, 0, -10));
    EXPECT_DOUBLE_EQ(panel->offset(), 5) << "no threshold; half at the bound";
    h.release(plus(beside, 0, -10));
    EXPECT_EQ(panel->log, std::vector<std::string>{"moveStop"});
}

// Inertia: the speed of the last move (offset units per ms), carried on per
// tick by speed x dt and multiplied by 0.7 per tick.
TEST_F(ScrollFixture, InertiaCarriesTheLastMoveOnAndDecaysUntilItStops) {
    panel->setNumber(ScrollBase::SCROLL_OFFSET, 400);
    const P at = itemCentre(4);
    h.press(at);
    h.clock().advance(10);
    h.move(plus(at, 0, -50));  // decides
    h.clock().advance(10);
    h.move(plus(at, 0, -70));  // 70 in 10 ms
    h.clock().advance(10);
    h.move(plus(at, 0, -80));  // 10 in 10 ms: speed 1 per ms
    EXPECT_DOUBLE_EQ(panel->scrollSpeed, -1);
    frames(25, 20);  // the finger rests; the speed is still the last move's
    h.release(plus(at, 0, -80));
    EXPECT_TRUE(panel->inertiaRunning());
    const double start = panel->offset();
    EXPECT_DOUBLE_EQ(start, 480);

    std::vector<double> offsets;
    for (int i = 0; i < 20 && panel->inertiaRunning(); ++i) {
        frame(20);
        offsets.push_back(panel->offset());
    }
    ASSERT_GE(offsets.size(), 3u);
    EXPECT_NEAR(offsets[0], 500, 1e-9);
    EXPECT_NEAR(offsets[1], 514, 1e-9);
    EXPECT_NEAR(offsets[2], 523.8, 1e-9);
    // Stops once below 10 units per second: 1 x 0.7^13 < 0.01.
    EXPECT_EQ(offsets.size(), 13u);
    EXPECT_FALSE(panel->inertiaRunning());
    frames(3, 20);
    EXPECT_EQ(panel->offset(), offsets.back());
    EXPECT_NEAR(offsets.back(), 480 + 20 * (1 - std::pow(0.7, 13)) / 0.3, 1e-9);
}

TEST_F(ScrollFixture, InertiaStopsExactlyAtABoundAndAPressStopsIt) {
    panel->setNumber(ScrollBase::SCROLL_OFFSET, 700);
    flick(h, itemCentre(6), -40, -90);  // 5 per ms
    frame(20);  // 750 + 100 passes 800
    EXPECT_EQ(panel->offset(), 800);
    EXPECT_FALSE(panel->inertiaRunning());
    frames(10, 20);
    EXPECT_EQ(panel->offset(), 800) << "no spring-back at the bound";

    panel->setNumber(ScrollBase::SCROLL_OFFSET, 300);
    flick(h, itemCentre(3), 40, 60);
    frame(20);
    ASSERT_TRUE(panel->inertiaRunning());
    const double held = panel->offset();
    h.press(itemCentre(3));
    EXPECT_FALSE(panel->inertiaRunning());
    frames(3, 20);
    EXPECT_EQ(panel->offset(), held);
    panel->onStop();
}

TEST_F(ScrollFixture, MovesWithinOneMillisecondGiveNaNOrInfiniteSpeed) {
    // No movement: NaN, treated as 0: the inertia ends on its first tick.
    panel->setNumber(ScrollBase::SCROLL_OFFSET, 300);
    const P at = itemCentre(3);
    h.press(at);
    h.move(plus(at, 0, -40));
    h.move(plus(at, 0, -40));  // the first scroll move covers the 40 from the press
    h.move(plus(at, 0, -40));  // same millisecond, no movement
    EXPECT_TRUE(std::isnan(panel->scrollSpeed));
    h.release(plus(at, 0, -40));
    const double held = panel->offset();
    frame(20);
    EXPECT_EQ(panel->offset(), held);
    EXPECT_FALSE(panel->inertiaRunning());

    // Movement: an unbounded speed carries the list straight to the bound.
    const P again = itemCentre(3);
    h.press(again);
    h.move(plus(again, 0, -40));
    h.move(plus(again, 0, -45));
    EXPECT_TRUE(std::isinf(panel->scrollSpeed));
    h.release(plus(again, 0, -45));
    frame(20);
    EXPECT_EQ(panel->offset(), 800);
    EXPECT_FALSE(panel->inertiaRunning());
}

TEST_F(ScrollFixture, OnlyThePressingFingerMovesButAnyFingerReleases) {
    const P at = itemCentre(1);
    h.press(at, 0);
    h.press({1500, 900}, 1);  // a second finger elsewhere on the stage
    h.move({1500, 600}, 1);
    EXPECT_EQ(panel->touchType(), ScrollBase::TOUCH_TYPE_UNKNOWN);
    EXPECT_EQ(panel->offset(), 0);
    h.release({1500, 600}, 1);
    EXPECT_EQ(panel->log, std::vector<std::string>{"click item1"}) << "the gesture ends, undecided: a tap";
    h.move(plus(at, 0, -200), 0);
    EXPECT_EQ(panel->offset(), 0) << "no longer listening";
    h.release(plus(at, 0, -200), 0);
    EXPECT_EQ(panel->log.size(), 1u);
}

TEST_F(ScrollFixture, TheEntranceUnrollsAfterOneSecondWithInputOff) {
    panel->show();
    EXPECT_EQ(panel->offset(), 800);
    EXPECT_EQ(panel->listView->scrollRect->y, 800);
    h.tap(itemCentre(7));
    EXPECT_TRUE(panel->log.empty()) << "presses are ignored during the entrance";
    frames(20, 50);  // 1 s
    EXPECT_EQ(panel->offset(), 800);
    frames(10, 50);  // half of the 1 s tween, quadratic ease-out
    EXPECT_NEAR(panel->offset(), 800 - 800 * 0.75, 1e-9);
    EXPECT_FALSE(panel->mouseEnabled());
    frames(10, 50);
    EXPECT_EQ(panel->offset(), 0);
    EXPECT_TRUE(panel->mouseEnabled());
    EXPECT_TRUE(panel->mouseChildren());
    h.tap(itemCentre(0));
    EXPECT_EQ(panel->log, std::vector<std::string>{"click item0"});
}

TEST_F(ScrollFixture, DestroyDropsTheGestureTheInertiaAndTheTweens) {
    panel->setNumber(ScrollBase::SCROLL_OFFSET, 300);
    flick(h, itemCentre(3), -40, -60);
    frame(20);
    ASSERT_TRUE(panel->inertiaRunning());
    panel->show();
    panel->destroy();
    panel->destroy();
    EXPECT_FALSE(panel->inertiaRunning());
    EXPECT_FALSE(engine::tween::TweenManager::global().isTweening(panel.get()));
    const double held = panel->offset();
    frames(50, 50);
    EXPECT_EQ(panel->offset(), held);
    h.tap(itemCentre(3));
    EXPECT_EQ(panel->log, std::vector<std::string>{"moveStop"});

    // Dropped while its inertia runs: nothing calls into it afterwards.
    std::weak_ptr<TestScroll> weak = panel;
    panel->removeFromParent();
    panel.reset();
    frames(3, 20);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace scroll_test
