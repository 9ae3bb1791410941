/*
 * Plays the whole soup once, from chopping through the pot to the seasoning, and saves a picture
 * whenever a step is in the middle of its action. It drives the running task rather than steps
 * hosted alone, so each stage has to be finished before the next can be fetched from `curSubTask`.
 * The waits are assertions that stop the run if a stage does not arrive.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../cake/CakePlayer.hpp"
#include "MushroomFixture.hpp"

namespace mushroom_test {
namespace {

// Not a check: renders each soup step mid-action into the folder named by
// LT_SOUP_SHOTS (skipped without it), for the soup's notes.
TEST_F(MushroomFixture, DISABLED_WritesScreenshotsOfEachStepMidAction) {
    // Two conditions hold: GoogleTest leaves out DISABLED_ tests unless told to run them, and the
    // folder must be set.
    const char* dir = std::getenv("LT_SOUP_SHOTS");
    if (!dir) GTEST_SKIP() << "LT_SOUP_SHOTS not set";
    const std::filesystem::path out(dir);
    auto save = [&](const char* name) { cake_test::CakePlayer::saveHalf(h, out / (std::string(name) + ".png")); };

    auto task = makeSoup();
    task->start();
    auto s1 = std::dynamic_pointer_cast<game::MushroomTask1>(task->curSubTask);
    ASSERT_TRUE(waitFor([&] { return s1->chop->state() == game::CutterChop::State::Ready; }, 200));
    swipeRow(560);
    // A vertical cut through x = 910, the middle of the swipes' 560 to 1260, after the horizontal
    // one.
    dragHold({910, 380}, {910, 760}, 4);
    h.release({910, 760}, 1);
    h.frames(3);
    save("soup-1-chop");
    // Three rounds have to finish the chopping, or the wait for step 2 fails.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(waitFor([&] { return s1->chop->state() == game::CutterChop::State::Ready; }, 200));
        chopCurrent(*s1);
    }
    ASSERT_TRUE(waitFor([&] { return task->step == 2; }, 200));
    auto s2 = std::dynamic_pointer_cast<game::MushroomTask2>(task->curSubTask);
    playTo(*s2, game::MushroomTask2::STEP_BUTTER);
    run(1500);
    save("soup-2-butter");
    playTo(*s2, game::MushroomTask2::STEP_MIANFEN);
    ASSERT_TRUE(waitFor([&] { return s2->flourPour->isEnabled(); }));
    dragHold(kToolHome, {1100, 380});
    // Two seconds into a pour of 3.5, so the flour layer is about half grown.
    run(2000);
    save("soup-2-flour");
    // The same hold finishes the pour; the finger is lifted only afterwards.
    ASSERT_TRUE(waitFor([&] { return s2->flourPour->isComplete(); }));
    releaseAt({1100, 380});
    playTo(*s2, game::MushroomTask2::STEP_WATER);
    run(1500);
    save("soup-2-water");
    playTo(*s2, game::MushroomTask2::STEP_RONG_JI_WATER);
    ASSERT_TRUE(waitFor([&] { return s2->waterStir->isStirring(); }));
    pressAt(kPot);
    for (int i = 0; i < 30; ++i) moveTo({kPot.x + (i % 2 ? 80.0 : -80.0), kPot.y}, 1, 1);
    save("soup-2-stir");
    releaseAt(kPot);
    playTo(*s2, game::MushroomTask2::STEP_MUSHROOM);
    run(1500);
    save("soup-2-mushroom");
    playTo(*s2, game::MushroomTask2::STEP_JIAO_BAN);
    ASSERT_TRUE(waitFor([&] { return s2->fry->isFrying(); }));
    const auto p = s2->slices[2]->localToGlobal({0, 0});
    pressAt(p);
    // Six moves per slice: i / 6 runs from 0 to 9, so all seven slices are visited and the first
    // three again.
    for (int i = 0; i < 60; ++i) {
        const auto q = s2->slices[(i / 6) % 7]->localToGlobal({0, 0});
        moveTo({q.x + (i % 2 ? 6.0 : -6.0), q.y}, 1, 1);
    }
    save("soup-2-fry");
    releaseAt(p);
    playTo(*s2, game::MushroomTask2::STEP_MILK);
    run(1500);
    save("soup-2-milk");
    playTo(*s2, game::MushroomTask2::STEP_END);
    ASSERT_TRUE(waitFor([&] { return task->step == 3; }, 200));
    auto s3 = std::dynamic_pointer_cast<game::MushroomTask3>(task->curSubTask);
    ASSERT_TRUE(waitFor([&] { return s3->shakers->isReady(); }, 200));
    pressAt(s3->tools->getChildByName("t2")->localToGlobal({0, 0}));
    moveTo({1050, 600}, 1, 1);
    // Less than the one second the seasoning needs, so it is caught half faded in.
    run(700);
    save("soup-3-season");
    releaseAt({1050, 600});
}

}  // namespace
}  // namespace mushroom_test
