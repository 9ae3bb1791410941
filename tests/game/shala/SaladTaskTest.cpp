#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ShalaFixture.hpp"
#include "game/DishFactory.hpp"
#include "game/ui/shala/ShaLaTask1.hpp"
#include "game/ui/shala/ShaLaTask2.hpp"
#include "game/ui/shala/ShaLaTask3.hpp"
#include "game/vo/GameData.hpp"

namespace shala_test {
namespace {

// A child plays the whole salad: chops, empties the bowls, pours, stirs,
// picks the mustard, pours it and taps Done.
using SaladTaskTest = ShalaFixture;

TEST_F(SaladTaskTest, TheDishRunsItsThreeStepsAndLeavesTheDressingForThePlate) {
    EXPECT_EQ(game::DishFactory::taskClassName(3), "TaskShaLa");
    EXPECT_TRUE(game::DishFactory::has(3));
    auto task = makeSalad();
    ASSERT_TRUE(task);
    bool served = false;
    task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { served = true; });
    auto chop = current<game::ShaLaTask1>(*task);
    ASSERT_TRUE(chop);
    task->start();
    run(600);
    for (int ing = 0; ing < 3; ++ing) {
        for (double y : {500.0, 420.0, 580.0, 460.0, 540.0, 380.0, 620.0}) {
            if (chop->chop->state() != game::CutterChop::State::Ready) break;
            swipe({560, y}, {1320, y});
        }
        run(3100);
    }
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 200));
    EXPECT_EQ(task->currentFrame(), 2);
    auto mix = current<game::ShaLaTask2>(*task);
    ASSERT_TRUE(mix);
    EXPECT_EQ(mix->extraData, task->savedData);
    run(1600);
    for (int i = 0; i < 3; ++i) {
        h.tap({1600, 720}, 1);
        run(2400);
    }
    for (int tool = 0; tool < 2; ++tool) {
        dragHold({1650, 700}, {1000, 600}, 4);
        run(3100);
        h.release({1000, 600}, 1);
        run(1200);
    }
    h.press({960, 600}, 1);
    for (int i = 1; i <= 60 && !mix->stir->isComplete(); ++i) {
        h.move({960 + 60 * std::cos(i * std::numbers::pi / 12), 600 + 60 * std::sin(i * std::numbers::pi / 12)}, 1);
        h.frames(1);
    }
    h.release({960, 600}, 1);
    ASSERT_TRUE(h.runUntil([&] { return task->step == 3; }, 200));
    auto dressing = current<game::ShaLaTask3>(*task);
    ASSERT_TRUE(dressing);
    run(2600);
    h.press({1640, 790}, 1);
    h.frames(1);
    h.move({960, 560}, 1);
    h.frames(5);
    h.release({960, 560}, 1);
    h.tap({1420, 960}, 2);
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
