/*
 * Checks that a Harness gives a test an engine it can drive by hand: objects are found by path,
 * touches are sent to them, and frames and time are stepped exactly. Each test makes its own
 * Harness on the stack, because construction and destruction are what reset shared state such as
 * the global random generator and the main queue.
 */
#include "engine/testing/Harness.hpp"

#include <gtest/gtest.h>

#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"
#include "engine/system/Random.hpp"

using namespace engine;
using engine::testing::Harness;

namespace {

// The shape is drawn from the local origin, so its centre in the parent's space is (x + w / 2, y +
// h / 2).
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

}  // namespace

TEST(Harness, FindsByPathAndTapsAtTheObjectsCentre) {
    Harness h;
    auto container = box("container", 0, 0, 10, 10);
    auto hall = std::make_shared<Sprite>();
    hall->setName("hall");
    auto door = box("door", 400, 200, 100, 200);
    h.stage().addChild(container);
    container->addChild(hall);
    hall->addChild(door);
    EXPECT_EQ(h.find("container/hall/door"), door);
    EXPECT_EQ(h.find("stage/container/hall/door"), door);
    EXPECT_EQ(h.find("container/nope/door"), nullptr);
    // Container and hall sit at the origin, so the centre is 400 + 100 / 2 and 200 + 200 / 2 on
    // the stage too.
    Point c = h.stageCenterOf("container/hall/door");
    EXPECT_DOUBLE_EQ(c.x, 450);
    EXPECT_DOUBLE_EQ(c.y, 300);
    int taps = 0, id = -1;
    door->addEventListener(TouchEvent::TOUCH_TAP, [&](Event& e) {
        ++taps;
        id = static_cast<TouchEvent&>(e).touchPointID;
    });
    h.tap("container/hall/door", 4);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(id, 4);
}

TEST(Harness, DragMovesThroughDesignPointsMappedToTheStage) {
    Harness h;
    // Halves design points, so the drag's end at (400, 200) reaches the stage as (200, 100).
    h.setDesignToStage([](Point p) { return Point{p.x / 2, p.y / 2}; });
    std::vector<Point> moves;
    h.stage().addEventListener(TouchEvent::TOUCH_MOVE, [&](Event& e) {
        auto& t = static_cast<TouchEvent&>(e);
        moves.push_back({t.stageX, t.stageY});
    });
    h.drag({0, 0}, {400, 200}, 4, 1, 1);
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_DOUBLE_EQ(moves.back().x, 200);
    EXPECT_DOUBLE_EQ(moves.back().y, 100);
    EXPECT_NEAR(h.nowMs(), 4 * 1000.0 / 24, 1e-9);
}

TEST(Harness, StepsFramesAndTimeExactly) {
    Harness h;
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 100;
    auto clip = std::make_shared<MovieClip>(tl);
    h.stage().addChild(clip);
    h.frames(24);
    EXPECT_EQ(clip->currentFrame(), 24);
    h.advanceMs(500);  // 12 more frames at 24 per second
    EXPECT_EQ(clip->currentFrame(), 36);
    // Four more frames reach 40, within the limit of 10. The next condition cannot come true in 5
    // frames, so runUntil gives up and returns false.
    EXPECT_TRUE(h.runUntil([&] { return clip->currentFrame() == 40; }, 10));
    EXPECT_FALSE(h.runUntil([&] { return clip->currentFrame() == 1000; }, 5));
}

TEST(Harness, EachHarnessStartsFresh) {
    double first;
    int resets = 0;
    auto hook = Harness::addResetHook([&] { ++resets; });
    {
        Harness h;
        first = system::Random::global().next();
        system::trace("inside");
        EXPECT_TRUE(h.traced("inside"));
        system::MainQueue::global().post([] {});
    }
    {
        Harness h;
        // Exact equality needs this to be the first draw in both harnesses; an earlier draw in one
        // of them would shift its sequence.
        EXPECT_EQ(system::Random::global().next(), first);  // same seed
        EXPECT_EQ(system::MainQueue::global().pending(), 0u);
        EXPECT_FALSE(h.traced("inside"));
    }
    // The hook writes to a local by reference, so it has to be removed before this test returns.
    Harness::removeResetHook(hook);
    EXPECT_EQ(resets, 4);  // made and ended twice
}

TEST(Harness, LoadsAssetsAndBoots) {
    Harness::Options o;
    o.assets = Harness::sourceAssets();
    bool booted = false;
    // Runs inside the Harness constructor, so what it captures by reference must be declared
    // before h.
    o.boot = [&](Engine& e) {
        booted = true;
        e.stage().addChild(e.library().create("EngineBoot"));
    };
    Harness h(o);
    EXPECT_TRUE(booted);
    EXPECT_TRUE(h.find("title") == nullptr);
    EXPECT_TRUE(h.stage().getChildAt(0));
    h.frames(2);
}
