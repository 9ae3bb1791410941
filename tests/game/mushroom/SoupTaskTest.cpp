/*
 * Plays the mushroom soup dish through its task object, as a child would, and checks each
 * hand-over between steps. The task owns the current step in curSubTask: when a step ends, step
 * and currentFrame move on together and curSubTask points to the next one, so the tests cast it
 * again after each change. SoupPlayer performs the gestures, while waitFor and run let frames pass
 * between them. One test follows the dish to its completion, another destroys it halfway through
 * the pot step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MushroomMoves.hpp"
#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/mushroom/MushroomTask1.hpp"
#include "game/ui/mushroom/MushroomTask2.hpp"
#include "game/ui/mushroom/MushroomTask3.hpp"
#include "game/ui/tasks/TaskMushroomSoap.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace mushroom_test {
namespace {

class SoupTaskTest : public test_support::KitchenFixture {
protected:
    SoupTaskTest() : KitchenFixture({game::Constant::FOOD_MUSHROOM_SOAP}) {}
    // Bounded by frames, so a step that never arrives fails the calling assertion rather than
    // hanging the test.
    bool waitFor(const std::function<bool()>& pred, int frames = 400) { return h.runUntil(pred, frames); }
    SoupPlayer soup{h};
};

// Step 1 exists before start() is called and has no extraData, since no step came before it. The
// later steps are looked up by name, so their registration is checked here, before play depends on
// it.
TEST_F(SoupTaskTest, TheSoupBuildsItsFirstStepAtOnceAndRegistersTheOthers) {
    auto task = makeDishTask<game::TaskMushroomSoap>();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->currentFrame(), 1);
    EXPECT_EQ(task->step, 1);
    auto s1 = std::dynamic_pointer_cast<game::MushroomTask1>(task->curSubTask);
    ASSERT_TRUE(s1);
    EXPECT_FALSE(s1->extraData);
    for (const char* name : {"ui/mushroom/MushroomTask2", "ui/mushroom/MushroomTask3", "ui/mushroom/MushroomTask4"})
        EXPECT_TRUE(game::StepRegistry::has(name)) << name;
}


// The whole soup played as a child would: three mushrooms chopped, the pot
// from the knob to the milk, chili shaken over the bowl and Done; the task
// then celebrates and reports its completion once, leaving the hall its
// seasoning and the chili flag.
TEST_F(SoupTaskTest, TheSoupRunsFromTheBoardToTheSeasoningAndCompletesOnce) {
    // Both flags are static and outlive a test. Starting from false means that the true hasLaJiao
    // at the end was set during this run.
    game::GameData::hasJieMe = false;  // as the game loop leaves them
    game::GameData::hasLaJiao = false;
    auto task = makeDishTask<game::TaskMushroomSoap>();
    ASSERT_TRUE(task);
    int completions = 0;
    task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { ++completions; });
    task->start();

    auto s1 = std::dynamic_pointer_cast<game::MushroomTask1>(task->curSubTask);
    ASSERT_TRUE(s1);
    for (int i = 0; i < 3; ++i) {
        // A chop counts only once the cutter is Ready, so each round waits first; the streamed i
        // tells which mushroom got stuck.
        ASSERT_TRUE(waitFor([&] { return s1->chop->state() == game::CutterChop::State::Ready; }, 200)) << i;
        soup.chopCurrent(*s1);
    }
    ASSERT_TRUE(waitFor([&] { return task->step == 2; }, 200));
    EXPECT_EQ(task->currentFrame(), 2);
    EXPECT_TRUE(s1->isDestroyed());
    auto s2 = std::dynamic_pointer_cast<game::MushroomTask2>(task->curSubTask);
    ASSERT_TRUE(s2);
    // What the task saved from step 1 is handed to step 2 as its extraData.
    EXPECT_EQ(s2->extraData, task->savedData);
    soup.playTo(*s2, game::MushroomTask2::STEP_END);
    // A fatal assertion inside playTo returns from the helper alone, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;

    ASSERT_TRUE(waitFor([&] { return task->step == 3; }, 200));
    EXPECT_EQ(task->currentFrame(), 3);
    auto s3 = std::dynamic_pointer_cast<game::MushroomTask3>(task->curSubTask);
    ASSERT_TRUE(s3);
    ASSERT_TRUE(waitFor([&] { return s3->shakers->isReady(); }, 200));
    // The press takes hold of t3; soapType and the frame of tiaoliao are both expected to be 3
    // afterwards.
    pressAt(s3->tools->getChildByName("t3")->localToGlobal({0, 0}));
    const engine::Point overBowl{1050, 600};
    moveTo(overBowl, 1, 1);
    // Time passes with the shaker held over the bowl, and again after the release, before Done is
    // tapped.
    run(1200);
    releaseAt(overBowl);
    run(400);
    tap(s3->btnDone->localToGlobal({0, 0}), 2);
    ASSERT_TRUE(waitFor([&] { return completions > 0; }, 600));
    // Runs on after the first COMPLETE so that a second one would be counted.
    run(1000);
    EXPECT_EQ(completions, 1);
    // Leaving the third step still advances the counter, so a finished soup stands at 4.
    EXPECT_EQ(task->step, 4);
    EXPECT_EQ(game::GameData::soapType, 3);
    EXPECT_TRUE(game::GameData::hasLaJiao);
    EXPECT_FALSE(game::GameData::hasJieMe);
    EXPECT_EQ(s3->tiaoliao->currentFrame(), 3);
    EXPECT_DOUBLE_EQ(s3->tiaoliao->alpha(), 1);
    EXPECT_EQ(countStarted(game::TaskBase::TASK_COMPLETE_SOUND), 1);
    EXPECT_EQ(countStarted("FX_COMPLETE"), 3);
    const auto labels = logs();
    EXPECT_EQ(labels, (std::vector<std::string>{"马蘑菇汤step1开始", "马蘑菇汤step1结束", "马蘑菇汤step2开始",
                                                "马蘑菇汤step2结束", "马蘑菇汤step3开始", "马蘑菇汤step3结束"}));
}

// Picking the next recipe destroys the served soup again: harmless.
TEST_F(SoupTaskTest, ASoupDestroyedMidPotCallsNothingMore) {
    auto task = makeDishTask<game::TaskMushroomSoap>();
    ASSERT_TRUE(task);
    task->start();
    auto s1 = std::dynamic_pointer_cast<game::MushroomTask1>(task->curSubTask);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(waitFor([&] { return s1->chop->state() == game::CutterChop::State::Ready; }, 200)) << i;
        soup.chopCurrent(*s1);
    }
    ASSERT_TRUE(waitFor([&] { return task->step == 2; }, 200));
    auto s2 = std::dynamic_pointer_cast<game::MushroomTask2>(task->curSubTask);
    soup.playTo(*s2, game::MushroomTask2::STEP_RONG_JI_BUTTER);
    task->destroy();
    EXPECT_TRUE(s2->isDestroyed());
    // Long enough for a timer or tween left over from the melt to show itself; step and t_mianfen
    // must stay as they were at the destroy.
    run(8000);
    EXPECT_EQ(s2->step, game::MushroomTask2::STEP_RONG_JI_BUTTER) << "the melt does not go on";
    EXPECT_FALSE(s2->t_mianfen->visible());
    task->destroy();
}

}  // namespace
}  // namespace mushroom_test
