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
    // The spaghetti's clips hold the boiling bubbles (WaterPaoPao) of the pot.
    PuddingPlay() : KitchenFixture({game::Constant::FOOD_BU_DING, game::Constant::FOOD_YI_MIAN}) {}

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
        tap({1340, 961});
        run(600);
        for (auto [pour, grab, at] : {std::tuple{s1->waterPour.get(), engine::Point{1680, 420}, engine::Point{1180, 350}},
                                      std::tuple{s1->sugarPour.get(), engine::Point{1686, 906}, engine::Point{1100, 500}}}) {
            ASSERT_TRUE(pour->isEnabled());
            dragHold(grab, at);
            run(1500);
            ASSERT_TRUE(h.runUntil([&] { return pour->isComplete(); }, 200));
            releaseAt(at);
            run(600);
        }
        run(2000);
        pressAt({963, 600});
        h.frames(1);
        ASSERT_TRUE(circleUntil({963, 600}, 150, [&] { return s1->tangShui->alpha() > 0.5; }));
        ASSERT_TRUE(circleUntil({963, 600}, 150, [&] { return s1->stir->isComplete(); }));
        releaseAt({963, 600});
        run(1100);
        tap({1340, 961});
        ASSERT_TRUE(h.runUntil([&] { return task.step == 2; }, 200));
        EXPECT_EQ(task.currentFrame(), 2);
        EXPECT_EQ(task.curSubTask->extraData, task.savedData);

        // 2. Into the tray.
        run(1600);
        tap({1638, 791});
        run(900);
        ASSERT_TRUE(h.runUntil([&] { return task.step == 3; }, 200));

        // 3. The custard.
        auto s3 = std::dynamic_pointer_cast<game::BuDingStep3>(task.curSubTask);
        ASSERT_TRUE(s3);
        run(600);
        for (engine::Point egg : {engine::Point{1560, 880}, engine::Point{1680, 880}, engine::Point{1800, 880}}) {
            const int due = s3->step;
            dragTo(egg, {1000, 500});
            ASSERT_TRUE(h.runUntil([&] { return s3->step != due; }, 100));
        }
        run(600);
        while (auto* pour = s3->currentPour()) {
            const bool sugar = s3->step == game::BuDingStep3::STEP_SUGAR;
            const engine::Point grab = sugar ? engine::Point{1660, 760} : engine::Point{1740, 600};
            const engine::Point at = sugar ? engine::Point{1100, 500} : engine::Point{1180, 400};
            dragHold(grab, at);
            if (s3->step == game::BuDingStep3::STEP_MILK) {
                run(1000);
            }
            ASSERT_TRUE(h.runUntil([&] { return pour->isComplete(); }, 200));
            releaseAt(at);
            run(600);
        }
        pressAt({960, 800});
        h.frames(1);
        ASSERT_TRUE(circleUntil({960, 640}, 160, [&] { return s3->completeView->alpha() > 0.4; }, 90, 5));
        ASSERT_TRUE(circleUntil({960, 640}, 160, [&] { return s3->whisk->isComplete(); }, 90, 5));
        releaseAt({960, 640});
        ASSERT_TRUE(h.runUntil([&] { return task.step == 4; }, 200));

        // 4. Into the moulds.
        run(1600);
        tap({1650, 640});
        run(1000);
        ASSERT_TRUE(h.runUntil([&] { return task.step == 5; }, 200));

        // 5. The oven.
        run(1600);
        dragTo({876, 946}, {876, 700});
        run(600);
        tap({1493, 647});
        run(2500);
        ASSERT_TRUE(h.runUntil([&] { return task.step == 6; }, 300));

        // 6. The chili, scrolled up from the end of the list, and Done.
        auto s6 = std::dynamic_pointer_cast<game::BuDingStep6>(task.curSubTask);
        ASSERT_TRUE(s6);
        run(2100);
        dragTo({218, 950}, {218, 950 - 1820.0}, 20);
        run(1500);
        tap({218, 210 + 260 * 9 - s6->objs->offset()});
        h.frames(1);
        ASSERT_EQ(s6->decos->currentFrame(), 10);
        run(350);
        tap({1640, 880});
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
    tap({1340, 961});
    run(600);
    dragHold({1680, 420}, {1180, 350});
    run(1000);
    task->destroy();
    auto s1 = std::dynamic_pointer_cast<game::BuDingStep1>(task->curSubTask);
    ASSERT_TRUE(s1);
    const int poured = s1->waterPour->times();
    run(3000);
    releaseAt({1180, 350});
    EXPECT_EQ(s1->waterPour->times(), poured);
    EXPECT_EQ(task->step, 1);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace buding_test
