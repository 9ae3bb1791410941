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

constexpr engine::Point kSwitch{1493, 647};
constexpr engine::Point kTray{876, 946};

class BakeStepTest : public test_support::KitchenFixture {
protected:
    BakeStepTest() : KitchenFixture({game::Constant::FOOD_BU_DING}) {}

    // A press at `from`, a straight drag to `to` and the release there.
    void dragTo(engine::Point from, engine::Point to, int steps = 6, int id = 1) {
        dragHold(from, to, steps, id);
        releaseAt(to, id);
    }
    // Built (it begins by itself) and the tray risen into view.
    std::shared_ptr<BuDingStep5> arrived() {
        auto s = hostStep<BuDingStep5>("BuDingStep5");
        run(1600);
        return s;
    }
    // Dropped into the oven and the door closed.
    std::shared_ptr<BuDingStep5> inOven() {
        auto s = arrived();
        dragTo(kTray, {300, 300});
        run(600);
        return s;
    }
};

TEST_F(BakeStepTest, NoPressMovesTheTrayBeforeItHasArrivedAndAPressOnTheSwitchThenDragsIt) {
    auto s = hostStep<BuDingStep5>("BuDingStep5");
    EXPECT_NEAR(s->objs->y(), kTray.y + 1600, 1e-9);
    EXPECT_DOUBLE_EQ(s->afterView->alpha(), 0);
    EXPECT_FALSE(s->doorClose->visible());
    EXPECT_FALSE(s->lightAni->visible());
    run(1200);
    dragTo({s->objs->x(), s->objs->y()}, {300, 300});
    run(400);
    EXPECT_NEAR(s->objs->y(), kTray.y, 1e-6) << "the press during the entry did nothing";
    EXPECT_EQ(logs(), std::vector<std::string>{"焦糖step5开始"});

    // The switch is not live yet: a press on it is a press on the step.
    dragHold(kSwitch, {kSwitch.x - 100, kSwitch.y - 100});
    EXPECT_NEAR(s->objs->x(), kTray.x - 100, 1e-6);
    EXPECT_NEAR(s->objs->y(), kTray.y - 100, 1e-6);
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    releaseAt({kSwitch.x - 100, kSwitch.y - 100});
    run(250);
    tap(kSwitch);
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
    tap(kSwitch);
    EXPECT_EQ(s->step, BuDingStep5::STEP_FIRE);
    EXPECT_EQ(s->switcher->currentFrame(), 4);
    EXPECT_TRUE(s->lightAni->visible());
    EXPECT_EQ(hints->pendingCount(Kind::Click), 0u);
    run(1500);
    auto finger = hints->finger(Kind::Click);
    EXPECT_FALSE(finger && finger->visible());
    tap(kSwitch);
    EXPECT_EQ(s->switcher->currentFrame(), 4) << "a second press does nothing";
}

TEST_F(BakeStepTest, FiveSecondsOfCountdownCrossFadeTheCustardThenTheTrayComesOutAndTheStepEnds) {
    auto s = inOven();
    auto done = completions(*s);
    tap(kSwitch);
    std::vector<std::string> shown;
    bool halfChecked = false;
    ASSERT_TRUE(h.runUntil(
        [&] {
            const std::string t = s->timeTxt->text();
            if (shown.empty() || shown.back() != t) shown.push_back(t);
            const double a = 1 - s->oven->times() / 5000.0;
            if (s->step == BuDingStep5::STEP_FIRE) {
                EXPECT_NEAR(s->afterView->alpha(), a, 1e-9);
                EXPECT_NEAR(s->beforeView->alpha(), 1 - a, 1e-9);
                if (s->oven->times() <= 2500 && !halfChecked) {
                    halfChecked = true;
                    EXPECT_NEAR(s->afterView->alpha(), 0.5, 0.01);
                }
            }
            return s->step == BuDingStep5::STEP_IDLE;
        },
        200));
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(countStarted("sd_countdown"), 5);
    EXPECT_FALSE(s->lightAni->visible());
    EXPECT_TRUE(s->doorOpen->visible());
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    EXPECT_TRUE(stars(*s->view).empty()) << "the stars wait for the tray";
    run(550);
    EXPECT_NEAR(s->objs->x(), 876, 1e-6);
    EXPECT_NEAR(s->objs->y(), 779, 1e-6);
    EXPECT_EQ(stars(*s->view), (std::vector<engine::Point>{engine::Point{876, 779}}));
    EXPECT_EQ(logs(), (std::vector<std::string>{"焦糖step5开始", "焦糖step5结束"}));
    EXPECT_EQ(s->timeTxt->text(), "0");
    run(1300);
    EXPECT_EQ(*done, 1);
}

TEST_F(BakeStepTest, DestroyedWhileBakingItCountsNoMoreAndNeverEnds) {
    auto s = inOven();
    auto done = completions(*s);
    tap(kSwitch);
    run(1000);
    s->destroy();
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
