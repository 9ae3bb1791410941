#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CakeFixture.hpp"
#include "CakePlayer.hpp"

namespace cake_test {
namespace {

// Not a check: renders each cake step mid-action into PNG files for the
// documentation. Run with --gtest_also_run_disabled_tests; the folder is
// $LT_CAKE_SHOTS (default: the system's temporary folder).
TEST_F(CakeFixture, DISABLED_WritesScreenshotsOfEachStepMidAction) {
    const char* dir = std::getenv("LT_CAKE_SHOTS");
    const std::filesystem::path out = dir ? dir : std::filesystem::temp_directory_path();
    auto task = makeTask();
    ASSERT_TRUE(task);
    task->start();
    CakePlayer player{h, [&](const char* name) { h.screenshot(out / (std::string(name) + ".png")); }};
    ASSERT_TRUE(player.batter(*std::dynamic_pointer_cast<game::CakeTask1>(task->curSubTask)));
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 200));
    ASSERT_TRUE(player.batterIntoTin(*std::dynamic_pointer_cast<game::CakeTask2>(task->curSubTask)));
    ASSERT_TRUE(h.runUntil([&] { return task->step == 3; }, 200));
    ASSERT_TRUE(player.bake(*std::dynamic_pointer_cast<game::CakeTask3>(task->curSubTask)));
    ASSERT_TRUE(h.runUntil([&] { return task->step == 4; }, 200));
    h.advanceMs(3000);
    h.screenshot(out / "cake-4-list.png");
}

}  // namespace
}  // namespace cake_test
