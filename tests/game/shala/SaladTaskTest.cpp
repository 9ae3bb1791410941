/*
 * Plays the salad dish from its first chop to its completion event through simulated touches,
 * checking the step number, saved data, chosen dressing and log labels on the way. The single test
 * is one long chain: a step's object is fetched with current<>() only once the task has reached
 * that step, because the gestures are aimed at the clips of the running step. Timed waits between
 * gestures let animations finish before the next touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ShalaMoves.hpp"
#include "game/DishFactory.hpp"
#include "game/ui/shala/ShaLaTask1.hpp"
#include "game/ui/shala/ShaLaTask2.hpp"
#include "game/ui/shala/ShaLaTask3.hpp"
#include "game/ui/tasks/TaskShaLa.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace shala_test {
namespace {

// A child plays the whole salad: chops, empties the bowls, pours, stirs,
// picks the mustard, pours it and taps Done.
class SaladTaskTest : public test_support::KitchenFixture {
protected:
    SaladTaskTest() : KitchenFixture({game::Constant::FOOD_SHALA}) {}
};

TEST_F(SaladTaskTest, TheDishRunsItsThreeStepsAndLeavesTheDressingForThePlate) {
    EXPECT_EQ(game::DishFactory::taskClassName(3), "TaskShaLa");
    EXPECT_TRUE(game::DishFactory::has(3));
    auto task = makeDishTask<game::TaskShaLa>();
    ASSERT_TRUE(task);
    bool served = false;
    task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { served = true; });
    auto chop = current<game::ShaLaTask1>(*task);
    ASSERT_TRUE(chop);
    task->start();
    run(600);
    for (int ing = 0; ing < 3; ++ing) {
        for (double y : kChopRows) {
            // The state is read before each swipe, so the loop stops as soon as the cutter leaves
            // Ready, even if some of the seven heights are unused.
            if (chop->chop->state() != game::CutterChop::State::Ready) break;
            swipe({kChopFromX, y}, {kChopToX, y});
        }
        run(3100);
    }
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 200));
    EXPECT_EQ(task->currentFrame(), 2);
    auto mix = current<game::ShaLaTask2>(*task);
    ASSERT_TRUE(mix);
    // What the task saved must be what the mixing step receives as its extra data.
    EXPECT_EQ(mix->extraData, task->savedData);
    run(1600);
    for (int i = 0; i < 3; ++i) {
        h.tap(bowlGrip(*mix, i), 1);
        run(2400);
    }
    // Over the salad bowl in the middle of each pour's zone, and the middle
    // of the salad the spatula circles.
    const engine::Point salad{960, 600};
    for (const auto* pour : {mix->saltPour.get(), mix->oilPour.get()}) {
        // Halfway across the pour's own zone: a zone from 900 to 1100 would give x = 1000.
        const engine::Point overBowl{(pour->member().zone.left + pour->member().zone.right) / 2, 600};
        dragHold(stagePos(*pour->member().hold.tool), overBowl, 4);
        // The finger is still down during this wait; the release comes only after it.
        run(3100);
        h.release(overBowl, 1);
        run(1200);
    }
    h.press(salad, 1);
    // Each move advances 15 degrees on a circle of radius 60, so 24 moves make a turn and the
    // limit of 60 is two and a half turns. The loop ends early once the stir is complete.
    for (int i = 1; i <= 60 && !mix->stir->isComplete(); ++i) {
        h.move({salad.x + 60 * std::cos(i * std::numbers::pi / 12), salad.y + 60 * std::sin(i * std::numbers::pi / 12)},
               1);
        h.frames(1);
    }
    h.release(salad, 1);
    ASSERT_TRUE(h.runUntil([&] { return task->step == 3; }, 200));
    auto dressing = current<game::ShaLaTask3>(*task);
    ASSERT_TRUE(dressing);
    run(2600);
    h.press(dressingAt(*dressing, 3), 1);  // the mustard
    h.frames(1);
    const engine::Point overSalad{960, 560};
    h.move(overSalad, 1);
    h.frames(5);
    h.release(overSalad, 1);
    h.tap(stagePos(*dressing->btnDone), 2);
    // The choice ends up in static game data: mustard is dressing 3, which sets its own flag and
    // leaves the chili flag off.
    EXPECT_EQ(game::GameData::shala_jiangliao, 3);
    EXPECT_TRUE(game::GameData::hasJieMe);
    EXPECT_FALSE(game::GameData::hasLaJiao);
    ASSERT_TRUE(h.runUntil([&] { return served; }, 600));
    EXPECT_EQ(countStarted("fx_task_complete"), 1);
    const auto l = logs();
    for (const char* label : {"沙拉step1开始", "沙拉step1结束", "沙拉step2开始", "沙拉step2结束", "沙拉step3开始",
                              "沙拉step3结束"})
        EXPECT_NE(std::find(l.begin(), l.end(), label), l.end()) << label;
}

}  // namespace
}  // namespace shala_test
