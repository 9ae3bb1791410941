// The core services under the test harness, as the game's own tests use them.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "engine/testing/Harness.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/core/Ticker.hpp"
#include "game/core/resetCoreForTests.hpp"
#include "game/vo/GameData.hpp"

namespace {

struct Counter {
    std::vector<std::uint32_t> dts;
    void onTick(const game::TickInfo& info) { dts.push_back(info.dt); }
};

class CoreUnderHarness : public ::testing::Test {
protected:
    // Registered once for the suite, so that building a Harness in a test also resets the core.
    // The id is kept in a static because both suite functions are static, and removing the hook by
    // that id keeps it from running for suites that follow in the same process.
    static void SetUpTestSuite() { hook = engine::testing::Harness::addResetHook(game::resetCoreForTests); }
    static void TearDownTestSuite() { engine::testing::Harness::removeResetHook(hook); }
    static inline std::uint64_t hook = 0;
};

TEST_F(CoreUnderHarness, WholeMillisecondTicksAddUpToEngineTime) {
    engine::testing::Harness h;
    auto root = h.engine().stageShared();
    game::Ticker::getInstance().init(root);
    auto c = std::make_shared<Counter>();
    game::Ticker::getInstance().addListener(&Counter::onTick, c);
    h.frames(48);  // two seconds at 24 frames a second
    ASSERT_EQ(c->dts.size(), 48u);
    // 41.67 ms frames give 41 or 42 whole ms, never losing the remainder.
    for (auto dt : c->dts) EXPECT_TRUE(dt == 41 || dt == 42) << dt;
    // Cutting each frame down on its own would give 48 x 41 = 1968. The full 2000 shows that the
    // fractions carry over into later ticks.
    EXPECT_EQ(std::accumulate(c->dts.begin(), c->dts.end(), 0u), 2000u);
}

TEST_F(CoreUnderHarness, EveryHarnessStartsTheCoreFresh) {
    // Owned outside the inner block, so the counter is still alive at the end. Otherwise an
    // expired receiver, and not the reset, could explain why it heard nothing.
    auto c = std::make_shared<Counter>();
    {
        engine::testing::Harness h;
        game::Ticker::getInstance().init(h.engine().stageShared());
        game::Ticker::getInstance().addListener(&Counter::onTick, c);
        game::Ticker::getInstance().setPaused(true);
        game::GameData::foodIdx = 4;
        game::GameData::hasLaJiao = true;
        game::ScreenSolution::getInstance().update(100, 100);
    }
    engine::testing::Harness h;
    EXPECT_FALSE(game::Ticker::getInstance().isPaused());
    EXPECT_EQ(game::GameData::foodIdx, 0);
    EXPECT_FALSE(game::GameData::hasLaJiao);
    EXPECT_EQ(game::ScreenSolution::getInstance().scale, 1);
    // The second harness needs its own init. Without it no tick would arrive at all, and the empty
    // list below would prove nothing.
    game::Ticker::getInstance().init(h.engine().stageShared());
    h.frames(2);
    EXPECT_TRUE(c->dts.empty());  // the old listener went with the reset
}

}  // namespace
