#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PizzaMoves.hpp"
#include "game/ui/pizza/PizzaTask1.hpp"
#include "game/ui/pizza/PizzaTask2.hpp"
#include "game/ui/tasks/TaskPizza.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace pizza_test {
namespace {

using test_support::dist;

using game::PizzaTask2;

class RollingStepTest : public test_support::KitchenFixture {
protected:
    RollingStepTest() : KitchenFixture({game::Constant::FOOD_PIZZA}) {}

    // A child pours from the waiting tool over the bowl until the pour is
    // done, lets go and waits for the next tool.
    void pourOver(const game::PizzaTask1& s, game::ZonePour& pour) { pourFrom(pour, toolHome(s), overBowl(s)); }
    // Circles the whisk around the bowl's centre until `done`.
    template <class Done>
    void whiskInCircles(const game::PizzaTask1& s, Done done, double radius = 160, int maxTurns = 10) {
        whiskRound(bowl(s), done, radius, maxTurns);
    }
    std::shared_ptr<PizzaTask2> rolling() {
        auto s = hostStep<PizzaTask2>("PizzaStep2");
        run(2100);
        EXPECT_TRUE(s->isListening());
        return s;
    }
};

TEST_F(RollingStepTest, PressesInTheFirstTwoSecondsDoNothing) {
    auto s = hostStep<PizzaTask2>("PizzaStep2");
    EXPECT_FALSE(s->tuan2->visible());
    const engine::Point pin{s->ganMianZhang->x(), s->ganMianZhang->y()};
    run(1500);
    dragHold({dough(*s).x - 100, dough(*s).y}, {dough(*s).x + 100, dough(*s).y}, 8);
    releaseAt({dough(*s).x + 100, dough(*s).y});
    EXPECT_EQ(s->count(), 0);
    EXPECT_DOUBLE_EQ(s->tuan->scaleX(), 1);
    EXPECT_NEAR(dist({s->ganMianZhang->x(), s->ganMianZhang->y()}, pin), 0, 1e-9);
    EXPECT_TRUE(logs().empty());
    run(600);
    EXPECT_EQ(logs(), std::vector<std::string>{"披萨step2开始"});
}

TEST_F(RollingStepTest, ThePinFollowsWithinItsRangeAndTurnsOnlyAfterMoreThanTwentyPixels) {
    auto s = rolling();
    // A press outside the range puts the pin at the press point.
    pressAt({100, 1000});
    h.frames(1);
    EXPECT_DOUBLE_EQ(s->ganMianZhang->x(), 100);
    EXPECT_DOUBLE_EQ(s->ganMianZhang->y(), 1000);
    // Moves are held within x 180..1700, y 180..900 and count only in the box
    // of the target size.
    moveTo({50, 1050}, 1, 1);
    EXPECT_DOUBLE_EQ(s->ganMianZhang->x(), 180);
    EXPECT_DOUBLE_EQ(s->ganMianZhang->y(), 900);
    EXPECT_EQ(s->count(), 0);
    const double turned = s->ganMianZhang->rotation();
    // From the press point to the clamped point is more than 20 px: turned.
    moveTo({190, 900}, 1, 1);
    EXPECT_DOUBLE_EQ(s->ganMianZhang->rotation(), turned) << "10 px: no turn";
    moveTo({215, 900}, 1, 1);
    EXPECT_NEAR(s->ganMianZhang->rotation(), 90, 1e-9) << "rightwards: across the way, 0 + 90";
    moveTo({215, 870}, 1, 1);
    EXPECT_NEAR(s->ganMianZhang->rotation(), 0, 1e-9) << "upwards: -90 + 90";
    EXPECT_EQ(s->count(), 0);
    releaseAt({215, 870});
    // After the release moves do nothing.
    moveTo(dough(*s), 1, 1);
    EXPECT_DOUBLE_EQ(s->ganMianZhang->x(), 215);
    EXPECT_EQ(s->count(), 0);
}

TEST_F(RollingStepTest, OtherFingersNeitherMoveThePinNorCount) {
    auto s = rolling();
    pressAt(dough(*s), 1);
    h.frames(1);
    moveTo({dough(*s).x + 60, dough(*s).y}, 2, 1);
    releaseAt({dough(*s).x + 60, dough(*s).y}, 2);
    EXPECT_EQ(s->count(), 0);
    EXPECT_DOUBLE_EQ(s->ganMianZhang->x(), dough(*s).x);
    moveTo({dough(*s).x + 60, dough(*s).y}, 1, 1);
    EXPECT_EQ(s->count(), 1);
}

TEST_F(RollingStepTest, TheTwoHundredthMoveInTheAreaEndsTheStepWithTheDoughAtTheTargetSize) {
    auto s = rolling();
    const double targetW = s->tuan2->width();
    const double targetH = s->tuan2->height();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    // Part of the rolling, a pause, then on: the count and the dough stay.
    rollOver(h, dough(*s), [&] { return s->count() >= 120; });
    EXPECT_EQ(s->count(), 120);
    const double halfway = s->tuan->scaleX();
    run(200);
    EXPECT_DOUBLE_EQ(s->tuan->scaleX(), halfway);
    h.press({dough(*s).x, dough(*s).y}, 1);
    h.frames(1);
    double endX = 0;
    for (int i = 0; i < 200 && s->isListening(); ++i) {
        endX = dough(*s).x + (i % 2 ? 40 : -40);
        h.move({endX, dough(*s).y}, 1);
        h.frames(1);
    }
    // Ended in the middle of the drag, on the 200th counted move.
    EXPECT_EQ(s->count(), PizzaTask2::MOVES);
    EXPECT_NEAR(s->tuan->width(), targetW, 1e-6);
    EXPECT_NEAR(s->tuan->height(), targetH, 1e-6);
    EXPECT_EQ(logs().back(), "披萨step2结束");
    h.move({dough(*s).x + 80, dough(*s).y}, 1);
    h.frames(1);
    EXPECT_EQ(s->count(), PizzaTask2::MOVES) << "no move counts after the end";
    run(600);
    EXPECT_NEAR(s->ganMianZhang->x(), endX + 1920, 1e-6) << "the pin slid out from where it was";
    h.release(dough(*s), 1);
    EXPECT_TRUE(h.runUntil([&] { return completed; }, 400));
}

// The dish task: step 1 on frame 1 without shared data, started by start();
// step 2 on frame 2 with the dish's data, begun by itself.
TEST_F(RollingStepTest, TheDishTaskBuildsStepTwoWithItsSharedDataWhenStepOneIsDone) {
    auto task = makeDishTask<game::TaskPizza>();
    ASSERT_TRUE(task);
    auto s1 = std::dynamic_pointer_cast<game::PizzaTask1>(task->curSubTask);
    ASSERT_TRUE(s1);
    EXPECT_EQ(task->currentFrame(), 1);
    EXPECT_FALSE(s1->extraData);
    task->start();
    run(1600);
    for (auto* p : {s1->flourPour.get(), s1->oilPour.get(), s1->sugarPour.get()}) pourOver(*s1, *p);
    run(1100);
    whiskInCircles(*s1, [&] { return s1->whisk->isComplete(); });
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 400));
    auto s2 = std::dynamic_pointer_cast<PizzaTask2>(task->curSubTask);
    ASSERT_TRUE(s2);
    EXPECT_TRUE(s1->isDestroyed());
    EXPECT_EQ(task->currentFrame(), 2);
    EXPECT_EQ(s2->extraData, task->savedData);
    run(2100);
    EXPECT_TRUE(s2->isListening()) << "step 2 begins by itself";
}

}  // namespace
}  // namespace pizza_test
