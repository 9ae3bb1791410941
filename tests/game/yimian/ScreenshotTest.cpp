/*
 * Plays the whole spaghetti dish with scripted fingers and saves pictures at chosen moments of its
 * four steps. Between actions it waits on the state of the running subtask, with a frame limit, so
 * animation timing need not be exact. The steps must run in order, since each one is reached by
 * finishing the one before; a wait that times out ends the test, and the pictures saved until then
 * remain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../cake/CakePlayer.hpp"
#include "YiMianFixture.hpp"
#include "game/ui/yimian/YiMianTask1.hpp"
#include "game/ui/yimian/YiMianTask2.hpp"
#include "game/ui/yimian/YiMianTask3.hpp"
#include "game/ui/yimian/YiMianTask4.hpp"

namespace yimian_test {
namespace {

// Not a check: renders each spaghetti step mid-action into the folder named
// by LT_YIMIAN_SHOTS (skipped without it), for the spaghetti's notes.
TEST_F(YiMianFixture, DISABLED_WritesScreenshotsOfEachStepMidAction) {
    const char* dir = std::getenv("LT_YIMIAN_SHOTS");
    if (!dir) GTEST_SKIP() << "LT_YIMIAN_SHOTS not set";
    const std::filesystem::path out(dir);
    auto save = [&](const char* name) { cake_test::CakePlayer::saveHalf(h, out / (std::string(name) + ".png")); };

    auto task = makeYiMian();
    task->start();
    run(600);
    // The shared pointer keeps the step object alive for the state checks below, even once the
    // task has moved on to the next step.
    auto s1 = std::dynamic_pointer_cast<game::YiMianTask1>(task->curSubTask);
    swipe({560, 500}, {1320, 500});
    dragHold({940, 140}, {940, 860}, 4);
    h.release({940, 860}, 1);
    h.frames(3);
    save("yimian-1-chop");
    // One pass per ingredient. The rows stop as soon as the state leaves Ready, so no swipe falls
    // on the change to the next ingredient; the first ingredient already has the swipes made for
    // the picture.
    for (int ing = 0; ing < 4; ++ing) {
        ASSERT_TRUE(h.runUntil([&] { return s1->chop->state() == game::CutterChop::State::Ready; }, 200));
        for (double y : {500.0, 440.0, 560.0, 470.0, 530.0, 410.0, 590.0}) {
            if (s1->chop->state() != game::CutterChop::State::Ready) break;
            swipe({560, y}, {1320, y});
        }
    }
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 400));
    auto s2 = std::dynamic_pointer_cast<game::YiMianTask2>(task->curSubTask);
    tap({1304, 922});
    run(600);
    dragHold({1700, 800}, {1100, 340}, 4);
    run(2500);
    save("yimian-2-water");
    ASSERT_TRUE(h.runUntil([&] { return s2->waterPour->isComplete(); }, 300));
    releaseAt({1100, 340});
    run(1200);
    dragHold({1640, 900}, {1100, 400}, 4);
    ASSERT_TRUE(h.runUntil([&] { return s2->saltPour->isComplete(); }, 300));
    releaseAt({1100, 400});
    run(4000);
    save("yimian-2-boil");
    ASSERT_TRUE(h.runUntil([&] { return s2->noodle->state() == game::ReleaseDrop::State::Enabled; }, 300));
    tap({1640, 800});
    run(1800);
    save("yimian-2-pasta");
    ASSERT_TRUE(h.runUntil([&] { return s2->strainer->state() == game::ReleaseDrop::State::Enabled; }, 300));
    tap({1640, 800});
    run(700);
    save("yimian-2-strain");

    ASSERT_TRUE(h.runUntil([&] { return task->step == 3; }, 400));
    auto s3 = std::dynamic_pointer_cast<game::YiMianTask3>(task->curSubTask);
    run(600);
    tap({1640, 800});
    ASSERT_TRUE(h.runUntil([&] { return s3->melt->isMelting(); }, 100));
    pressAt({954, 495});
    // x flips between 894 and 1014. YiMianStep3Test shows melting to end on the 80th move, so the
    // picture after 40 moves catches the lump half melted and the second 40 finish it.
    for (int i = 0; i < 40; ++i) moveTo({954 + (i % 2 ? 60.0 : -60.0), 515}, 1, 1);
    save("yimian-3-melt");
    for (int i = 0; i < 40; ++i) moveTo({954 + (i % 2 ? 60.0 : -60.0), 515}, 1, 1);
    releaseAt({954, 515});
    for (int load = 0; load < 4; ++load) {
        ASSERT_TRUE(h.runUntil([&] { return s3->tray->state() == game::ReleaseDrop::State::Enabled; }, 100));
        // The third load is dragged and let go at (1200, 500), the others are only tapped; both
        // ways count as a drop.
        if (load == 2) {
            dragHold({1640, 800}, {1200, 500}, 4);
                    releaseAt({1200, 500});
        } else {
            tap({1640, 800});
        }
    }
    ASSERT_TRUE(h.runUntil([&] { return s3->stir->isListening(); }, 100));
    pressAt({1091, 502});
    // Steps of 15 degrees from the press at angle 0, 941 + 150 = 1091, so 24 moves make one full
    // turn.
    for (int i = 1; i <= 24; ++i) moveTo({941 + 150 * std::cos(i * M_PI / 12), 502 + 150 * std::sin(i * M_PI / 12)}, 1, 1);
    save("yimian-3-stir");
    for (int i = 25; i <= 60 && !s3->stir->isComplete(); ++i)
        moveTo({941 + 150 * std::cos(i * M_PI / 12), 502 + 150 * std::sin(i * M_PI / 12)}, 1, 1);
    releaseAt({941, 502});

    ASSERT_TRUE(h.runUntil([&] { return task->step == 4; }, 400));
    auto s4 = std::dynamic_pointer_cast<game::YiMianTask4>(task->curSubTask);
    run(2600);
    dragHold({1652, 847}, {1300, 400}, 4);
    releaseAt({1300, 400});
    ASSERT_TRUE(h.runUntil([&] { return s4->sauce->toolsEnabled(); }, 100));
    pressAt({240, 540});
    h.frames(1);
    moveTo({960, 560}, 1, 8);
    save("yimian-4-sauce");
    releaseAt({960, 560});
    ASSERT_TRUE(h.runUntil([&] { return s4->sauce->toolsEnabled(); }, 60));
    tap({1700, 900});
    run(600);
}

}  // namespace
}  // namespace yimian_test
