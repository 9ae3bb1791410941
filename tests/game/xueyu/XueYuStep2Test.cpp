#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "XueYuFixture.hpp"
#include "game/ui/xueyu/XueYuTask2.hpp"

namespace xueyu_test {
namespace {

using game::XueYuTask2;
using Kind = game::HintController::HintKind;

constexpr engine::Point kKnob = XueYuTask2::KNOB_HINT;
constexpr engine::Point kPack{1600, 560};
constexpr engine::Point kPool = game::presets::PAN_CENTRE;

class XueYuStep2Test : public XueYuFixture {
protected:
    // Started, the knob pressed, the pack tapped: the butter lies in the pan.
    std::shared_ptr<XueYuTask2> atMelting() {
        auto s = hostStarted<XueYuTask2>("XueYuStep2");
        run(1100);
        tap(kKnob);
        run(600);
        tap(kPack);
        run(1000);
        EXPECT_TRUE(s->melt->isMelting());
        return s;
    }
    // Rubs the lump around the pool with `moves` moves inside the circle.
    void rub(int moves) { rubAround(kPool, moves); }
    // Melted: the fish drops in and the spatula slides in; frying begins.
    std::shared_ptr<XueYuTask2> atFrying() {
        auto s = atMelting();
        pressAt(kPool);
        h.frames(1);
        rub(80);
        releaseAt(kPool);
        run(2500 + 600);
        EXPECT_TRUE(s->fry->isFrying());
        return s;
    }
};

TEST_F(XueYuStep2Test, OneSecondAfterTheStartTheKnobWaitsAndItsPressBringsThePack) {
    auto s = hostStep<XueYuTask2>("XueYuStep2");
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    EXPECT_FALSE(s->view->mouseChildren());
    EXPECT_FALSE(s->t_butter->visible());
    EXPECT_DOUBLE_EQ(s->t_butter->x(), s->posObj["t_butter"].x + 1920);
    for (auto* o : {s->food.get(), s->xueYuAni.get(), s->butter.get(), s->butterAni.get(), s->hotButter.get(),
                    s->chanZi.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    EXPECT_DOUBLE_EQ(s->cooked->alpha(), 0);
    EXPECT_EQ(s->step, XueYuTask2::STEP_BUTTER);

    s->start();
    run(900);
    tap(kKnob);
    EXPECT_EQ(countStarted("fx_open_fire"), 0) << "the knob is not live during the first second";
    run(200);
    EXPECT_EQ(logs().back(), "香煎鳕鱼step2");
    EXPECT_TRUE(s->view->mouseChildren());
    EXPECT_EQ(s->stove->state(), game::StoveSwitch::State::Waiting);
    auto hints = game::HintController::getInstance();
    EXPECT_EQ(hints->pendingCount(Kind::Click), 1u);
    run(1100);
    auto finger = hints->finger(Kind::Click);
    ASSERT_TRUE(finger);
    EXPECT_TRUE(finger->visible());
    EXPECT_NEAR(finger->x(), XueYuTask2::KNOB_HINT.x, 1e-9);
    EXPECT_NEAR(finger->y(), XueYuTask2::KNOB_HINT.y, 1e-9);

    tap(kKnob);
    EXPECT_FALSE(finger->visible());
    EXPECT_EQ(s->switcher->currentFrame(), 6);
    EXPECT_EQ(countStarted("fx_open_fire"), 1);
    tap(kKnob);
    EXPECT_EQ(countStarted("fx_open_fire"), 1) << "a second press does nothing";
    EXPECT_TRUE(s->t_butter->visible());
    run(600);
    EXPECT_NEAR(s->t_butter->x(), s->posObj["t_butter"].x, 1e-9);
    EXPECT_EQ(s->butterPack->state(), game::ReleaseDrop::State::Enabled);
}

TEST_F(XueYuStep2Test, ThePackReleasedWhereItWasTakenStillDropsTheButterIntoThePan) {
    auto s = hostStarted<XueYuTask2>("XueYuStep2");
    run(1100);
    tap(kKnob);
    run(600);
    tap(kPack);
    EXPECT_EQ(s->butterPack->state(), game::ReleaseDrop::State::Flying);
    run(350);
    EXPECT_FALSE(s->t_butter->parent()) << "the pack is at butterAni and leaves the view";
    EXPECT_TRUE(s->butterAni->visible());
    run(600);
    EXPECT_FALSE(s->butterAni->parent());
    EXPECT_TRUE(s->butter->visible());
    EXPECT_TRUE(s->hotButter->visible());
    EXPECT_DOUBLE_EQ(s->hotButter->scaleX(), 0);
    EXPECT_EQ(s->step, XueYuTask2::STEP_RONG_JI_BUTTER);
    EXPECT_EQ(game::HintController::getInstance()->pendingCount(Kind::Circle), 1u) << "the melting hint waits 500 ms";
}

TEST_F(XueYuStep2Test, OnlyMovesWithinTheCircleMeltAndEightyOfThemMeltTheButter) {
    auto s = atMelting();
    pressAt({200, 200});
    h.frames(1);
    EXPECT_NEAR(s->butter->x(), 200, 1e-9) << "the lump jumps under the finger, even far outside";
    EXPECT_EQ(countStarted("fx_hot_butter"), 1);
    moveTo({250, 250}, 1, 1);
    EXPECT_DOUBLE_EQ(s->hotButter->scaleX(), 0) << "outside the circle nothing melts";
    EXPECT_NEAR(s->butter->x(), 200, 1e-9);
    rub(40);
    EXPECT_NEAR(s->hotButter->scaleX(), 0.4, 1e-9);
    EXPECT_NEAR(s->butter->scaleX(), 0.6, 1e-9);
    releaseAt({900, 500});
    EXPECT_FALSE(silent("fx_hot_butter")) << "the loop goes on after a release";
    EXPECT_EQ(game::HintController::getInstance()->pendingCount(Kind::Circle), 1u) << "the hint comes back";

    pressAt({900, 500});
    h.frames(1);
    rub(39);
    EXPECT_TRUE(s->melt->isMelting());
    rub(1);
    EXPECT_TRUE(s->melt->isMelted());
    EXPECT_EQ(s->step, XueYuTask2::STEP_BEAF);
    EXPECT_FALSE(s->butter->visible());
    EXPECT_TRUE(silent("fx_hot_butter"));
    const double scale = s->hotButter->scaleX();
    rub(5);
    EXPECT_DOUBLE_EQ(s->hotButter->scaleX(), scale) << "the finished melt takes no more moves";
    releaseAt({900, 500});
}

TEST_F(XueYuStep2Test, TheFishFallsInAndTheSpatulaStartsFromItsHome) {
    auto s = atMelting();
    pressAt(kPool);
    h.frames(1);
    rub(80);
    releaseAt(kPool);
    EXPECT_TRUE(s->food->visible());
    EXPECT_DOUBLE_EQ(s->food->y(), s->posObj["xueYu"].y - 1440);
    run(1900);
    EXPECT_DOUBLE_EQ(s->food->y(), s->posObj["xueYu"].y - 1440) << "it waits two seconds";
    run(650);
    EXPECT_DOUBLE_EQ(s->food->y(), s->posObj["xueYu"].y);
    EXPECT_TRUE(s->chanZi->visible());
    EXPECT_GT(s->chanZi->x(), s->posObj["chanZi"].x);
    EXPECT_FALSE(s->fry->isFrying());
    run(550);
    ASSERT_TRUE(s->fry->isFrying());
    EXPECT_EQ(s->step, XueYuTask2::STEP_JIAN_BEAF);
    EXPECT_NEAR(s->chanZi->x(), s->posObj["chanZi"].x, 1e-9);
    EXPECT_NEAR(s->chanZi->y(), s->posObj["chanZi"].y, 1e-9);
    ASSERT_TRUE(s->fry->particles()) << "hot air over the pan";
    EXPECT_DOUBLE_EQ(s->fry->particles()->x(), s->hotButter->x());
    EXPECT_FALSE(s->xueYuAni->visible());
}

// Held on the fish, the spatula pushes it up and to the left and adds 2 a
// tick: fifty ticks of contact fry it; the cooked layer follows.
TEST_F(XueYuStep2Test, FiftyTicksOfContactFryTheFishAndEndTheStep) {
    auto s = atFrying();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    const double x0 = s->food->x(), y0 = s->food->y();
    pressAt({1500, 900});
    moveTo({x0, y0});
    h.frames(1);
    EXPECT_LT(s->food->x(), x0) << "pushed along the pointer's way: left";
    EXPECT_GT(s->food->y(), y0) << "and down";
    EXPECT_EQ(s->fry->times(), 2);
    const double x1 = s->food->x(), y1 = s->food->y();
    h.frames(1);
    EXPECT_LT(s->food->x(), x1) << "a pointer at rest pushes left";
    EXPECT_LT(s->food->y(), y1) << "and up";
    int ticks = 2;
    while (!s->fry->isDone() && ticks < 80) {
        EXPECT_EQ(s->fry->times(), 2 * ticks);
        EXPECT_DOUBLE_EQ(s->cooked->alpha(), s->fry->times() / 100.0);
        moveTo({s->food->x(), s->food->y()}, 1, 1);
        ++ticks;
    }
    EXPECT_EQ(ticks, 50);
    EXPECT_TRUE(s->fry->isDone());
    EXPECT_DOUBLE_EQ(s->cooked->alpha(), 1);
    EXPECT_EQ(s->step, XueYuTask2::STEP_END);
    EXPECT_GE(s->food->x(), 887);
    EXPECT_LE(s->food->x(), 1018);
    EXPECT_GE(s->food->y(), 335);
    EXPECT_LE(s->food->y(), 561);
    EXPECT_EQ(logs().back(), "香煎鳕鱼step2结束");
    const double spatulaX = s->chanZi->x();
    moveTo({300, 300}, 1, 2);
    EXPECT_GT(s->chanZi->x(), spatulaX) << "leaving to the right, not following the finger";
    releaseAt({300, 300});
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

TEST_F(XueYuStep2Test, DestroyedWhileFryingItFollowsNoPointerAndItsHotAirIsGone) {
    auto s = atFrying();
    auto air = s->fry->particles();
    ASSERT_TRUE(air);
    s->destroy();
    EXPECT_FALSE(air->parent());
    const double x = s->chanZi->x(), fx = s->food->x();
    pressAt({s->food->x(), s->food->y()});
    moveTo({200, 200}, 1, 3);
    releaseAt({200, 200});
    EXPECT_DOUBLE_EQ(s->chanZi->x(), x);
    EXPECT_DOUBLE_EQ(s->food->x(), fx);
    s->destroy();  // again: harmless
}

TEST_F(XueYuStep2Test, DestroyedWhileMeltingItStopsTheLoopAndNoFishComes) {
    auto s = atMelting();
    pressAt(kPool);
    h.frames(1);
    rub(10);
    s->destroy();
    EXPECT_TRUE(silent("fx_hot_butter"));
    rub(80);
    releaseAt(kPool);
    run(4000);
    EXPECT_NEAR(s->hotButter->scaleX(), 0.1, 1e-9);
    EXPECT_FALSE(s->food->visible());
    EXPECT_EQ(game::HintController::getInstance()->pendingCount(Kind::Circle), 0u);
}

}  // namespace
}  // namespace xueyu_test
