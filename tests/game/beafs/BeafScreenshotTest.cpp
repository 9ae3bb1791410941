/*
 * Plays the whole steak task with simulated touches and saves a picture at chosen moments, most of
 * them while a gesture is still held. The three steps form one chain: each is fetched only after
 * the task's step number shows that the one before has finished, so a gesture that misses its mark
 * stalls everything after it. Aim points are read from the clips at run time, so they follow the
 * layout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/Shots.hpp"
#include "tests/support/PlatedSauceMoves.hpp"
#include "tests/support/PanFryMoves.hpp"
#include "game/ui/beafs/BeafTask1.hpp"
#include "game/ui/beafs/BeafTask2.hpp"
#include "game/ui/beafs/BeafTask3.hpp"
#include "game/ui/tasks/TaskBeaf.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace beaf_test {
namespace {

using pan_fry_test::kPool;

class BeafScreenshotTest : public test_support::KitchenFixture {
protected:
    BeafScreenshotTest() : KitchenFixture({game::Constant::FOOD_BEAF}) {}
};

// Not a check: renders each steak step mid-action into the folder named by
// LT_SHOTS_DIR (skipped without it), for the steak's notes.
TEST_F(BeafScreenshotTest, DISABLED_WritesScreenshotsOfEachStepMidAction) {
    // The DISABLED_ prefix keeps googletest from running this by default, so both its switch for
    // disabled tests and the variable are needed.
    const char* dir = std::getenv("LT_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "LT_SHOTS_DIR not set";
    const std::filesystem::path out(dir);
    auto save = [&](const char* name) { test_support::saveHalf(h, out / (std::string(name) + ".png")); };

    auto task = makeDishTask<game::TaskBeaf>();
    task->start();
    run(2300);
    auto s1 = current<game::BeafTask1>(*task);
    // Blows about the steak's middle, the last on it.
    const engine::Point steak = stagePos(*s1->beaf);
    // Only the third offset has x 0, so the picture is taken on that blow alone. The waits of 480
    // and 620 add up to the 1100 ms the later blows get.
    for (const engine::Point d : {engine::Point{-100, -40}, {80, 40}, {0, 0}}) {
        tap({steak.x + d.x, steak.y + d.y});
        run(480);  // the swing's end: the hammer strikes
        if (d.x == 0) save("steak-1-hammer");
        run(620);
    }
    for (const engine::Point d : {engine::Point{-80, 60}, {100, -60}}) {
        tap({steak.x + d.x, steak.y + d.y});
        run(1100);
    }
    save("steak-1-dents");
    run(1200);
    const auto& home = s1->posObj.at("salt");
    const engine::Point shakers = s1->view->localToGlobal({home.x, home.y});
    const engine::Point overSteak{steak.x, steak.y - 240};
    dragHold(shakers, overSteak);
    run(1500);
    save("steak-1-salt");
    // The finger stays down until the pour is complete, since pouring goes on only while the
    // shaker is held over the steak.
    ASSERT_TRUE(h.runUntil([&] { return s1->saltPour->isComplete(); }, 200));
    releaseAt(overSteak);
    run(1200);
    dragHold(shakers, overSteak);
    run(1500);
    save("steak-1-pepper");
    ASSERT_TRUE(h.runUntil([&] { return s1->pepperPour->isComplete(); }, 200));
    releaseAt(overSteak);
    run(400);
    save("steak-1-seasoned");
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 200));

    auto s2 = current<game::BeafTask2>(*task);
    run(2100);
    tap(pan_fry_test::knob(*s2));
    run(600);
    tap(pan_fry_test::packHome(*s2));
    run(1000);
    pressAt(kPool);
    h.frames(1);
    rubAround(kPool, 40);
    save("steak-2-butter");
    // The finger has not been lifted since the press, so these moves continue the same rub.
    rubAround(kPool, 41);
    run(3200);
    for (int i = 0; i < 60; ++i) moveTo({s2->food->x(), s2->food->y()}, 1, 1);
    save("steak-2-fry");
    ASSERT_TRUE(h.runUntil(
        [&] {
            // The steak keeps moving under the spatula, so its position is read again on every
            // pass.
            moveTo({s2->food->x(), s2->food->y()}, 1, 0);
            return task->step == 3;
        },
        800));
    releaseAt({1500, 900});

    run(2600);
    auto s3 = current<game::BeafTask3>(*task);
    ASSERT_TRUE(s3);
    const engine::Point plate = stagePos(*s3->plante);
    pressAt(plated_sauce_test::bottle(*s3, 1));
    h.frames(1);
    moveTo({plate.x, plate.y - 140}, 1, 30);
    save("steak-3-sauce");
    releaseAt({plate.x, plate.y - 140});
    run(600);
    tap(stagePos(*s3->btnDone));
    run(600);
    save("steak-3-done");
}

}  // namespace
}  // namespace beaf_test
