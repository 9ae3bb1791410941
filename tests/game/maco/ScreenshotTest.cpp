/*
 * Plays the four wrap steps in turn in one headless kitchen, driving each with scripted touches
 * and saving its pictures on the way. The first three steps are destroyed and cleared off the
 * scene before the next is hosted. The DISABLED_ prefix means gtest runs it only with
 * --gtest_also_run_disabled_tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../cake/CakePlayer.hpp"
#include "MacoFixture.hpp"
#include "game/ui/macos/MacoTask1.hpp"
#include "game/ui/macos/MacoTask2.hpp"
#include "game/ui/macos/MacoTask3.hpp"
#include "game/ui/macos/MacoTask4.hpp"

namespace maco_test {
namespace {

// Not a check: renders each wrap step mid-action into the folder named by
// LT_WRAP_SHOTS (skipped without it), for the wrap's notes.
TEST_F(MacoFixture, DISABLED_WritesScreenshotsOfEachStepMidAction) {
    const char* dir = std::getenv("LT_WRAP_SHOTS");
    // The skip returns at once, so no path is built from a null pointer.
    if (!dir) GTEST_SKIP() << "LT_WRAP_SHOTS not set";
    const std::filesystem::path out(dir);
    auto save = [&](const char* name) { cake_test::CakePlayer::saveHalf(h, out / (std::string(name) + ".png")); };

    auto s1 = hostStep<game::MacoTask1>("MacoStep1");
    s1->start();
    run(1100);
    tap({1331, 925});
    run(600);
    // This finger stays down through the picture and lifts only once STEP_HEAT is reached.
    dragHold({1650, 560}, {1200, 400});
    run(1200);
    save("wrap-1-oil");
    // A wait that fails ends the whole test, so no later picture is written.
    ASSERT_TRUE(h.runUntil([&] { return s1->step == game::MacoTask1::STEP_HEAT; }, 200));
    releaseAt({1200, 400});
    ASSERT_TRUE(h.runUntil([&] { return s1->step == game::MacoTask1::STEP_BING1; }, 100));
    run(600);
    dragTo({1650, 560}, {1000, 700});
    run(400);
    pressAt({200, 1000}, 2);
    moveTo({1000, 470}, 2, 30);
    save("wrap-1-tongs");
    releaseAt({1000, 470}, 2);
    s1->destroy();
    scene->removeChildren();

    auto s2 = hostStep<game::MacoTask2>("MacoStep2");
    s2->start();
    run(600);
    swipe({560, 500}, {1320, 500});
    // dragHold leaves finger 1 down, hence the separate release, three frames before the picture.
    dragHold({940, 140}, {940, 860}, 4);
    h.release({940, 860}, 1);
    h.frames(3);
    save("wrap-2-chop");
    s2->destroy();
    scene->removeChildren();

    auto s3 = hostStep<game::MacoTask3>("MacoStep3");
    s3->start();
    run(1300);
    dragTo({1600, 500}, {1200, 500});
    run(900);
    save("wrap-3-fill");
    s3->destroy();
    scene->removeChildren();

    auto s4 = hostStep<game::MacoTask4>("MacoStep4");
    s4->start();
    run(1600);
    pressAt({240, 540});
    h.frames(1);
    // The finger is still down when the picture is taken.
    moveTo({1000, 520}, 1, 20);
    save("wrap-4-sauce");
}

}  // namespace
}  // namespace maco_test
