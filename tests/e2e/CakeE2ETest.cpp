// A child cooks the cake from the recipe book to the plate: the ingredients
// found, the flour and sugar dragged over the bowl, the egg tapped, the whisk
// circled, the batter poured into the tin, the tin baked, a cream painted and
// a decoration put on, Done; then the hall serves the cake and the customer
// reacts to the cream.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../game/cake/CakePlayer.hpp"
#include "../game/flow/FlowFixture.hpp"
#include "engine/display/Bitmap.hpp"
#include "game/ui/Hall.hpp"
#include "game/ui/tasks/TaskCake.hpp"
#include "game/vo/GameData.hpp"

namespace {

using flow_test::GameRun;

struct CreamCase {
    const char* name;
    int knife;
    bool chili, mustard;
    const char* reaction;  // a prefix of the customer's reaction sound
};

// The dish task's running step as its class.
template <class T>
std::shared_ptr<T> stepOf(const game::TaskCake& task) {
    return std::dynamic_pointer_cast<T>(task.curSubTask);
}

class CakeE2E : public ::testing::TestWithParam<CreamCase> {};

TEST_P(CakeE2E, FromTheRecipeToThePlateAndTheCustomersReaction) {
    const CreamCase& c = GetParam();
    GameRun::Setup setup;
    setup.testDishFood = 0;  // the real cake
    GameRun g(setup);
    ASSERT_TRUE(g.toBook());
    ASSERT_TRUE(g.pickRightPage());  // "JumpRecipe" with the cake
    EXPECT_EQ(game::GameData::foodIdx, 1);
    ASSERT_TRUE(g.findIngredients());
    ASSERT_TRUE(g.until([&] { return g.game()->curTask() && !g.game()->inTransition(); }, 20));
    auto task = std::dynamic_pointer_cast<game::TaskCake>(g.game()->curTask());
    ASSERT_TRUE(task) << "the game loop builds the cake's own dish task";

    cake_test::CakePlayer player{g.h, {}};
    ASSERT_TRUE(stepOf<game::CakeTask1>(*task));
    ASSERT_TRUE(player.batter(*stepOf<game::CakeTask1>(*task)));
    ASSERT_TRUE(g.until([&] { return task->step == 2; }, 5));
    ASSERT_TRUE(player.batterIntoTin(*stepOf<game::CakeTask2>(*task)));
    ASSERT_TRUE(g.until([&] { return task->step == 3; }, 5));
    ASSERT_TRUE(player.bake(*stepOf<game::CakeTask3>(*task)));
    ASSERT_TRUE(g.until([&] { return task->step == 4; }, 5));

    auto last = stepOf<game::CakeTask4>(*task);
    ASSERT_TRUE(last);
    ASSERT_TRUE(g.until([&] { return player.listReady(*last) && last->step == game::CakeTask4::STEP_PAINT; }, 6));
    ASSERT_TRUE(player.scrollToItem(*last, c.knife));
    ASSERT_TRUE(player.paintWithKnife(*last, c.knife));
    ASSERT_TRUE(last->cake->paintCream);
    EXPECT_EQ(last->creamType, c.knife);
    EXPECT_GE(last->cake->paintCream->paintCtrller->percent(), 0.95);
    ASSERT_TRUE(g.until([&] { return last->btnDone->visible(); }, 2));
    player.tapDone(*last);
    // The decorations come in and unroll.
    ASSERT_TRUE(g.until([&] { return !last->objs->showsKnives() && player.listReady(*last); }, 8));
    player.dropDeco(*last, 1, last->cake->localToGlobal({60, 40}));
    ASSERT_EQ(last->cake->decos->numChildren(), 1);
    g.h.advanceMs(500);
    player.tapDone(*last);
    EXPECT_EQ(game::GameData::hasLaJiao, c.chili);
    EXPECT_EQ(game::GameData::hasJieMe, c.mustard);
    auto picture = game::GameData::cake;
    ASSERT_TRUE(picture);

    // The dish ends; the hall serves the cake and the customer eats and reacts.
    ASSERT_TRUE(g.until([&] { return task->isComplete(); }, 20));
    auto hall = g.hall();
    ASSERT_TRUE(g.until([&] { return !g.game()->inTransition() && hall->isEating(); }, 10));
    auto holder = g.h.find<engine::DisplayObjectContainer>("root/container/game/view/hall/disk/content/cake");
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->numChildren(), 1);
    auto shown = std::dynamic_pointer_cast<engine::Bitmap>(holder->getChildAt(0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->bitmapData, picture) << "the plate shows the finished cake";
    ASSERT_TRUE(g.until([&] { return !hall->isEating(); }, 30));
    ASSERT_TRUE(g.until([&] {
        const auto s = g.started();
        return std::any_of(s.begin(), s.end(), [&](const std::string& id) { return id.rfind(c.reaction, 0) == 0; });
    }, 10));

    // Each step's analytics labels, exactly and in order.
    std::vector<std::string> labels;
    for (const auto& line : g.h.traceLines())
        if (line.rfind("[LOG]蛋糕", 0) == 0) labels.push_back(line.substr(5));
    EXPECT_EQ(labels, (std::vector<std::string>{"蛋糕step1开始", "蛋糕step1结束", "蛋糕step2开始", "蛋糕step2结束",
                                                "蛋糕step3开始", "蛋糕step3结束", "蛋糕step4开始", "蛋糕添加装饰",
                                                "蛋糕4结束"}));
    const auto heard = g.started();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "sd_countdown"), 5);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "FX_EGG"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "FX_COMPLETE"), 4);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "fx_task_complete"), 1);
}

INSTANTIATE_TEST_SUITE_P(Creams, CakeE2E,
                         ::testing::Values(CreamCase{"Strawberry", 2, false, false, "fx_happy"},
                                           CreamCase{"Mustard", 8, false, true, "fx_jiemo"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
