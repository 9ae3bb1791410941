#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/PlatedSauceMoves.hpp"
#include "tests/support/PanFryMoves.hpp"
#include "game/DishFactory.hpp"
#include "game/ui/xueyu/XueYuTask1.hpp"
#include "game/ui/xueyu/XueYuTask2.hpp"
#include "game/ui/xueyu/XueYuTask3.hpp"
#include "game/ui/tasks/TaskXueYu.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace xueyu_test {
namespace {

using game::GameData;
using pan_fry_test::kPool;

class XueYuTaskTest : public test_support::KitchenFixture {
protected:
    XueYuTaskTest() : KitchenFixture({game::Constant::FOOD_XUE_YU}) {}

    // The whole cod played as a child would, from start() to the sauce: salt,
    // pepper, the stove, the butter, the frying; then `picks` in order, each
    // poured over the plate, and Done. Returns the number of completions.
    int play(const std::vector<int>& picks) {
        auto task = DishTask();
        int completions = 0;
        task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { ++completions; });
        task->start();
        run(5700);

        auto s1 = std::dynamic_pointer_cast<game::XueYuTask1>(task->curSubTask);
        EXPECT_TRUE(s1);
        if (!s1) return 0;
        // The shakers' home (the salt's; the pepper comes to the same), and
        // above the fish.
        const auto& home = s1->posObj.at("salt");
        const engine::Point shakers = s1->view->localToGlobal({home.x, home.y});
        const auto& fish = s1->posObj.at("xueYu");
        const engine::Point overFish = s1->view->localToGlobal({fish.x, fish.y - 250});
        for (auto* pour : {s1->saltPour.get(), s1->pepperPour.get()}) {
            EXPECT_TRUE(pour->isEnabled());
            dragHold(shakers, overFish);
            EXPECT_TRUE(h.runUntil([&] { return pour->isComplete(); }, 200));
            releaseAt(overFish);
            run(1200);
        }
        EXPECT_TRUE(h.runUntil([&] { return task->step == 2; }, 200));
        EXPECT_EQ(task->currentFrame(), 2);
        auto s2 = std::dynamic_pointer_cast<game::XueYuTask2>(task->curSubTask);
        EXPECT_TRUE(s2);
        if (!s2) return 0;
        EXPECT_EQ(s2->extraData, task->savedData);

        run(1100);  // started by the task: the knob is live a second later
        tap(pan_fry_test::knob(*s2));
        run(600);
        dragHold(pan_fry_test::packHome(*s2), {700, 300});
        releaseAt({700, 300});
        run(1000);
        pressAt(kPool);
        h.frames(1);
        rubAround(kPool, 80);
        releaseAt({kPool.x, kPool.y + 20});
        run(3200);
        EXPECT_TRUE(s2->fry->isFrying());
        pressAt({1500, 900});
        EXPECT_TRUE(h.runUntil(
            [&] {
                if (s2->fry->isFrying()) moveTo({s2->food->x(), s2->food->y()}, 1, 0);
                return s2->fry->isDone();
            },
            600));
        releaseAt({1500, 900});
        EXPECT_TRUE(h.runUntil([&] { return task->step == 3; }, 200));
        auto s3 = std::dynamic_pointer_cast<game::XueYuTask3>(task->curSubTask);
        EXPECT_TRUE(s3);
        if (!s3) return 0;
        EXPECT_EQ(s3->extraData, task->savedData);

        run(1600);
        const engine::Point plate = stagePos(*s3->diskView);
        for (int n : picks) {
            plated_sauce_test::pourOver(h, plated_sauce_test::bottle(*s3, n), plate, 5);
            run(600);
        }
        tap(stagePos(*s3->btnDone));
        EXPECT_TRUE(h.runUntil([&] { return completions > 0; }, 600));
        run(1000);
        // The finished dish keeps its last step and still ticks it: nothing happens.
        EXPECT_EQ(task->curSubTask, s3);
        EXPECT_TRUE(s3->isDestroyed());
        return completions;
    }
    std::shared_ptr<game::TaskBase> DishTask() {
        auto task = game::DishFactory::create(9);
        EXPECT_TRUE(std::dynamic_pointer_cast<game::TaskXueYu>(task)) << "the dish table makes the cod for food id 9";
        scene->addChild(task);
        host->task = task;
        return task;
    }
};

struct Served {
    std::vector<int> picks;
    int sauce;
    bool chili, mustard;
};

class XueYuServed : public XueYuTaskTest, public ::testing::WithParamInterface<Served> {};

// The result the hall reads: the plate's sauce frame and the two flags,
// from the last pick.
TEST_P(XueYuServed, TheCodRunsFromTheBoardToTheSauceAndCompletesOnce) {
    const Served& c = GetParam();
    // As the game loop does before it builds a dish task.
    GameData::hasLaJiao = false;
    GameData::hasJieMe = false;
    EXPECT_EQ(play(c.picks), 1);
    EXPECT_EQ(GameData::xueYuType, c.sauce);
    EXPECT_EQ(GameData::hasLaJiao, c.chili);
    EXPECT_EQ(GameData::hasJieMe, c.mustard);
    EXPECT_EQ(countStarted(game::TaskBase::TASK_COMPLETE_SOUND), 1);
    const auto sent = logs();
    for (const char* label : {"香煎鳕鱼step1", "香煎鳕鱼step1结束", "香煎鳕鱼step2", "香煎鳕鱼step2结束",
                              "香煎鳕鱼step3开始", "香煎鳕鱼step3结束"})
        EXPECT_EQ(std::count(sent.begin(), sent.end(), label), 1) << label;
}

INSTANTIATE_TEST_SUITE_P(Sauces, XueYuServed,
                         ::testing::Values(Served{{1}, 1, false, false}, Served{{3, 2}, 2, true, false},
                                           Served{{2, 3}, 3, false, true}),
                         [](const auto& info) { return "sauce" + std::to_string(info.param.sauce); });

// The hall shows the served cod as frame xueYuType of its plate's sauce clip
// (`jiang` of the hall's Plate_Dish_9): it has a frame for each of the three
// sauces the step writes, in the step's order.
TEST_F(XueYuTaskTest, TheHallsPlateHasAFrameForEverySauceTheStepWrites) {
    std::ifstream in(engine::testing::Harness::sourceAssets() / "library" / "hall.json");
    const auto hall = nlohmann::json::parse(in)["symbols"];
    std::string sauceClip;
    for (const auto& c : hall["Plate_Dish_9"]["children"])
        if (c.value("name", "") == "jiang") sauceClip = c.value("symbol", "");
    ASSERT_FALSE(sauceClip.empty());
    EXPECT_EQ(hall[sauceClip]["frames"], 3);

    auto step = h.library().createClip("XueYuStep3");
    auto layer = step->getChild<engine::MovieClip>("diskView")->getChild<engine::MovieClip>("jiang");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->totalFrames(), 4) << "the three sauces and an empty frame";
}

}  // namespace
}  // namespace xueyu_test
