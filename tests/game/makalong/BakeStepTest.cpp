/*
 * Plays the baking step from start to finish with a simulated finger: the tray slides in, a short
 * drag sends it into the oven, a tap on the switch lights the fire, and the oven's countdown fades
 * the baked shells in over the raw ones. One hosted step goes through all of it, so each block
 * relies on the state the block before left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MaKaLongMoves.hpp"
#include "game/ui/makalong/MaKaLongTask4.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace makalong_test {
namespace {

using game::MaKaLongTask4;
class BakeStepTest : public test_support::KitchenFixture {
protected:
    // makalong.json draws the oven's switch with the cake's CakeOvenSwitch,
    // so the cake's clips load first.
    BakeStepTest() : KitchenFixture({game::Constant::FOOD_CAKE, game::Constant::FOOD_MA_KA_LONG}) {}
};

TEST_F(BakeStepTest, TheShellsBakeAsTheCountRunsAndTheStepEndsWhenTheTrayIsOut) {
    auto data = std::make_shared<game::SavedData>();
    (*data)["colorIdx"] = 5;
    auto s = hostWithData<MaKaLongTask4>("MaKaLongStep4", data);
    ASSERT_EQ(s->rawShells.size(), 6u);
    ASSERT_EQ(s->bakedShells.size(), 6u);
    for (const auto& c : s->rawShells) EXPECT_EQ(c->currentFrame(), 5);
    for (const auto& c : s->bakedShells) {
        EXPECT_EQ(c->currentFrame(), 5);
        EXPECT_DOUBLE_EQ(c->alpha(), 0);
    }
    // The tray starts 1600 below its place at y 946, and one 1600 ms wait brings it home.
    EXPECT_NEAR(s->objs->y(), 946 + 1600, 1e-9);
    run(1600);
    EXPECT_NEAR(s->objs->y(), 946, 1e-9);
    EXPECT_EQ(logs(), std::vector<std::string>{"马卡龙step4开始"});

    // The drag covers only 100 each way; the step itself carries the tray on to (854, 530) after
    // the let-go.
    h.press({300, 300}, 1);
    h.move({400, 400}, 1);
    h.release({400, 400}, 1);
    run(550);
    EXPECT_NEAR(s->objs->x(), 854, 1e-9);
    EXPECT_NEAR(s->objs->y(), 530, 1e-9);
    EXPECT_EQ(countStarted("fx_kaoxiangmen"), 1) << "the door sounds as it closes";

    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    h.tap(s->switcher->localToGlobal({0, 0}), 1);
    EXPECT_EQ(s->step, MaKaLongTask4::STEP_FIRE);
    run(2500);
    // times() runs down from 5000, so with 2500 left the baked shells stand at alpha 0.5 and the
    // raw ones at 0.5. Reading it from the oven keeps the check exact whatever frame the wait
    // ended on.
    const double a = 1 - s->oven->times() / 5000.0;
    EXPECT_NEAR(s->bakedShells[3]->alpha(), a, 1e-12);
    EXPECT_NEAR(s->rawShells[3]->alpha(), 1 - a, 1e-12);
    ASSERT_TRUE(h.runUntil([&] { return s->oven->phase() == game::OvenBake::STEP_IDLE; }, 200));
    EXPECT_NEAR(s->bakedShells[0]->alpha(), 1, 0.02);
    EXPECT_NEAR(s->rawShells[0]->alpha(), 0, 0.02);
    EXPECT_EQ(logs().size(), 1u) << "the step waits for the tray to come out";
    run(600);
    EXPECT_NEAR(s->objs->y(), 670, 1e-9);
    EXPECT_EQ(logs().back(), "马卡龙step4结束");
    EXPECT_TRUE(h.runUntil([&] { return completed; }, 400));
}

}  // namespace
}  // namespace makalong_test
