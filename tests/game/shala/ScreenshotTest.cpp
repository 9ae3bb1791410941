/*
 * Plays the salad with fixed stage coordinates and saves a picture at chosen moments of each step.
 * The gestures must run in order, because each step opens only when the one before it is finished.
 * Some waits are split in two so that the picture falls in the middle of an action.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "../cake/CakePlayer.hpp"
#include "ShalaFixture.hpp"
#include "game/ui/shala/ShaLaTask1.hpp"
#include "game/ui/shala/ShaLaTask2.hpp"
#include "game/ui/shala/ShaLaTask3.hpp"

namespace shala_test {
namespace {

// Not a check: renders each salad step mid-action into the folder named by
// LT_SALAD_SHOTS (skipped without it), for the salad's notes.
TEST_F(ShalaFixture, DISABLED_WritesScreenshotsOfEachStepMidAction) {
    // The DISABLED_ prefix already keeps this out of a normal run, so it needs both the flag for
    // disabled tests and this variable.
    const char* dir = std::getenv("LT_SALAD_SHOTS");
    if (!dir) GTEST_SKIP() << "LT_SALAD_SHOTS not set";
    const std::filesystem::path out(dir);
    auto save = [&](const char* name) { cake_test::CakePlayer::saveHalf(h, out / (std::string(name) + ".png")); };

    auto task = makeSalad();
    task->start();
    run(600);
    swipe({560, 500}, {1320, 500});
    dragHold({940, 140}, {940, 860}, 4);
    h.release({940, 860}, 1);
    h.frames(3);
    save("salad-1-chop");
    auto chop = std::dynamic_pointer_cast<game::ShaLaTask1>(task->curSubTask);
    for (int ing = 0; ing < 3; ++ing) {
        // Height 500 comes last here because the first ingredient was already cut there before the
        // picture.
        for (double y : {420.0, 580.0, 460.0, 540.0, 380.0, 620.0, 500.0}) {
            if (chop->chop->state() != game::CutterChop::State::Ready) break;
            swipe({560, y}, {1320, y});
        }
        run(3100);
    }
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 200));
    auto mix = std::dynamic_pointer_cast<game::ShaLaTask2>(task->curSubTask);
    run(1600);
    // The first bowl is tapped outside the loop to get its picture: 650 before it and 1800 after,
    // close to the 2400 the others get.
    h.tap({1600, 720}, 1);
    run(650);
    save("salad-2-bowl");
    run(1800);
    for (int i = 1; i < 3; ++i) {
        h.tap({1600, 720}, 1);
        run(2400);
    }
    ASSERT_TRUE(h.runUntil([&] { return mix->saltPour && mix->saltPour->isEnabled(); }, 200));
    dragHold({1650, 700}, {1000, 600}, 4);
    run(1500);
    save("salad-2-salt");
    run(1600);
    h.release({1000, 600}, 1);
    run(1200);
    dragHold({1650, 700}, {1000, 600}, 4);
    run(3100);
    h.release({1000, 600}, 1);
    run(1200);
    h.press({960, 600}, 1);
    // 25 moves of 15 degrees make 375, just over one turn. The next loop goes on from 26, so the
    // circle has no jump.
    for (int i = 1; i <= 25; ++i) {
        h.move({960 + 60 * std::cos(i * std::numbers::pi / 12), 600 + 60 * std::sin(i * std::numbers::pi / 12)}, 1);
        h.frames(1);
    }
    save("salad-2-stir");
    for (int i = 26; i <= 60 && !mix->stir->isComplete(); ++i) {
        h.move({960 + 60 * std::cos(i * std::numbers::pi / 12), 600 + 60 * std::sin(i * std::numbers::pi / 12)}, 1);
        h.frames(1);
    }
    h.release({960, 600}, 1);
    ASSERT_TRUE(h.runUntil([&] { return task->step == 3; }, 200));
    run(2600);
    h.press({1640, 290}, 1);
    h.frames(1);
    h.move({960, 520}, 1);
    h.frames(20);
    save("salad-3-dressing");
}

}  // namespace
}  // namespace shala_test
