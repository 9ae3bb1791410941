/*
 * Plays the whole cod dish through its task with scripted touches and saves a picture in the
 * middle of each step and one after the last. The steps follow one another inside a single task,
 * so each block needs the one before it to have finished. The test runs only when disabled tests
 * are asked for and the folder is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../cake/CakePlayer.hpp"
#include "XueYuFixture.hpp"
#include "game/ui/xueyu/XueYuTask1.hpp"
#include "game/ui/xueyu/XueYuTask2.hpp"

namespace xueyu_test {
namespace {

// Not a check: renders each cod step mid-action into the folder named by
// LT_COD_SHOTS (skipped without it), for the cod's notes.
TEST_F(XueYuFixture, DISABLED_WritesScreenshotsOfEachStepMidAction) {
    const char* dir = std::getenv("LT_COD_SHOTS");
    if (!dir) GTEST_SKIP() << "LT_COD_SHOTS not set";
    const std::filesystem::path out(dir);
    auto save = [&](const char* name) { cake_test::CakePlayer::saveHalf(h, out / (std::string(name) + ".png")); };

    auto task = makeXueYuTask();
    task->start();
    run(5700);
    auto s1 = std::dynamic_pointer_cast<game::XueYuTask1>(task->curSubTask);
    // The finger stays down, so the salt is still pouring when the picture is taken 800 ms later.
    dragHold({1700, 700}, {960, 350});
    run(800);
    save("xueyu-1-salt");
    ASSERT_TRUE(h.runUntil([&] { return s1->saltPour->isComplete(); }, 200));
    releaseAt({960, 350});
    run(1200);
    dragHold({1700, 700}, {960, 350});
    ASSERT_TRUE(h.runUntil([&] { return s1->pepperPour->isComplete(); }, 200));
    releaseAt({960, 350});
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 200));

    auto s2 = std::dynamic_pointer_cast<game::XueYuTask2>(task->curSubTask);
    run(1100);
    tap({1311, 941});
    run(600);
    tap({1600, 560});
    run(1000);
    pressAt({922, 508});
    h.frames(1);
    // The x swings between 862 and 982, around the press at 922. Forty moves are half of the
    // eighty that melt the butter, which leaves it half melted for the picture; the second loop
    // does the rest.
    for (int i = 0; i < 40; ++i) moveTo({922 + (i % 2 ? 60.0 : -60.0), 528}, 1, 1);
    save("xueyu-2-butter");
    for (int i = 0; i < 40; ++i) moveTo({922 + (i % 2 ? 60.0 : -60.0), 528}, 1, 1);
    releaseAt({922, 528});
    run(3200);
    pressAt({1500, 900});
    // The fish's place is read anew for each move, since the pushing shifts it.
    for (int i = 0; i < 25; ++i) moveTo({s2->xueYu->x(), s2->xueYu->y()}, 1, 1);
    save("xueyu-2-fry");
    ASSERT_TRUE(h.runUntil(
        [&] {
            // The condition does the pushing too: each check puts the finger back on the fish
            // until the frying is done.
            if (s2->fry->isFrying()) moveTo({s2->xueYu->x(), s2->xueYu->y()}, 1, 0);
            return s2->fry->isDone();
        },
        600));
    releaseAt({1500, 900});
    ASSERT_TRUE(h.runUntil([&] { return task->step == 3; }, 200));

    run(1600);
    pressAt({240, 540});
    h.frames(1);
    moveTo({900, 520}, 1, 12);
    save("xueyu-3-sauce");
    releaseAt({900, 520});
    run(600);
    tap({1700, 900});
    run(600);
    save("xueyu-3-done");
}

}  // namespace
}  // namespace xueyu_test
