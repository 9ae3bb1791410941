#include <gtest/gtest.h>

#include <memory>

#include "BeafFixture.hpp"
#include "game/ui/beafs/BeafTask1.hpp"
#include "game/ui/beafs/BeafTask2.hpp"
#include "game/ui/beafs/BeafTask3.hpp"
#include "game/vo/GameData.hpp"

namespace beaf_test {
namespace {

// The whole steak played as a child would: five blows, salt, pepper, the
// stove, the butter, the frying, a mustard sauce and Done; the task then
// celebrates and reports its completion once.
TEST_F(BeafFixture, TheSteakRunsFromTheBoardToTheSauceAndCompletesOnce) {
    auto task = makeBeafTask();
    ASSERT_TRUE(task);
    int completions = 0;
    task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { ++completions; });
    task->start();
    run(2300);

    auto s1 = std::dynamic_pointer_cast<game::BeafTask1>(task->curSubTask);
    ASSERT_TRUE(s1);
    for (int i = 0; i < game::BeafTask1::HITS; ++i) {
        tap({960, 560});
        run(1100);
    }
    run(1200);
    for (auto* pour : {s1->saltPour.get(), s1->pepperPour.get()}) {
        ASSERT_TRUE(pour->isEnabled());
        dragHold({1660, 700}, {960, 420});
        ASSERT_TRUE(h.runUntil([&] { return pour->isComplete(); }, 200));
        releaseAt({960, 420});
        run(1200);
    }
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 200));
    EXPECT_EQ(task->currentFrame(), 2);
    auto s2 = std::dynamic_pointer_cast<game::BeafTask2>(task->curSubTask);
    ASSERT_TRUE(s2);
    EXPECT_EQ(s2->extraData, task->savedData);

    run(2100);
    tap(game::BeafTask2::KNOB_HINT);
    run(600);
    tap({1600, 520});
    run(1000);
    pressAt(game::presets::PAN_CENTRE);
    h.frames(1);
    for (int i = 0; i < 80; ++i) moveTo({922 + (i % 2 ? 60.0 : -60.0), 528}, 1, 1);
    releaseAt({922, 528});
    run(3300);
    ASSERT_TRUE(s2->fry->isFrying());
    pressAt({900, 900});
    ASSERT_TRUE(h.runUntil(
        [&] {
            if (s2->fry->isFrying()) moveTo({s2->food->x(), s2->food->y()}, 1, 0);
            return s2->fry->isDone();
        },
        600));
    releaseAt({900, 900});
    ASSERT_TRUE(h.runUntil([&] { return task->step == 3; }, 200));
    auto s3 = std::dynamic_pointer_cast<game::BeafTask3>(task->curSubTask);
    ASSERT_TRUE(s3);

    run(2700);
    pressAt({240, 800});
    h.frames(1);
    moveTo({960, 560}, 1, 5);
    releaseAt({960, 560});
    run(600);
    tap({1700, 900});
    ASSERT_TRUE(h.runUntil([&] { return completions > 0; }, 600));
    run(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(game::GameData::beafType, 3);
    EXPECT_TRUE(game::GameData::hasJieMe);
    EXPECT_FALSE(game::GameData::hasLaJiao);
    EXPECT_EQ(countStarted(game::TaskBase::TASK_COMPLETE_SOUND), 1);
}

}  // namespace
}  // namespace beaf_test
