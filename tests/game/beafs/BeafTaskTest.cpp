/*
 * Plays all three steak steps through the real task, so it covers what the step tests cannot: the
 * task moving from step to step, handing over its data and ending once. Each step is fetched with
 * current() only after the step number has changed. The sauce poured at the end decides the
 * GameData values checked last.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/PlatedSauceMoves.hpp"
#include "tests/support/PanFryMoves.hpp"
#include "game/ui/beafs/BeafTask1.hpp"
#include "game/ui/beafs/BeafTask2.hpp"
#include "game/ui/beafs/BeafTask3.hpp"
#include "game/ui/tasks/TaskBeaf.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace beaf_test {
namespace {

using pan_fry_test::kPool;

class BeafTaskTest : public test_support::KitchenFixture {
protected:
    BeafTaskTest() : KitchenFixture({game::Constant::FOOD_BEAF}) {}
};

// The whole steak played as a child would: five blows, salt, pepper, the
// stove, the butter, the frying, a mustard sauce and Done; the task then
// celebrates and reports its completion once.
TEST_F(BeafTaskTest, TheSteakRunsFromTheBoardToTheSauceAndCompletesOnce) {
    auto task = makeDishTask<game::TaskBeaf>();
    ASSERT_TRUE(task);
    int completions = 0;
    // Counts the events instead of setting a flag, so that a second completion would be noticed.
    task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { ++completions; });
    task->start();
    run(2300);

    auto s1 = current<game::BeafTask1>(*task);
    ASSERT_TRUE(s1);
    const engine::Point steak = stagePos(*s1->beaf);
    const auto& home = s1->posObj.at("salt");
    const engine::Point shakers = s1->view->localToGlobal({home.x, home.y});
    const engine::Point overSteak{steak.x, steak.y - 240};
    for (int i = 0; i < game::BeafTask1::HITS; ++i) {
        tap(steak);
        run(1100);
    }
    run(1200);
    // The order is fixed, as the pepper is enabled only after the salt has left. Both shakers
    // share one home, so the same drag serves them, and the closing 1200 ms cover the change from
    // one to the other.
    for (auto* pour : {s1->saltPour.get(), s1->pepperPour.get()}) {
        ASSERT_TRUE(pour->isEnabled());
        dragHold(shakers, overSteak);
        ASSERT_TRUE(h.runUntil([&] { return pour->isComplete(); }, 200));
        releaseAt(overSteak);
        run(1200);
    }
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 200));
    EXPECT_EQ(task->currentFrame(), 2);
    auto s2 = current<game::BeafTask2>(*task);
    ASSERT_TRUE(s2);
    EXPECT_EQ(s2->extraData, task->savedData);

    run(2100);
    tap(pan_fry_test::knob(*s2));
    run(600);
    tap(pan_fry_test::packHome(*s2));
    run(1000);
    pressAt(kPool);
    h.frames(1);
    rubAround(kPool, 80);
    releaseAt({kPool.x, kPool.y + 20});
    run(3300);
    ASSERT_TRUE(s2->fry->isFrying());
    pressAt({900, 900});
    ASSERT_TRUE(h.runUntil(
        [&] {
            // The frying can end between two passes, so the pointer chases the steak only while it
            // lasts.
            if (s2->fry->isFrying()) moveTo({s2->food->x(), s2->food->y()}, 1, 0);
            return s2->fry->isDone();
        },
        600));
    releaseAt({900, 900});
    ASSERT_TRUE(h.runUntil([&] { return task->step == 3; }, 200));
    auto s3 = current<game::BeafTask3>(*task);
    ASSERT_TRUE(s3);

    run(2700);
    const engine::Point plate = stagePos(*s3->plante);
    plated_sauce_test::pourOver(h, plated_sauce_test::bottle(*s3, 3), plate, 5);
    run(600);
    tap(stagePos(*s3->btnDone));
    ASSERT_TRUE(h.runUntil([&] { return completions > 0; }, 600));
    // One more second gives a repeated completion time to arrive before the count is checked.
    run(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(game::GameData::beafType, 3);
    EXPECT_TRUE(game::GameData::hasJieMe);
    EXPECT_FALSE(game::GameData::hasLaJiao);
    EXPECT_EQ(countStarted(game::TaskBase::TASK_COMPLETE_SOUND), 1);
}

}  // namespace
}  // namespace beaf_test
