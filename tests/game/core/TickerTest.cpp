/*
 * Pins down how the Ticker turns engine frames into ticks counted in whole milliseconds. A test
 * advances a manual clock and runs one engine frame; the Ticker hears that frame through the view
 * given to `init` and hands a `TickInfo` to its listeners. Listeners may be added before or after
 * `init`, but nothing is heard until it has run. The Ticker is one instance shared by the whole
 * process, so the fixture resets it before and after each test.
 */
#include "game/core/Ticker.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Engine.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/system/Clock.hpp"

namespace {

using game::TickInfo;
using game::Ticker;

struct TickProbe {
    std::vector<std::uint32_t> dts;
    // Kept to compare addresses between probes. They are not meant to be read through after the
    // tick.
    std::vector<const TickInfo*> infos;
    std::function<void()> action;
    void onTick(const TickInfo& info) {
        dts.push_back(info.dt);
        infos.push_back(&info);
        if (action) action();
    }
};

// An engine on a manual clock whose root view the Ticker hears.
class TickerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Ticker::resetForTests();
        clock = std::make_shared<engine::system::ManualClock>();
        engine = std::make_unique<engine::Engine>(clock);
        view = std::make_shared<engine::Sprite>();
        engine->stage().addChild(view);
    }
    // Runs before the fixture's members are destroyed, so the Ticker is reset while the engine and
    // the view still exist.
    void TearDown() override { Ticker::resetForTests(); }

    // One display frame after `ms` of engine time.
    void frame(double ms) {
        // The clock has to move before the frame runs, since the frame takes its time from it.
        clock->advance(ms);
        engine->runFrame();
    }

    std::shared_ptr<engine::system::ManualClock> clock;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<engine::Sprite> view;
};

TEST_F(TickerFixture, FirstDtIsTheTimeSinceInitInWholeMilliseconds) {
    auto p = std::make_shared<TickProbe>();
    Ticker::getInstance().addListener(&TickProbe::onTick, p);
    frame(500);  // registered before init: hears nothing
    EXPECT_TRUE(p->dts.empty());
    clock->advance(0.7);  // engine time 500.7: the stamp is 500
    Ticker::getInstance().init(view);
    frame(41.6);  // 542.3 -> 542
    frame(41.6);  // 583.9 -> 583
    // Each dt is the difference of two cut-off stamps: 542 - 500 = 42 and 583 - 542 = 41. Cutting
    // 41.6 itself would give 41 both times.
    EXPECT_EQ(p->dts, (std::vector<std::uint32_t>{42, 41}));
}

TEST_F(TickerFixture, PauseIsNotMadeUpFor) {
    auto p = std::make_shared<TickProbe>();
    Ticker& t = Ticker::getInstance();
    t.init(view);
    t.addListener(&TickProbe::onTick, p);
    frame(40);
    t.setPaused(true);
    for (int i = 0; i < 5; ++i) frame(1000);
    EXPECT_EQ(p->dts, (std::vector<std::uint32_t>{40}));
    t.setPaused(false);
    frame(17);
    // The 5000 ms spent paused appear nowhere. The 17 is measured from the last paused frame, so
    // frames must go on moving the stamp during a pause.
    EXPECT_EQ(p->dts, (std::vector<std::uint32_t>{40, 17}));
}

TEST_F(TickerFixture, ListenersOfOneFrameShareOneTickInfoAndRunInOrder) {
    auto a = std::make_shared<TickProbe>(), b = std::make_shared<TickProbe>();
    std::vector<char> order;
    a->action = [&] { order.push_back('a'); };
    b->action = [&] { order.push_back('b'); };
    Ticker& t = Ticker::getInstance();
    t.init(view);
    t.addListener(&TickProbe::onTick, a);
    t.addListener(&TickProbe::onTick, b);
    t.addListener(&TickProbe::onTick, a);  // once only
    frame(10);
    ASSERT_EQ(a->infos.size(), 1u);
    ASSERT_EQ(b->infos.size(), 1u);
    EXPECT_EQ(a->infos[0], b->infos[0]);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
}

TEST_F(TickerFixture, RemovedDuringATickIsNotCalledLaterInIt) {
    auto a = std::make_shared<TickProbe>(), b = std::make_shared<TickProbe>();
    Ticker& t = Ticker::getInstance();
    t.init(view);
    // Works because a was added first and so runs first. With the order reversed, b would already
    // have been called when it is removed.
    a->action = [&] { t.removeListener(&TickProbe::onTick, b); };
    t.addListener(&TickProbe::onTick, a);
    t.addListener(&TickProbe::onTick, b);
    frame(10);
    EXPECT_EQ(a->dts.size(), 1u);
    EXPECT_TRUE(b->dts.empty());
}

TEST_F(TickerFixture, ReleaseAndPressWithinOneFrameKeepsTicking) {
    // A step adds its handler on press and removes it on release; a release and
    // a new press between two frames must not lose the tick.
    auto step = std::make_shared<TickProbe>();
    Ticker& t = Ticker::getInstance();
    t.init(view);
    t.addListener(&TickProbe::onTick, step);
    frame(10);
    t.removeListener(&TickProbe::onTick, step);
    t.addListener(&TickProbe::onTick, step);
    frame(10);
    // One tick for each of the two frames: the re-added handler is neither lost nor called twice.
    EXPECT_EQ(step->dts.size(), 2u);
}

TEST_F(TickerFixture, AGoneReceiverIsNeverCalled) {
    auto p = std::make_shared<TickProbe>();
    int calls = 0;
    // Counts in a local variable because the probe, with its own lists, no longer exists when the
    // result is checked.
    p->action = [&] { ++calls; };
    Ticker& t = Ticker::getInstance();
    t.init(view);
    t.addListener(&TickProbe::onTick, p);
    frame(10);
    p.reset();
    frame(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TickerFixture, FunctionListenersNamedByKey) {
    struct Owner {
        int ticks = 0;
    };
    auto owner = std::make_shared<Owner>();
    // Its address names the function listener, as a lambda cannot be compared for removal. The
    // same key and owner must be given again to remove it.
    static const char key = 0;
    Ticker& t = Ticker::getInstance();
    t.init(view);
    t.addListener(&key, owner, [](Owner& o, const TickInfo&) { ++o.ticks; });
    frame(10);
    t.removeListener(&key, owner);
    frame(10);
    EXPECT_EQ(owner->ticks, 1);
}

TEST_F(TickerFixture, ASecondInitReplacesTheView) {
    auto p = std::make_shared<TickProbe>();
    Ticker& t = Ticker::getInstance();
    t.init(view);
    auto other = std::make_shared<engine::Sprite>();
    // Unlike `view`, this sprite is never added to the stage, and the tick still arrives.
    t.init(other);
    t.addListener(&TickProbe::onTick, p);
    frame(10);
    EXPECT_EQ(p->dts.size(), 1u);  // heard once per frame, not once per view
}

}  // namespace
