/*
 * Plays the macaron's batter step with scripted finger moves and simulated time, from its opening
 * picture through the almond pour to the hand-over to the next step. Two tests host the step on
 * its own and look at single clips, while the last builds the whole dish task so that the step
 * change can be seen. Gestures come after a wait, because a bag answers only once it has slid in
 * and is enabled. The shared helpers pour and whisk until the step itself reports the action as
 * finished.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/CourseMoves.hpp"
#include "MaKaLongMoves.hpp"
#include "game/ui/makalong/MaKaLongTask1.hpp"
#include "game/ui/tasks/TaskMaKaLong.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace makalong_test {
namespace {

using game::MaKaLongTask1;

class BatterStepTest : public test_support::KitchenFixture {
protected:
    BatterStepTest() : KitchenFixture({game::Constant::FOOD_MA_KA_LONG}) {}

    // A child pours from the waiting tool over the bowl until the pour is
    // done, lets go and waits for the next tool.
    void pourOver(const game::BatterCourse& s, game::ZonePour& pour) {
        pourFrom(pour, course_moves::toolHome(s), course_moves::overBowl(s));
    }
    // Circles the whisk around the bowl's centre until `done`.
    template <class Done>
    void whiskInCircles(const game::BatterCourse& s, Done done, double radius = 160, int maxTurns = 10) {
        whiskRound(course_moves::bowl(s), done, radius, maxTurns);
    }

    // Hosts and starts the step, then lets 1100 ms pass. That equals the 400 + 100 + 600 ms after
    // which the first test finds the almond pour enabled, so callers can grab the bag at once.
    std::shared_ptr<MaKaLongTask1> started() {
        auto s = hostStep<MaKaLongTask1>("MaKaLongStep1");
        s->start();
        run(1100);
        return s;
    }
};

TEST_F(BatterStepTest, OnlyTheAlmondBagShowsAndItIsEnabledAfterItsHalfSecondWaitAndSlide) {
    auto s = hostStep<MaKaLongTask1>("MaKaLongStep1");
    EXPECT_TRUE(s->xingRen->visible());
    // The bag is shown from the beginning but stands ALMOND_START_DX away from its place in
    // posObj; the last check of this test finds it slid home.
    EXPECT_DOUBLE_EQ(s->xingRen->x(), s->posObj["xingRen"].x + MaKaLongTask1::ALMOND_START_DX);
    for (const engine::DisplayObject* o :
         std::initializer_list<const engine::DisplayObject*>{s->xingRenFenAni.get(), s->sugar.get(), s->tangFenAni.get(),
                                                             s->egg.get(), s->eggAni.get(), s->daDanQi.get(),
                                                             s->musicSymbol.get(), s->danYe.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    // The poured layers start with one scale at zero, so they take up no room in the bowl however
    // visible they are. The next test watches xingRenFen grow from here.
    EXPECT_DOUBLE_EQ(s->xingRenFen->scaleX(), 0);
    EXPECT_DOUBLE_EQ(s->tangFen->scaleY(), 0);
    EXPECT_DOUBLE_EQ(s->completeView->alpha(), 0);
    EXPECT_EQ(s->eggAni->currentFrame(), 1);
    EXPECT_TRUE(logs().empty());

    s->start();
    EXPECT_EQ(logs(), std::vector<std::string>{"马卡龙step1开始"});
    // 400 ms falls inside the half-second wait, so the following press meets a bag that isn't
    // enabled yet. The finger is lifted again before the bag arrives, which keeps this press out
    // of the later checks.
    run(400);
    // Before the bag is there a press answers nothing.
    dragHold({s->xingRen->x(), s->xingRen->y()}, course_moves::overBowl(*s));
    run(100);
    EXPECT_FALSE(s->xingRenFenAni->visible());
    releaseAt(course_moves::overBowl(*s));
    run(600);
    EXPECT_TRUE(s->almondPour->isEnabled());
    EXPECT_DOUBLE_EQ(s->xingRen->x(), s->posObj["xingRen"].x);
}

TEST_F(BatterStepTest, TheAlmondBagRestsTiltedPoursUprightAndFliesHomeTiltedOnAnEarlyLetGo) {
    auto s = started();
    // The finger takes the bag and holds it away from the bowl, so the pouring clip appears while
    // still at its resting tilt.
    dragHold(course_moves::toolHome(*s), {1700, 900});
    EXPECT_TRUE(s->xingRenFenAni->visible());
    EXPECT_FALSE(s->xingRen->visible()) << "the bag hides while its pouring clip is held";
    EXPECT_DOUBLE_EQ(s->xingRenFenAni->rotation(), MaKaLongTask1::ALMOND_REST);
    moveTo(course_moves::overBowl(*s), 1, 1);
    // Turning upright is given 300 ms, and the flour another 500 ms to begin to show.
    run(300);
    EXPECT_EQ(s->almondPour->objStatus(), game::ZonePour::POURING);
    EXPECT_NEAR(s->xingRenFenAni->rotation(), 0, 1e-9);
    run(500);
    EXPECT_GT(s->xingRenFen->scaleX(), 0);
    EXPECT_TRUE(soundsStarted().empty()) << "the pours are silent";
    // Leaving the bowl comes first and the release second, so the tilt back is seen in the hand
    // and not as part of the flight home.
    moveTo({1700, 900}, 1, 1);
    run(300);
    EXPECT_NEAR(s->xingRenFenAni->rotation(), MaKaLongTask1::ALMOND_REST, 1e-9);
    releaseAt({1700, 900});
    run(600);
    EXPECT_FALSE(s->xingRenFenAni->visible());
    EXPECT_TRUE(s->xingRen->visible());
    EXPECT_NEAR(s->xingRen->x(), s->posObj["xingRen"].x, 1e-9);
    // A pour broken off early doesn't advance the step: the almond flour is still the thing to do.
    EXPECT_EQ(s->step, MaKaLongTask1::STEP_XING_REN_FEN);
}

// The dish task: frame 1 with step 1 waiting on the shared data, step 1
// started by start(), frame 2 once step 1 is over.
TEST_F(BatterStepTest, TheDishTaskGivesStepOneTheSharedDataAndMovesToFrameTwoWhenItEnds) {
    auto task = makeDishTask<game::TaskMaKaLong>();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->currentFrame(), 1);
    EXPECT_EQ(task->step, 1);
    auto s = std::dynamic_pointer_cast<MaKaLongTask1>(task->curSubTask);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->extraData, task->savedData);
    EXPECT_TRUE(logs().empty()) << "step 1 waits for start()";
    task->start();
    EXPECT_EQ(logs(), std::vector<std::string>{"马卡龙step1开始"});
    run(1100);
    pourOver(*s, *s->almondPour);
    pourOver(*s, *s->sugarPour);
    // The egg is tapped at the spot where the bags waited. How long cracking takes isn't assumed;
    // the test waits for the step value instead, then gives the whisk 1100 ms to get ready.
    h.tap(course_moves::toolHome(*s), 1);
    ASSERT_TRUE(h.runUntil([&] { return s->step == MaKaLongTask1::STEP_JIAO_BAN; }, 100));
    run(1100);
    whiskInCircles(*s, [&] { return s->whisk->isComplete(); });
    // A complete whisk isn't yet the end of the step, so the wait is on the task's own counter.
    // The local pointer keeps the finished step alive for the isDestroyed() check below.
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 400));
    EXPECT_EQ(task->currentFrame(), 2);
    EXPECT_TRUE(s->isDestroyed());
}

}  // namespace
}  // namespace makalong_test
