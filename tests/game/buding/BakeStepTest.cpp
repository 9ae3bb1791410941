/*
 * Plays the oven step alone in a headless kitchen: the tray rises, one drag puts it in the oven,
 * the door closes, and a press on the switch starts the baking. The helpers build on one another,
 * inOven() on arrived(), so a test begins at the state it needs. Time moves on through run(), and
 * each wait has to outlast the movement before it, since the step ignores presses made too early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuDingMoves.hpp"
#include "game/ui/buding/BuDingStep5.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace buding_test {
namespace {

using game::BuDingStep5;
using Kind = game::HintController::HintKind;

class BakeStepTest : public test_support::KitchenFixture {
protected:
    BakeStepTest() : KitchenFixture({game::Constant::FOOD_BU_DING}) {}

    // A press at `from`, a straight drag to `to` and the release there.
    void dragTo(engine::Point from, engine::Point to, int steps = 6, int id = 1) {
        dragHold(from, to, steps, id);
        releaseAt(to, id);
    }
    // Where the tray rests once it has risen: at its own x, at the oven's
    // entry height.
    static engine::Point trayRest(const BuDingStep5& s) {
        // The tray's own y is left out, so the answer is the same while it still stands 1600 px
        // lower during its entry.
        return s.objs->parent()->localToGlobal({s.objs->x(), s.oven->member().entry.y});
    }
    // The oven's switch.
    static engine::Point switchAt(const BuDingStep5& s) { return stagePos(*s.switcher); }
    // Built (it begins by itself) and the tray risen into view.
    std::shared_ptr<BuDingStep5> arrived() {
        auto s = hostStep<BuDingStep5>("BuDingStep5");
        run(1600);
        return s;
    }
    // Dropped into the oven and the door closed.
    std::shared_ptr<BuDingStep5> inOven() {
        auto s = arrived();
        // The release is well away from the tray's place at (876, 538), yet the tray goes there by
        // itself; 600 ms covers that and the door's closing.
        dragTo(trayRest(*s), {300, 300});
        run(600);
        return s;
    }
};

TEST_F(BakeStepTest, NoPressMovesTheTrayBeforeItHasArrivedAndAPressOnTheSwitchThenDragsIt) {
    auto s = hostStep<BuDingStep5>("BuDingStep5");
    const engine::Point tray = trayRest(*s), sw = switchAt(*s);
    EXPECT_NEAR(s->objs->y(), tray.y + 1600, 1e-9);
    EXPECT_DOUBLE_EQ(s->afterView->alpha(), 0);
    EXPECT_FALSE(s->doorClose->visible());
    EXPECT_FALSE(s->lightAni->visible());
    // 1200 ms falls inside the entry; the 400 ms after the drag make up the 1600 that arrived()
    // waits.
    run(1200);
    dragTo({s->objs->x(), s->objs->y()}, {300, 300});
    run(400);
    EXPECT_NEAR(s->objs->y(), tray.y, 1e-6) << "the press during the entry did nothing";
    EXPECT_EQ(logs(), std::vector<std::string>{"焦糖step5开始"});

    // The switch is not live yet: a press on it is a press on the step.
    dragHold(sw, {sw.x - 100, sw.y - 100});
    // The tray keeps its distance to the finger instead of jumping under it, so it moves by the
    // finger's own -100, -100.
    EXPECT_NEAR(s->objs->x(), tray.x - 100, 1e-6);
    EXPECT_NEAR(s->objs->y(), tray.y - 100, 1e-6);
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    releaseAt({sw.x - 100, sw.y - 100});
    run(250);
    tap(sw);
    EXPECT_EQ(s->step, BuDingStep5::STEP_IDLE) << "between the release and the door's closing the switch is deaf";
    run(300);
    EXPECT_NEAR(s->objs->x(), 876, 1e-6);
    EXPECT_NEAR(s->objs->y(), 538, 1e-6);
    EXPECT_TRUE(s->doorClose->visible());
    EXPECT_FALSE(s->doorOpen->visible());
    EXPECT_EQ(countStarted("fx_kaoxiangmen"), 1);
    dragTo({876, 538}, {300, 900});
    run(300);
    EXPECT_NEAR(s->objs->y(), 538, 1e-6) << "the tray is dragged once only";
}

TEST_F(BakeStepTest, ASwitchPressWithinTheHintDelayStartsBakingAndTheHintNeverShows) {
    auto hints = game::HintController::getInstance();
    auto s = inOven();
    EXPECT_EQ(hints->pendingCount(Kind::Click), 1u);
    run(500);
    tap(switchAt(*s));
    EXPECT_EQ(s->step, BuDingStep5::STEP_FIRE);
    EXPECT_EQ(s->switcher->currentFrame(), 4);
    EXPECT_TRUE(s->lightAni->visible());
    // The press takes the waiting hint out of the queue; the 1500 ms below would reveal one that
    // was merely late.
    EXPECT_EQ(hints->pendingCount(Kind::Click), 0u);
    run(1500);
    auto finger = hints->finger(Kind::Click);
    EXPECT_FALSE(finger && finger->visible());
    tap(switchAt(*s));
    EXPECT_EQ(s->switcher->currentFrame(), 4) << "a second press does nothing";
}

TEST_F(BakeStepTest, DestroyedWhileBakingItCountsNoMoreAndNeverEnds) {
    auto s = inOven();
    auto done = completions(*s);
    tap(switchAt(*s));
    run(1000);
    s->destroy();
    // Counted after destroy(), so numbers already spoken in the first second stay out of the
    // comparison.
    const int spoken = countStarted("sd_countdown");
    const std::string text = s->timeTxt->text();
    run(6000);
    EXPECT_EQ(countStarted("sd_countdown"), spoken);
    EXPECT_EQ(s->timeTxt->text(), text);
    EXPECT_EQ(*done, 0);
    EXPECT_EQ(logs(), std::vector<std::string>{"焦糖step5开始"});
}

}  // namespace
}  // namespace buding_test
