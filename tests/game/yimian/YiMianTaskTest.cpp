#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "YiMianFixture.hpp"
#include "game/DishFactory.hpp"
#include "game/ui/yimian/YiMianTask1.hpp"
#include "game/ui/yimian/YiMianTask2.hpp"
#include "game/ui/yimian/YiMianTask3.hpp"
#include "game/ui/yimian/YiMianTask4.hpp"
#include "game/vo/GameData.hpp"

namespace yimian_test {
namespace {

using game::GameData;

class YiMianTaskTest : public YiMianFixture {
protected:
    // Runs until the dish task shows step n and returns that step.
    template <class T>
    std::shared_ptr<T> reach(game::TaskBase& task, int n) {
        EXPECT_TRUE(h.runUntil([&] { return task.step == n; }, 400)) << "step " << n;
        EXPECT_EQ(task.currentFrame(), n);
        auto s = current<T>(task);
        EXPECT_TRUE(s) << "step " << n;
        if (s) {
            EXPECT_EQ(s->extraData, task.savedData);
        }
        return s;
    }
};

// A child cooks the whole spaghetti: chops the four ingredients, lights the
// stove, pours water and salt, waits for the boil, drops the pasta and the
// strainer, melts the butter, drops the four ingredients, stirs, drops the
// meat sauce, picks chili and then mustard, pours and taps Done.
TEST_F(YiMianTaskTest, TheSpaghettiRunsFromTheBoardToTheSauceAndCompletesOnce) {
    EXPECT_EQ(game::DishFactory::taskClassName(7), "TaskYiMian");
    EXPECT_TRUE(game::DishFactory::has(7));
    auto task = makeYiMian();
    ASSERT_TRUE(task);
    int completions = 0;
    task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { ++completions; });
    auto s1 = current<game::YiMianTask1>(*task);
    ASSERT_TRUE(s1);
    EXPECT_FALSE(s1->extraData);
    task->start();
    run(600);
    for (int ing = 0; ing < 4; ++ing) {
        ASSERT_TRUE(h.runUntil([&] { return s1->chop->state() == game::CutterChop::State::Ready; }, 200));
        for (double y : {500.0, 440.0, 560.0, 470.0, 530.0, 410.0, 590.0}) {
            if (s1->chop->state() != game::CutterChop::State::Ready) break;
            swipe({560, y}, {1320, y});
        }
    }

    auto s2 = reach<game::YiMianTask2>(*task, 2);
    ASSERT_TRUE(s2);
    tap({1304, 922});
    run(600);
    dragHold({1700, 800}, {1100, 340}, 4);
    ASSERT_TRUE(h.runUntil([&] { return s2->waterPour->isComplete(); }, 300));
    releaseAt({1100, 340});
    run(1200);
    dragHold({1640, 900}, {1100, 400}, 4);
    ASSERT_TRUE(h.runUntil([&] { return s2->saltPour->isComplete(); }, 300));
    releaseAt({1100, 400});
    ASSERT_TRUE(h.runUntil([&] { return s2->noodle->state() == game::ReleaseDrop::State::Enabled; }, 300));
    tap({1640, 800});
    ASSERT_TRUE(h.runUntil([&] { return s2->strainer->state() == game::ReleaseDrop::State::Enabled; }, 300));
    tap({1640, 800});

    auto s3 = reach<game::YiMianTask3>(*task, 3);
    ASSERT_TRUE(s3);
    run(600);
    tap({1640, 800});
    ASSERT_TRUE(h.runUntil([&] { return s3->melt->isMelting(); }, 100));
    pressAt({954, 495});
    for (int i = 0; i < 80; ++i) moveTo({954 + (i % 2 ? 60.0 : -60.0), 515}, 1, 1);
    releaseAt({954, 515});
    for (int load = 0; load < 4; ++load) {
        ASSERT_TRUE(h.runUntil([&] { return s3->tray->state() == game::ReleaseDrop::State::Enabled; }, 100));
        tap({1640, 800});
    }
    ASSERT_TRUE(h.runUntil([&] { return s3->stir->isListening(); }, 100));
    pressAt({1091, 502});
    for (int i = 1; i <= 60 && !s3->stir->isComplete(); ++i)
        moveTo({941 + 150 * std::cos(i * M_PI / 12), 502 + 150 * std::sin(i * M_PI / 12)}, 1, 1);
    releaseAt({941, 502});

    auto s4 = reach<game::YiMianTask4>(*task, 4);
    ASSERT_TRUE(s4);
    run(2600);
    tap({1652, 847});
    ASSERT_TRUE(h.runUntil([&] { return s4->sauce->toolsEnabled(); }, 100));
    for (int n : {2, 3}) {
        pressAt({240, 540 + 260.0 * (n - 2)});
        h.frames(1);
        moveTo({960, 560}, 1, 8);
        releaseAt({960, 560});
        ASSERT_TRUE(h.runUntil([&] { return s4->sauce->toolsEnabled(); }, 60));
    }
    tap({1700, 900});
    ASSERT_TRUE(h.runUntil([&] { return completions > 0; }, 600));
    run(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(task->step, 5) << "after step 4 the dish ends; no fifth step is built";
    EXPECT_EQ(GameData::yimianType, 3);
    EXPECT_TRUE(GameData::hasJieMe);
    EXPECT_FALSE(GameData::hasLaJiao);
    EXPECT_EQ(countStarted(game::TaskBase::TASK_COMPLETE_SOUND), 1);
    const auto l = logs();
    EXPECT_EQ(l, (std::vector<std::string>{"意面step1开始", "意面step1结束", "意面step4结束"}));

    // The hall's plate for food 7 shows `jiang` of `yimian` on this frame:
    // the symbol placed there has the frame.
    std::ifstream in(engine::testing::Harness::sourceAssets() / "library" / "hall.json");
    const auto symbols = nlohmann::json::parse(in).at("symbols");
    const auto& plate = symbols.at("Plate_Dish_7").at("children");
    const auto jiang = std::find_if(plate.begin(), plate.end(), [](const auto& c) { return c.value("name", "") == "jiang"; });
    ASSERT_NE(jiang, plate.end());
    EXPECT_GE(symbols.at(jiang->at("symbol").template get<std::string>()).value("frames", 1), GameData::yimianType);
}

}  // namespace
}  // namespace yimian_test
