// The game loop: which screens lie in the game's view, what reaches the dish
// task, and the road back to the hall, with the test dish and without a dish.
#include <gtest/gtest.h>

#include "FlowFixture.hpp"
#include "game/controller/Customer.hpp"
#include "game/vo/GameData.hpp"

namespace {

using flow_test::DishProbe;
using flow_test::GameRun;

// Serves the cooked dish and collects the money; the next customer then waits
// at the door.
bool serveAndCollect(GameRun& g) {
    auto hall = g.hall();
    auto money = hall->getChild<engine::MovieClip>("moneyView");
    if (!g.until([&] { return money->visible() && money->scaleX() > 0.9; }, 60)) return false;
    g.h.tap("root/container/game/view/hall/moneyView");
    return g.until([&] { return g.door()->currentFrame() == 2; }, 60);
}

// While the hall fades back in after a dish that did not happen: one trace
// line saying why, the customer waiting, the start music; then the book opens
// again and another choice goes on as the first did.
void expectHallBackWithTheCustomerWaiting(GameRun& g, int customer, const std::string& why) {
    std::size_t lines = 0;
    for (const auto& l : g.h.traceLines()) lines += l.find(why) != std::string::npos;
    EXPECT_EQ(lines, 1u) << why;
    EXPECT_EQ(g.hall()->customer()->customer()->currentLabel(), "wait");
    EXPECT_EQ(g.music(), "sd_bg_start");
    ASSERT_TRUE(g.until([&] { return !g.game()->inTransition() && g.bookOpen(); }, 30));
    EXPECT_EQ(g.gameScreens(), (std::vector<std::string>{"hall"}));
    EXPECT_EQ(game::GameData::customerIdx, customer);
    g.h.tap(std::string(GameRun::BOOK) + "/leftView");
    EXPECT_TRUE(g.until([&] { return g.xscInput(); }, 10));
}

TEST(GameLoop, TaskIsTickedFromItsCreationUntilTheNextRecipeDestroysIt) {
    GameRun::Setup s;
    GameRun g(s);
    g.registerTestDish(3);  // the salad page too
    ASSERT_TRUE(g.toIngredients());
    EXPECT_EQ(g.music(), "sd_bg_game");
    EXPECT_EQ(g.gameScreens(), (std::vector<std::string>{"xuanShiCai"}));
    auto xsc = g.game()->xuanShiCai();
    game::GameData::hasLaJiao = game::GameData::hasJieMe = true;  // left by an earlier dish
    ASSERT_TRUE(g.findIngredients());
    ASSERT_TRUE(g.until([&] { return g.game()->curTask() != nullptr; }, 10));
    EXPECT_FALSE(game::GameData::hasLaJiao);
    EXPECT_FALSE(game::GameData::hasJieMe);
    EXPECT_EQ(g.gameScreens(), (std::vector<std::string>{"xuanShiCai", "task"}));
    g.h.frames(12);  // half the fade: ticked, not started
    EXPECT_GT(DishProbe::ticks, 0);
    EXPECT_EQ(DishProbe::started, 0);
    ASSERT_TRUE(g.until([&] { return DishProbe::started == 1; }));
    EXPECT_EQ(g.gameScreens(), (std::vector<std::string>{"task"}));

    std::weak_ptr<game::TaskBase> served = g.game()->curTask();
    ASSERT_TRUE(g.cookTestDish());
    EXPECT_EQ(g.music(), "sd_bg_start");
    EXPECT_EQ(g.gameScreens(), (std::vector<std::string>{"task", "hall"}));
    ASSERT_TRUE(g.until([&] { return !g.game()->inTransition(); }));
    EXPECT_EQ(g.gameScreens(), (std::vector<std::string>{"hall"}));
    EXPECT_EQ(g.game()->curTask(), served.lock());  // served, not dropped
    const int after = DishProbe::ticksAfterEnd;
    g.h.frames(10);
    EXPECT_EQ(DishProbe::ticksAfterEnd, after + 10);  // its finished last step hears them
    ASSERT_TRUE(serveAndCollect(g));

    // The next customer orders the salad: the served dish goes first.
    g.h.tap("root/container/game/view/hall/door");
    ASSERT_TRUE(g.until([&] { return g.bookOpen(); }, 30));
    g.h.tap(std::string(GameRun::BOOK) + "/leftView");
    EXPECT_EQ(game::GameData::foodIdx, 3);
    EXPECT_TRUE(served.expired());
    EXPECT_FALSE(g.game()->curTask());
    ASSERT_TRUE(g.until([&] { return g.xscInput(); }, 10));
    EXPECT_EQ(g.game()->xuanShiCai(), xsc);  // one screen per game
    ASSERT_TRUE(g.findIngredients());
    ASSERT_TRUE(g.until([&] { return DishProbe::started == 3; }, 10));
}

TEST(GameLoop, DishWithoutTaskBringsTheHallBackWithTheCustomerWaiting) {
    GameRun::Setup s;
    s.testDishFood = 0;
    GameRun g(s);
    game::DishFactory::setMaker(1, nullptr);  // the cake page's dish has no task
    ASSERT_TRUE(g.toIngredients());
    const int customer = game::GameData::customerIdx;
    g.h.clearTrace();
    ASSERT_TRUE(g.findIngredients());
    ASSERT_TRUE(g.until([&] { return g.game()->inTransition(); }, 10));
    EXPECT_FALSE(g.game()->curTask());
    EXPECT_EQ(g.gameScreens(), (std::vector<std::string>{"xuanShiCai", "hall"}));
    expectHallBackWithTheCustomerWaiting(g, customer, "has no dish task");
}

// A dish like the test dish whose chain the test sets: a step class or a
// frame's view that is not there.
class BrokenDishTask : public game::TaskBase {
public:
    static inline Chain chain;
    BrokenDishTask() : TaskBase(chain) {}
};

struct BrokenCase {
    const char* name;
    game::TaskBase::Chain chain;
    int playable;  // steps that can be played before the missing one
    const char* trace;
};

class GameLoopBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(GameLoopBroken, AMissingStepEndsTheDishAndBringsTheHallBackWithTheCustomerWaiting) {
    const BrokenCase& c = GetParam();
    GameRun::Setup s;
    GameRun g(s);
    auto errors = g.h.library().load({{"brokendish.json", R"({"symbols": {"BrokenDishTask": {"frames": 2, "children": [
      {"name": "step1", "symbol": "TestDishStepView", "from": 1, "to": 1},
      {"name": "step2", "symbol": "TestDishStepView", "from": 2, "to": 2}]}}})", {}}});
    for (auto& e : errors) ADD_FAILURE() << e;
    BrokenDishTask::chain = c.chain;
    g.h.library().bindClass<BrokenDishTask>("BrokenDishTask");
    game::DishFactory::setMaker(1, [] { return engine::Library::main().create<game::TaskBase>("BrokenDishTask"); });

    ASSERT_TRUE(g.toIngredients());
    const int customer = game::GameData::customerIdx;
    g.h.clearTrace();
    ASSERT_TRUE(g.findIngredients());
    for (int n = 1; n <= c.playable; ++n) {
        ASSERT_TRUE(g.until([&] { return DishProbe::started == n; }, 30)) << n;
        g.h.tap("root/container/game/view/task/step" + std::to_string(n) + "/card");
    }
    ASSERT_TRUE(g.until([&] { return g.game()->inTransition() && !g.game()->curTask(); }, 60));
    expectHallBackWithTheCustomerWaiting(g, customer, c.trace);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameLoopBroken,
    ::testing::Values(BrokenCase{"FirstStepClass", {"test/NoSuchStep", 2, 0, true}, 0,
                                 "has no step class 'test/NoSuchStep1'"},
                      BrokenCase{"ThirdStepView", {"test/TestDishStep", 3, 0, true}, 2,
                                 "has no clip 'step3' on frame 3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
