#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ShalaMoves.hpp"
#include "game/ui/shala/ShaLaTask2.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace shala_test {
namespace {

using game::ShaLaTask2;

// Over the salad bowl in the middle of a pour's zone, where its fall lands
// in the bowl.
engine::Point overBowl(const game::ZonePour& tool) {
    const auto& zone = tool.member().zone;
    return {(zone.left + zone.right) / 2, 600};
}
// The middle of the salad in the bowl, round which the spatula stirs.
constexpr engine::Point kSalad{960, 600};

class MixStepTest : public test_support::KitchenFixture {
protected:
    MixStepTest() : KitchenFixture({game::Constant::FOOD_SHALA}) {}
    std::shared_ptr<ShaLaTask2> stepAtSalt() {
        auto s = hostStep<ShaLaTask2>("ShaLaStep2");
        run(1600);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s->bowls[i]->state(), game::ReleaseDrop::State::Enabled) << i;
            h.tap(bowlGrip(*s, i), 1);
            run(600 + 1200 + 600);
        }
        EXPECT_EQ(s->step, ShaLaTask2::STEP_SALT);
        EXPECT_TRUE(s->saltPour->isEnabled());
        return s;
    }
    // Pours the waiting tool over the bowl for at least ms, then releases.
    void pour(const game::ZonePour& tool, double ms, bool release = true) {
        dragHold(stagePos(*tool.member().hold.tool), overBowl(tool), 4);
        run(ms);
        if (release) {
            h.release(overBowl(tool), 1);
            run(400);
        }
    }
    std::shared_ptr<ShaLaTask2> stepAtStir() {
        auto s = stepAtSalt();
        pour(*s->saltPour, 3100, false);
        h.release(overBowl(*s->saltPour), 1);
        run(1200);
        EXPECT_TRUE(s->oilPour->isEnabled());
        pour(*s->oilPour, 3100, false);
        h.release(overBowl(*s->oilPour), 1);
        run(1200);
        EXPECT_EQ(s->step, ShaLaTask2::STEP_JIAO_BAN);
        EXPECT_TRUE(s->stir->isListening());
        return s;
    }
    // Moves around the bowl's centre, `n` moves on a circle of radius r.
    void circle(int n, double r = 60) {
        for (int i = 1; i <= n; ++i) {
            const double a = i * 2 * std::numbers::pi / 24;
            h.move({kSalad.x + r * std::cos(a), kSalad.y + r * std::sin(a)}, 1);
            h.frames(1);
        }
    }
};

TEST_F(MixStepTest, ABowlIsPouredAfterAnyReleaseAndItsPiecesFallIntoTheSaladBowl) {
    auto s = hostStep<ShaLaTask2>("ShaLaStep2");
    EXPECT_DOUBLE_EQ(s->t_shengCai->x(), s->posObj.at("t_shengCai").x + 800);
    h.tap(bowlGrip(*s, 0), 1);  // before it has arrived
    run(1600);
    EXPECT_EQ(logs(), std::vector<std::string>{"沙拉step2开始"});
    auto layer = s->productView->getChildByName("shengCai");
    EXPECT_FALSE(layer->visible());
    h.tap(bowlGrip(*s, 0), 1);
    EXPECT_EQ(countStarted("fx_ru_wan"), 1);
    run(600);
    EXPECT_NEAR(s->t_shengCai->x(), 980, 1e-6);
    EXPECT_NEAR(s->t_shengCai->y(), -213, 1e-6);
    // The pieces vanish from the tilted bowl and the matching layer in the salad bowl is shown in
    // their place.
    EXPECT_FALSE(s->t_shengCai->getChildByName("objs")->visible());
    EXPECT_EQ(s->view->getChildIndex(s->t_shengCai.get()), 1);
    EXPECT_TRUE(layer->visible());
    run(1300);
    EXPECT_FALSE(s->t_shengCai->parent()) << "the empty bowl is gone";
    EXPECT_EQ(s->step, ShaLaTask2::STEP_YANG_CONG);
    EXPECT_TRUE(s->t_yangCong->visible());
}

