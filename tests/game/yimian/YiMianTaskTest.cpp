#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/PlatedSauceMoves.hpp"
#include "game/DishFactory.hpp"
#include "game/ui/yimian/YiMianTask1.hpp"
#include "game/ui/yimian/YiMianTask2.hpp"
#include "game/ui/yimian/YiMianTask3.hpp"
#include "game/ui/yimian/YiMianTask4.hpp"
#include "game/ui/tasks/TaskYiMian.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace yimian_test {
namespace {

using game::GameData;

class YiMianTaskTest : public test_support::KitchenFixture {
protected:
    YiMianTaskTest() : KitchenFixture({game::Constant::FOOD_YI_MIAN}) {}

    // Where the clip `name` of the step rests, on the stage.
    static engine::Point home(const game::SubTaskBase& s, const char* name) {
        const auto& p = s.posObj.at(name);
        return s.view->localToGlobal({p.x, p.y});
    }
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
    auto task = makeDishTask<game::TaskYiMian>();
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
    // The jug by its handle (100 px right of its place, 40 px below), the
    // salt 100 px below its place, the pasta and the strainer at theirs.
    const engine::Point jug = home(*s2, "t_water"), salt = home(*s2, "t_salt");
    tap(stagePos(*s2->switcher));
    run(600);
    dragHold({jug.x + 100, jug.y + 40}, {1100, 340}, 4);
    ASSERT_TRUE(h.runUntil([&] { return s2->waterPour->isComplete(); }, 300));
    releaseAt({1100, 340});
    run(1200);
    dragHold({salt.x, salt.y + 100}, {1100, 400}, 4);
    ASSERT_TRUE(h.runUntil([&] { return s2->saltPour->isComplete(); }, 300));
    releaseAt({1100, 400});
    ASSERT_TRUE(h.runUntil([&] { return s2->noodle->state() == game::ReleaseDrop::State::Enabled; }, 300));
    tap(home(*s2, "t_needle"));
    ASSERT_TRUE(h.runUntil([&] { return s2->strainer->state() == game::ReleaseDrop::State::Enabled; }, 300));
    tap(home(*s2, "t_loushao"));

    auto s3 = reach<game::YiMianTask3>(*task, 3);
    ASSERT_TRUE(s3);
    run(600);
    // The tray at its home, the butter lump in the pan, the content's pivot.
    const engine::Point tray = home(*s3, "tools");
    const engine::Point lump = stagePos(*s3->butter), pivot = stagePos(*s3->contentView);
    tap(tray);
    ASSERT_TRUE(h.runUntil([&] { return s3->melt->isMelting(); }, 100));
    pressAt(lump);
    rubAround(lump, 80);
    releaseAt({lump.x, lump.y + 20});
    for (int load = 0; load < 4; ++load) {
        ASSERT_TRUE(h.runUntil([&] { return s3->tray->state() == game::ReleaseDrop::State::Enabled; }, 100));
        tap(tray);
    }
    ASSERT_TRUE(h.runUntil([&] { return s3->stir->isListening(); }, 100));
    pressAt({pivot.x + 150, pivot.y});
    for (int i = 1; i <= 60 && !s3->stir->isComplete(); ++i)
        moveTo({pivot.x + 150 * std::cos(i * M_PI / 12), pivot.y + 150 * std::sin(i * M_PI / 12)}, 1, 1);
    releaseAt(pivot);

    auto s4 = reach<game::YiMianTask4>(*task, 4);
    ASSERT_TRUE(s4);
    run(2600);
    // The meat sauce pan by its handle, 152 px right of its place.
    const engine::Point pan = home(*s4, "rouJiangAni");
    tap({pan.x + 152, pan.y});
    ASSERT_TRUE(h.runUntil([&] { return s4->sauce->toolsEnabled(); }, 100));
    const engine::Point onPlate = home(*s4, "diskView");
    const engine::Point bottles[] = {plated_sauce_test::bottle(*s4, 2), plated_sauce_test::bottle(*s4, 3)};
    for (const engine::Point bottle : bottles) {
        plated_sauce_test::pourOver(h, bottle, onPlate, 8);
        ASSERT_TRUE(h.runUntil([&] { return s4->sauce->toolsEnabled(); }, 60));
    }
    tap(stagePos(*s4->btnDone));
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
