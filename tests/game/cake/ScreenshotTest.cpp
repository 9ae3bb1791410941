/*
 * Plays the four cake steps in order through a CakePlayer and saves pictures along the way. The
 * task moves on by itself once a step is finished, so each finished step is followed by a wait for
 * the next step number, and only then is curSubTask cast to the next type.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CakeFixture.hpp"
#include "CakePlayer.hpp"

namespace cake_test {
namespace {

// Not a check: plays the whole cake and renders each step mid-action into
// half-size PNG files for the documentation. Run with
// --gtest_also_run_disabled_tests; the folder is $LT_CAKE_SHOTS (default:
// the system's temporary folder).
TEST_F(CakeFixture, DISABLED_WritesScreenshotsOfEachStepMidAction) {
    const char* dir = std::getenv("LT_CAKE_SHOTS");
    const std::filesystem::path out = dir ? dir : std::filesystem::temp_directory_path();
    // The player gets this same function, so its pictures and the last one below land in one
    // folder.
    auto save = [&](const char* name) { CakePlayer::saveHalf(h, out / (std::string(name) + ".png")); };
    auto task = makeTask();
    ASSERT_TRUE(task);
    task->start();
    CakePlayer player{h, save};
    ASSERT_TRUE(player.batter(*std::dynamic_pointer_cast<game::CakeTask1>(task->curSubTask)));
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 200));
    ASSERT_TRUE(player.batterIntoTin(*std::dynamic_pointer_cast<game::CakeTask2>(task->curSubTask)));
    ASSERT_TRUE(h.runUntil([&] { return task->step == 3; }, 200));
    ASSERT_TRUE(player.bake(*std::dynamic_pointer_cast<game::CakeTask3>(task->curSubTask)));
    ASSERT_TRUE(h.runUntil([&] { return task->step == 4; }, 200));
    auto last = std::dynamic_pointer_cast<game::CakeTask4>(task->curSubTask);
    ASSERT_TRUE(h.runUntil([&] { return CakePlayer::listReady(*last) && last->step == game::CakeTask4::STEP_PAINT; }, 200));
    ASSERT_TRUE(player.paintWithKnife(*last, 2));
    player.tapDone(*last);
    // Tapping done swaps the knives for decorations within the same step object, so the drops wait
    // until the knives are gone and the list is ready again.
    ASSERT_TRUE(h.runUntil([&] { return !last->objs->showsKnives() && CakePlayer::listReady(*last); }, 200));
    player.dropDeco(*last, 1, last->cake->localToGlobal({-120, 40}));
    player.dropDeco(*last, 3, last->cake->localToGlobal({220, 40}));
    h.advanceMs(400);
    save("cake-4-done");
}

}  // namespace
}  // namespace cake_test
