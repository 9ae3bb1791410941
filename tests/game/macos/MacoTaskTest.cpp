/*
 * Plays the wrap as one dish task, from the factory's table through all four steps to the hall's
 * plate. Each step is fetched from the task only once the task has moved on to it, and most waits
 * are for a state rather than a fixed time, since the frying, chopping and filling decide when the
 * next gesture is accepted. The choices end up in the static GameData, whose sauce number then
 * picks the frame on the plate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/PlatedSauceMoves.hpp"
#include "game/DishFactory.hpp"
#include "game/ui/macos/MacoTask1.hpp"
#include "game/ui/macos/MacoTask2.hpp"
#include "game/ui/macos/MacoTask3.hpp"
#include "game/ui/macos/MacoTask4.hpp"
#include "game/ui/tasks/TaskMaco.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace maco_test {
namespace {

using game::GameData;

class MacoTaskTest : public test_support::KitchenFixture {
protected:
    MacoTaskTest() : KitchenFixture({game::Constant::FOOD_MACO}) {}

    std::shared_ptr<game::TaskMaco> makeMaco() { return makeDishTask<game::TaskMaco>(); }
    // A press at `from`, a drag to `to` and the release there.
    void dragTo(engine::Point from, engine::Point to) {
        dragHold(from, to, 6);
        releaseAt(to);
        h.frames(1);
    }
    // Where the clip `name` of the step rests, on the stage.
    static engine::Point home(const game::SubTaskBase& s, const char* name) {
        // Uses the stored rest position, not the clip's current one, so the point holds while the
        // clip is away or moving.
        const auto& p = s.posObj.at(name);
        return s.view->localToGlobal({p.x, p.y});
    }
};

TEST_F(MacoTaskTest, TheDishTableBuildsTheWrapForFoodIdTenWithStepOneWaiting) {
    EXPECT_EQ(game::DishFactory::taskClassName(10), "TaskMaco");
    EXPECT_TRUE(game::DishFactory::has(10));
    auto task = makeMaco();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->currentFrame(), 1);
    auto s1 = current<game::MacoTask1>(*task);
    ASSERT_TRUE(s1);
    // The first step has no earlier one to take data from; step 2 is given the task's savedData.
    EXPECT_EQ(s1->extraData, nullptr);
    // Longer than the 1100 that is enough for the log after start(), so an empty log here is not
    // just a matter of waiting too little.
    run(2000);
    EXPECT_TRUE(logs().empty()) << "nothing before start()";
    task->start();
    run(1100);
    EXPECT_EQ(logs(), std::vector<std::string>{"墨西哥卷step1"});
}

// A child makes the whole wrap: the stove, the oil, two tortillas fried with
// the tongs; beef, tomato, lettuce and cheese chopped; the four bowls
// emptied over the tortillas; a chili sauce, then mustard, and Done. The
// game state holds the mustard sauce with only the mustard flag, which the
// hall's plate shows, and the task completes once.
TEST_F(MacoTaskTest, FromTheStoveToTheSaucedWrapsOnTheHallsPlate) {
    // Static state that outlives a test: cleared so that the mustard flag at the end must come
    // from this run.
    GameData::hasLaJiao = GameData::hasJieMe = false;
    auto task = makeMaco();
    ASSERT_TRUE(task);
    int completions = 0;
    task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { ++completions; });
    task->start();
    run(1100);

    // Step 1.
    auto s1 = current<game::MacoTask1>(*task);
    ASSERT_TRUE(s1);
    const engine::Point tray = home(*s1, "tools"), pan = home(*s1, "bing");
    tap(stagePos(*s1->switcher));
    run(600);
    // The finger stays down, since the oil pours while the tool is held; it lets go only once the
    // step has moved on to heating.
    dragHold(tray, {1200, 400});
    ASSERT_TRUE(h.runUntil([&] { return s1->step == game::MacoTask1::STEP_HEAT; }, 200));
    releaseAt({1200, 400});
    ASSERT_TRUE(h.runUntil([&] { return s1->step == game::MacoTask1::STEP_BING1; }, 100));
    run(600);
    for (int tortilla = 0; tortilla < 2; ++tortilla) {
        dragTo(tray, {1000, 700});
        run(400);
        // A second finger works the tongs. It stays on the pan until the frying is over, and only
        // then lets go.
        pressAt({200, 1000}, 2);
        moveTo(pan, 2);
        ASSERT_TRUE(h.runUntil([&] { return !s1->fry->isFrying(); }, 200)) << tortilla;
        releaseAt(pan, 2);
        run(600);
    }
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 100));
    EXPECT_EQ(task->currentFrame(), 2);

    // Step 2.
    auto s2 = current<game::MacoTask2>(*task);
    ASSERT_TRUE(s2);
    EXPECT_EQ(s2->extraData, task->savedData);
    for (int ingredient = 0; ingredient < 4; ++ingredient) {
        ASSERT_TRUE(h.runUntil([&] { return s2->chop->state() == game::CutterChop::State::Ready; }, 200));
        // At most seven swipes for each ingredient, at different heights so that they don't repeat
        // one line. The loop stops as soon as the chopper leaves Ready, because the ingredient is
        // then done and a further swipe would come too early.
        for (double y : {500.0, 450.0, 550.0, 420.0, 580.0, 475.0, 525.0}) {
            if (s2->chop->state() != game::CutterChop::State::Ready) break;
            swipe({560, y}, {1320, y});
        }
    }
    ASSERT_TRUE(h.runUntil([&] { return task->step == 3; }, 200));

    // Step 3.
    auto s3 = current<game::MacoTask3>(*task);
    ASSERT_TRUE(s3);
    for (int bowl = 0; bowl < 4; ++bowl) {
        // The drop can still be null when the step begins, so it is tested before its state is
        // read.
        ASSERT_TRUE(h.runUntil([&] { return s3->drop && s3->drop->state() == game::ReleaseDrop::State::Enabled; }, 100));
        dragTo({s3->tools->x(), s3->tools->y() + 200}, {900, 500});
    }
    ASSERT_TRUE(h.runUntil([&] { return task->step == 4; }, 200));

    // Step 4: chili first, then mustard.
    auto s4 = current<game::MacoTask4>(*task);
    ASSERT_TRUE(s4);
    run(1600);
    const engine::Point plate = stagePos(*s4->diskView);
    // The order matters: chili sets its flag first, and mustard must clear it again, leaving type
    // 3 with only the mustard flag.
    for (int n : {2, 3}) {
        plated_sauce_test::pourOver(h, plated_sauce_test::bottle(*s4, n), plate, 10);
        run(600);
    }
    tap(stagePos(*s4->btnDone));
    ASSERT_TRUE(h.runUntil([&] { return completions > 0; }, 600));
    // Runs on after the first completion, so that a second one would be counted.
    run(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(GameData::macoType, 3);
    EXPECT_TRUE(GameData::hasJieMe);
    EXPECT_FALSE(GameData::hasLaJiao);
    EXPECT_EQ(countStarted(game::TaskBase::TASK_COMPLETE_SOUND), 1);
    EXPECT_FALSE(h.traced("[sound] unknown sound id")) << "every sound the wrap asks for is in the manifest";
    EXPECT_GE(countStarted("sd_shicai_1_en"), 1);
    EXPECT_GE(countStarted("sd_shicai_18_en"), 2);
    EXPECT_GE(countStarted("fx_cut_xi_hong_shi"), 1);
    EXPECT_GE(countStarted("fx_jia_jiang"), 2);
    // Compared as a whole, so order and number count too. Step 3 adds no line: step 4's start
    // follows directly on step 2's end.
    const std::vector<std::string> expected = {"墨西哥卷step1", "墨西哥卷step2开始", "墨西哥卷Step2结束",
                                               "墨西哥卷Step4开始", "墨西哥卷step4结束"};
    EXPECT_EQ(logs(), expected);

    // The hall's plate for food 10 has a sauce frame for that number.
    engine::Library front;
    for (const char* file : {"core.json", "customers.json", "book.json", "mainapp.json", "dormant.json", "hall.json"})
        for (auto& e : front.loadFile(engine::testing::Harness::sourceAssets() / "library" / file)) ADD_FAILURE() << e;
    auto dish = front.createClip("Plate_Dish_10");
    ASSERT_TRUE(dish);
    auto sauce = dish->getChild<engine::MovieClip>("jiang");
    ASSERT_TRUE(sauce);
    // The type serves directly as the frame number: 3 after the mustard, and reading 3 back shows
    // that the clip went there.
    sauce->gotoAndStop(GameData::macoType);
    EXPECT_EQ(sauce->currentFrame(), GameData::macoType);
}

}  // namespace
}  // namespace maco_test
