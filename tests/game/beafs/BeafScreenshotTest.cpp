#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../cake/CakePlayer.hpp"
#include "BeafFixture.hpp"
#include "game/ui/beafs/BeafTask1.hpp"
#include "game/ui/beafs/BeafTask2.hpp"

namespace beaf_test {
namespace {

// Not a check: renders each steak step mid-action into the folder named by
// LT_SHOTS_DIR (skipped without it), for the steak's notes.
TEST_F(BeafFixture, DISABLED_WritesScreenshotsOfEachStepMidAction) {
    const char* dir = std::getenv("LT_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "LT_SHOTS_DIR not set";
    const std::filesystem::path out(dir);
    auto save = [&](const char* name) { cake_test::CakePlayer::saveHalf(h, out / (std::string(name) + ".png")); };

    auto task = makeBeafTask();
    task->start();
    run(2300);
    auto s1 = std::dynamic_pointer_cast<game::BeafTask1>(task->curSubTask);
    for (const engine::Point p : {engine::Point{860, 520}, {1040, 600}, {960, 560}}) {
        tap(p);
        run(480);  // the swing's end: the hammer strikes
        if (p.x == 960) save("steak-1-hammer");
        run(620);
    }
    for (const engine::Point p : {engine::Point{880, 620}, {1060, 500}}) {
        tap(p);
        run(1100);
    }
    save("steak-1-dents");
    run(1200);
    dragHold({1660, 700}, {960, 420});
    run(1500);
    save("steak-1-salt");
    ASSERT_TRUE(h.runUntil([&] { return s1->saltPour->isComplete(); }, 200));
    releaseAt({960, 420});
    run(1200);
    dragHold({1660, 700}, {960, 420});
    run(1500);
    save("steak-1-pepper");
    ASSERT_TRUE(h.runUntil([&] { return s1->pepperPour->isComplete(); }, 200));
    releaseAt({960, 420});
    run(400);
    save("steak-1-seasoned");
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 200));

    auto s2 = std::dynamic_pointer_cast<game::BeafTask2>(task->curSubTask);
    run(2100);
    tap(game::BeafTask2::KNOB_HINT);
    run(600);
    tap({1600, 520});
    run(1000);
    pressAt(game::presets::PAN_CENTRE);
    h.frames(1);
    rubAround(game::presets::PAN_CENTRE, 40);
    save("steak-2-butter");
    rubAround(game::presets::PAN_CENTRE, 41);
    run(3200);
    for (int i = 0; i < 60; ++i) moveTo({s2->food->x(), s2->food->y()}, 1, 1);
    save("steak-2-fry");
    ASSERT_TRUE(h.runUntil(
        [&] {
            moveTo({s2->food->x(), s2->food->y()}, 1, 0);
            return task->step == 3;
        },
        800));
    releaseAt({1500, 900});

    run(2600);
    pressAt({240, 280});
    h.frames(1);
    moveTo({960, 420}, 1, 30);
    save("steak-3-sauce");
    releaseAt({960, 420});
    run(600);
    tap({1700, 900});
    run(600);
    save("steak-3-done");
}

}  // namespace
}  // namespace beaf_test
