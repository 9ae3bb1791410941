// PanFryCourse: the steak's (BeafTask2) and the cod's (XueYuTask2) frying step.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/PanFryMoves.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/beafs/BeafTask2.hpp"
#include "game/ui/xueyu/XueYuTask2.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace pan_fry_test {
namespace {

using game::PanFryCourse;
using Kind = game::HintController::HintKind;

// Runs the same tests for the steak and for the cod, with a FryDish giving the food, symbol, times
// and hint places. The tests follow one chain: the knob lights the stove, the pack slides in and
// drops its butter, the lump is rubbed until it melts, and the frying begins. Each test drives the
// step up to its own stage, so a change to an early stage can fail the later tests too.
class PanFryCourseTest : public test_support::KitchenFixture, public ::testing::WithParamInterface<FryDish> {
protected:
    PanFryCourseTest() : KitchenFixture({GetParam().food}) {}

    std::shared_ptr<PanFryCourse> hosted() {
        // The food picks the concrete class, and any food but the steak's gets the cod's, so a
        // third dish would need its own branch here.
        if (GetParam().food == game::Constant::FOOD_BEAF) return hostStep<game::BeafTask2>(GetParam().symbol);
        return hostStep<game::XueYuTask2>(GetParam().symbol);
    }
    std::shared_ptr<PanFryCourse> melting() {
        auto s = hosted();
        toMelting(h, *s, GetParam());
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void; a
        // failure is recorded and the test goes on.
        EXPECT_TRUE(s->melt->isMelting());
        return s;
    }
    // Rubs the lump around the pool with `moves` moves inside the circle.
    void rub(int moves) { rubAround(kPool, moves); }
    // The dish's own cooked layers: bare until the frying.
    static void expectUncooked(const PanFryCourse& s) {
        if (const auto* steak = dynamic_cast<const game::BeafTask2*>(&s)) {
            EXPECT_DOUBLE_EQ(steak->half->alpha(), 0);
            EXPECT_DOUBLE_EQ(steak->full->alpha(), 0);
        }
        if (const auto* cod = dynamic_cast<const game::XueYuTask2*>(&s)) {
            EXPECT_FALSE(cod->xueYuAni->visible());
            EXPECT_DOUBLE_EQ(cod->cooked->alpha(), 0);
        }
    }
};

TEST_P(PanFryCourseTest, TheKnobWaitsItsTimeThenItsPressLightsTheStoveAndBringsThePack) {
    const FryDish& d = GetParam();
    auto s = hosted();
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    EXPECT_FALSE(s->view->mouseChildren());
    EXPECT_FALSE(s->t_butter->visible());
    // The pack waits 1920 to the right of its home; the slide checked at the end of this test
    // brings it back to that x.
    EXPECT_DOUBLE_EQ(s->t_butter->x(), s->posObj["t_butter"].x + 1920);
    for (auto* o : {s->food.get(), s->butter.get(), s->butterAni.get(), s->hotButter.get(), s->chanZi.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    expectUncooked(*s);
    EXPECT_EQ(s->step, PanFryCourse::STEP_BUTTER);

    // A dish that arms at setup has had its time running since it was hosted; the other counts
    // armMs from start().
    if (!d.armsAtSetup) s->start();
    run(d.armMs - 100);
    tap(knob(*s));
    EXPECT_EQ(countStarted("fx_open_fire"), 0) << "the knob is not live before its time";
    // The first tap came 100 ms early, so 200 ms more ends 100 ms past armMs. The stove is then
    // still Waiting, so the early tap was not kept for later.
    run(200);
    EXPECT_EQ(logs().back(), d.armLabel);
    EXPECT_TRUE(s->view->mouseChildren());
    EXPECT_EQ(s->stove->state(), game::StoveSwitch::State::Waiting);
    auto hints = game::HintController::getInstance();
    EXPECT_EQ(hints->pendingCount(Kind::Click), 1u);
    run(1100);
    auto finger = hints->finger(Kind::Click);
    ASSERT_TRUE(finger);
    EXPECT_TRUE(finger->visible());
    EXPECT_NEAR(finger->x(), d.knobHint.x, 1e-9);
    EXPECT_NEAR(finger->y(), d.knobHint.y, 1e-9);

    tap(knob(*s));
    EXPECT_FALSE(finger->visible());
    EXPECT_EQ(s->switcher->currentFrame(), 6);
    EXPECT_EQ(countStarted("fx_open_fire"), 1);
    tap(knob(*s));
    EXPECT_EQ(countStarted("fx_open_fire"), 1) << "a second press does nothing";
    EXPECT_TRUE(s->t_butter->visible());
    run(600);
    EXPECT_NEAR(s->t_butter->x(), s->posObj["t_butter"].x, 1e-9);
    EXPECT_EQ(s->butterPack->state(), game::ReleaseDrop::State::Enabled);
}

TEST_P(PanFryCourseTest, ThePackReleasedWhereItWasTakenStillDropsTheButterIntoThePan) {
    auto s = hosted();
    toPack(h, *s, GetParam());
    // Press and release at one point, with no drag towards the pan, are enough to send the pack
    // off.
    tap(packHome(*s));
    EXPECT_EQ(s->butterPack->state(), game::ReleaseDrop::State::Flying);
    run(350);
    EXPECT_FALSE(s->t_butter->parent()) << "the pack is at butterAni and leaves the view";
    EXPECT_TRUE(s->butterAni->visible());
    // One second after the release in all, butterAni has left too, and the lump and its pool,
    // still at scale 0, have taken its place.
    run(650);
    EXPECT_FALSE(s->butterAni->parent());
    EXPECT_TRUE(s->butter->visible());
    EXPECT_TRUE(s->hotButter->visible());
    EXPECT_DOUBLE_EQ(s->hotButter->scaleX(), 0);
    EXPECT_EQ(s->step, PanFryCourse::STEP_RONG_JI_BUTTER);
    EXPECT_EQ(game::HintController::getInstance()->pendingCount(Kind::Circle), 1u) << "the melting hint waits 500 ms";
}

TEST_P(PanFryCourseTest, OnlyMovesWithinTheCircleMeltAndEightyOfThemMeltTheButter) {
    auto s = melting();
    pressAt({200, 200});
    h.frames(1);
    EXPECT_NEAR(s->butter->x(), 200, 1e-9) << "the lump jumps under the finger, even far outside";
    EXPECT_EQ(countStarted("fx_hot_butter"), 1);
    moveTo({250, 250}, 1, 1);
    EXPECT_DOUBLE_EQ(s->hotButter->scaleX(), 0) << "outside the circle nothing melts";
    EXPECT_NEAR(s->butter->x(), 200, 1e-9);
    rub(40);
    // Each move inside the circle is worth 0.01 of scale: 40 of them grow the pool from 0 to 0.4
    // and leave the lump at 0.6.
    EXPECT_NEAR(s->hotButter->scaleX(), 0.4, 1e-9);
    EXPECT_NEAR(s->butter->scaleX(), 0.6, 1e-9);
    releaseAt({900, 500});
    EXPECT_FALSE(silent("fx_hot_butter")) << "the loop goes on after a release";
    EXPECT_EQ(game::HintController::getInstance()->pendingCount(Kind::Circle), 1u) << "the hint comes back";

    pressAt({900, 500});
    h.frames(1);
    // The count carries over the release: 40 + 39 = 79 moves still melt, and the 80th ends it.
    // Neither the presses nor the move outside the circle counted.
    rub(39);
    EXPECT_TRUE(s->melt->isMelting());
    rub(1);
    EXPECT_TRUE(s->melt->isMelted());
    EXPECT_EQ(s->step, PanFryCourse::STEP_BEAF);
    EXPECT_FALSE(s->butter->visible());
    EXPECT_TRUE(silent("fx_hot_butter"));
    const double scale = s->hotButter->scaleX();
    rub(5);
    EXPECT_DOUBLE_EQ(s->hotButter->scaleX(), scale) << "the finished melt takes no more moves";
    releaseAt({900, 500});
}

TEST_P(PanFryCourseTest, DestroyedWhileFryingItFollowsNoPointerAndItsHotAirIsGone) {
    auto s = melting();
    pressAt(kPool);
    h.frames(1);
    rub(80);
    releaseAt(kPool);
    run(GetParam().fryingInMs);
    ASSERT_TRUE(s->fry->isFrying());
    auto air = s->fry->particles();
    ASSERT_TRUE(air);
    s->destroy();
    EXPECT_FALSE(air->parent());
    // Read after destroy(), so these are the places where it left both clips; the drags below must
    // not change them.
    const double x = s->chanZi->x(), fx = s->food->x();
    // A finger away from the food, then one on it.
    for (const engine::Point from : {engine::Point{300, 300}, engine::Point{s->food->x(), s->food->y()}}) {
        pressAt(from);
        moveTo({200, 200}, 1, 3);
        releaseAt({200, 200});
        EXPECT_DOUBLE_EQ(s->chanZi->x(), x);
        EXPECT_DOUBLE_EQ(s->food->x(), fx);
    }
    s->destroy();  // again: harmless
}

INSTANTIATE_TEST_SUITE_P(Dishes, PanFryCourseTest, ::testing::Values(kSteak, kCod),
                         [](const ::testing::TestParamInfo<FryDish>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pan_fry_test