TEST_F(MixStepTest, SaltPouredInTwoHoldsCompletesAndItsLayerContinuesFromWhereItWas) {
    auto s = stepAtSalt();
    auto salt = s->productView->getChildByName("salt");
    pour(*s->saltPour, 2000);
    const double after = salt->alpha();
    EXPECT_GT(after, 0.6);
    EXPECT_LT(after, 0.8);
    EXPECT_FALSE(s->saltPour->isComplete());
    EXPECT_NEAR(s->t_salt->x(), s->posObj.at("t_salt").x, 1e-6) << "a release sends the shaker home";
    pour(*s->saltPour, 1100, false);
    EXPECT_TRUE(s->saltPour->isComplete());
    EXPECT_GE(salt->alpha(), 1.0);
    EXPECT_GE(countStarted("fx_dao_yan"), 2);
    h.release(overBowl(*s->saltPour), 1);
    run(1200);
    EXPECT_EQ(s->step, ShaLaTask2::STEP_GAN_LAN_YOU);
}

// The seasoning's loops are queued requests: short pours while a praise
// voice holds the queue leave no copy of them playing on.
TEST_F(MixStepTest, ShortPoursDuringAPraiseVoiceSoundTheSaltAndOilLoopsOnlyWhilePouring) {
    auto s = stepAtSalt();
    auto pours = [this](const game::ZonePour& tool) {
        expectLoopOnlyWhilePouring(
            tool.member().flow.loopSound,
            [this, &tool] { dragHold(stagePos(*tool.member().hold.tool), overBowl(tool), 4); },
            [this, &tool] {
                h.release(overBowl(tool), 1);
                run(400);
            });
    };
    ASSERT_EQ(s->saltPour->member().flow.loopSound, "fx_dao_yan");
    pours(*s->saltPour);
    pour(*s->saltPour, 3100, false);
    h.release(overBowl(*s->saltPour), 1);
    run(1200);
    ASSERT_TRUE(s->oilPour->isEnabled());
    ASSERT_EQ(s->oilPour->member().flow.loopSound, "fx_dao_you");
    pours(*s->oilPour);
}

TEST_F(MixStepTest, StirringCountsOnlyMovesOverTheBowlAfterAnotherAndEndsAtNinetyPercent) {
    auto s = stepAtStir();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    auto done = s->productView->getChildByName("completeView");
    EXPECT_TRUE(done->visible());
    EXPECT_DOUBLE_EQ(done->alpha(), 0);
    // The press is off the bowl; the first move over it counts all the same.
    h.press({1700, 200}, 1);
    h.frames(1);
    h.move(kSalad, 1);
    // One counted move adds 0.02 to the finished salad's alpha.
    EXPECT_NEAR(done->alpha(), 0.02, 1e-9);
    // Off the bowl, then back: the move back does not count, the next does.
    h.move({1700, 200}, 1);
    h.move(kSalad, 1);
    EXPECT_NEAR(done->alpha(), 0.02, 1e-9);
    h.move({kSalad.x + 10, kSalad.y}, 1);
    EXPECT_NEAR(done->alpha(), 0.04, 1e-9);
    // Another finger's moves are not followed.
    h.move({kSalad.x + 20, kSalad.y}, 2);
    EXPECT_NEAR(done->alpha(), 0.04, 1e-9);
    // Two moves have counted so far, so 42 more make 44 and an alpha of 0.88, just short of the
    // end. The single move after that is the 45th and reaches 0.90.
    circle(42);
    EXPECT_FALSE(s->stir->isComplete());
    circle(1);
    EXPECT_TRUE(s->stir->isComplete());
    EXPECT_EQ(s->stir->counted(), 45);
    // The spatula is gone while the finger is still down; the release comes later and must not
    // disturb the completion.
    EXPECT_FALSE(s->chanZi->visible());
    EXPECT_EQ(logs().back(), "沙拉step2结束");
    h.release(kSalad, 1);
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

}  // namespace
}  // namespace shala_test
