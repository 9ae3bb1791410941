#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "BuDingMoves.hpp"
#include "game/DishFactory.hpp"
#include "game/ui/buding/BuDingStep1.hpp"
#include "game/ui/buding/BuDingStep3.hpp"
#include "game/ui/buding/BuDingStep5.hpp"
#include "game/ui/buding/BuDingStep6.hpp"
#include "game/vo/GameData.hpp"
#include "game/ui/tasks/TaskBuDing.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace buding_test {
namespace {

using game::GameData;

// Plays the whole pudding through its dish task as a child would: the
// caramel, into the tray, the custard, into the moulds, the oven and the
// chili topping from the far end of the list, then Done.
class PuddingPlay : public test_support::KitchenFixture {
protected:
    PuddingPlay() : KitchenFixture({game::Constant::FOOD_BU_DING}) {}

    std::shared_ptr<game::TaskBuDing> makeBuDingTask() { return makeDishTask<game::TaskBuDing>(); }
    // A press at `from`, a straight drag to `to` and the release there.
    void dragTo(engine::Point from, engine::Point to, int steps = 6, int id = 1) {
        dragHold(from, to, steps, id);
        releaseAt(to, id);
    }

    // Moves the pressed finger round `center` at `radius`, `deg` degrees a
    // move and a frame after every third move, from angle `from`, until
    // `done` holds (at most `maxMoves`). True when it held.
    bool circleUntil(engine::Point center, double radius, const std::function<bool()>& done, double from = 0,
                     double deg = 10, int maxMoves = 2000, int id = 1) {
        double a = from;
        for (int i = 0; i < maxMoves; ++i) {
            if (done()) return true;
            a += deg;
            const double r = a * std::numbers::pi / 180;
            moveTo({center.x + radius * std::cos(r), center.y + radius * std::sin(r)}, id, i % 3 == 2 ? 1 : 0);
        }
        return done();
    }

    void play(game::TaskBuDing& task) {
        task.start();
        h.frames(1);

        // 1. The caramel.
        auto s1 = std::dynamic_pointer_cast<game::BuDingStep1>(task.curSubTask);
        ASSERT_TRUE(s1);
        EXPECT_FALSE(s1->extraData) << "step 1 is built without the shared record";
        tap(knobAt(*s1));
        run(600);
        for (auto [pour, grab, at] : {std::tuple{s1->waterPour.get(), jugGrab(*s1), engine::Point{1180, 350}},
                                      std::tuple{s1->sugarPour.get(), homeOf(*s1, "t_sugar"), engine::Point{1100, 500}}}) {
            ASSERT_TRUE(pour->isEnabled());
            dragHold(grab, at);
            run(1500);
            ASSERT_TRUE(h.runUntil([&] { return pour->isComplete(); }, 200));
            releaseAt(at);
            run(600);
        }
        run(2000);
        const engine::Point pot = potAt(*s1);
        pressAt(pot);
        h.frames(1);
        ASSERT_TRUE(circleUntil(pot, 150, [&] { return s1->tangShui->alpha() > 0.5; }));
        ASSERT_TRUE(circleUntil(pot, 150, [&] { return s1->stir->isComplete(); }));
        releaseAt(pot);
        run(1100);
        tap(knobAt(*s1));
        ASSERT_TRUE(h.runUntil([&] { return task.step == 2; }, 200));
        EXPECT_EQ(task.currentFrame(), 2);
        EXPECT_EQ(task.curSubTask->extraData, task.savedData);

        // 2. Into the tray: a tap on the pot's body, right of its origin.
        run(1600);
        const engine::Point caramelPot = homeOf(*task.curSubTask, "bowlView");
        tap({caramelPot.x + 68, caramelPot.y});
        run(900);
        ASSERT_TRUE(h.runUntil([&] { return task.step == 3; }, 200));

        // 3. The custard.
        auto s3 = std::dynamic_pointer_cast<game::BuDingStep3>(task.curSubTask);
        ASSERT_TRUE(s3);
        run(600);
        for (engine::Point egg : {eggAt(*s3, 1), eggAt(*s3, 2), eggAt(*s3, 3)}) {
            const int due = s3->step;
            dragTo(egg, {1000, 500});
            ASSERT_TRUE(h.runUntil([&] { return s3->step != due; }, 100));
        }
        run(600);
        while (auto* pour = s3->currentPour()) {
            const bool sugar = s3->step == game::BuDingStep3::STEP_SUGAR;
            const engine::Point grab = sugar ? sugarGrab(*s3) : bottleGrab(*s3);
            const engine::Point at = sugar ? engine::Point{1100, 500} : engine::Point{1180, 400};
            dragHold(grab, at);
            if (s3->step == game::BuDingStep3::STEP_MILK) {
                run(1000);
            }
            ASSERT_TRUE(h.runUntil([&] { return pour->isComplete(); }, 200));
            releaseAt(at);
            run(600);
        }
        const engine::Point bowl = homeOf(*s3, "productView");
        pressAt({bowl.x, bowl.y + 160});
        h.frames(1);
        ASSERT_TRUE(circleUntil(bowl, 160, [&] { return s3->completeView->alpha() > 0.4; }, 90, 5));
        ASSERT_TRUE(circleUntil(bowl, 160, [&] { return s3->whisk->isComplete(); }, 90, 5));
        releaseAt(bowl);
        ASSERT_TRUE(h.runUntil([&] { return task.step == 4; }, 200));

        // 4. Into the moulds.
        run(1600);
        tap(homeOf(*task.curSubTask, "t_liao"));
        run(1000);
        ASSERT_TRUE(h.runUntil([&] { return task.step == 5; }, 200));

        // 5. The oven.
        auto s5 = std::dynamic_pointer_cast<game::BuDingStep5>(task.curSubTask);
        ASSERT_TRUE(s5);
        run(1600);
        const engine::Point tray = stagePos(*s5->objs);
        dragTo(tray, {tray.x, 700});
        run(600);
        tap(stagePos(*s5->switcher));
        run(2500);
        ASSERT_TRUE(h.runUntil([&] { return task.step == 6; }, 300));

        // 6. The chili, scrolled up from the end of the list, and Done.
        auto s6 = std::dynamic_pointer_cast<game::BuDingStep6>(task.curSubTask);
        ASSERT_TRUE(s6);
        run(2100);
        const double column = itemAt(*s6, 1).x;
        dragTo({column, 950}, {column, 950 - 1820.0}, 20);
        run(1500);
        tap({itemAt(*s6, 10).x, itemAt(*s6, 10).y - s6->objs->offset()});
        h.frames(1);
        ASSERT_EQ(s6->decos->currentFrame(), 10);
        run(350);
        tap(homeOf(*s6, "btnDone"));
    }
};

// The whole pudding: the task then celebrates and reports its completion
// once, with the chili topping and its flag for the hall.
TEST_F(PuddingPlay, ThePuddingRunsFromTheStoveToTheToppingAndCompletesOnce) {
    auto task = makeBuDingTask();
    ASSERT_TRUE(task);
    int completions = 0;
    task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { ++completions; });
    GameData::hasJieMe = true;  // as a previous dish may have left it
    play(*task);
    ASSERT_TRUE(h.runUntil([&] { return completions > 0; }, 600));
    run(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(GameData::budingType, 10);
    EXPECT_TRUE(GameData::hasLaJiao);
    EXPECT_FALSE(GameData::hasJieMe);
    EXPECT_EQ(countStarted(game::TaskBase::TASK_COMPLETE_SOUND), 1);
    EXPECT_EQ(logs(), (std::vector<std::string>{"布丁Step3结束", "焦糖step5开始", "焦糖step5结束", "焦糖布丁step6开始",
                                                "焦糖布丁step6结束"}));
}

TEST_F(PuddingPlay, TheDishTableMakesThePuddingForFoodEight) {
    ASSERT_TRUE(game::DishFactory::has(8));
    game::DishFactory::bindClasses(h.library());
    auto task = std::dynamic_pointer_cast<game::TaskBuDing>(game::DishFactory::create(8));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->currentFrame(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<game::BuDingStep1>(task->curSubTask));
    task->destroy();
}

TEST_F(PuddingPlay, ADishDestroyedInTheMiddleOfAStepRunsNothingOfItAgain) {
    auto task = makeBuDingTask();
    ASSERT_TRUE(task);
    int completions = 0;
    task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { ++completions; });
    task->start();
    h.frames(1);
    auto s1 = std::dynamic_pointer_cast<game::BuDingStep1>(task->curSubTask);
    ASSERT_TRUE(s1);
    tap(knobAt(*s1));
    run(600);
    dragHold(jugGrab(*s1), {1180, 350});
    run(1000);
    task->destroy();
    ASSERT_EQ(task->curSubTask, s1);
    const int poured = s1->waterPour->times();
    run(3000);
    releaseAt({1180, 350});
    EXPECT_EQ(s1->waterPour->times(), poured);
    EXPECT_EQ(task->step, 1);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace buding_test
