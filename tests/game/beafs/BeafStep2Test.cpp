#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BeafFixture.hpp"
#include "game/ui/beafs/BeafTask2.hpp"

namespace beaf_test {
namespace {

using game::BeafTask2;

constexpr engine::Point kKnob = BeafTask2::KNOB_HINT;
constexpr engine::Point kPack{1600, 520};
constexpr engine::Point kPool = game::presets::PAN_CENTRE;

class BeafStep2Test : public BeafFixture {
protected:
    // Built, the knob pressed, the pack dropped: the butter lies in the pan.
    std::shared_ptr<BeafTask2> atMelting() {
        auto s = hostStep<BeafTask2>("BeafStep2");
        run(2100);
        tap(kKnob);
        run(600);
        dragHold(kPack, {400, 300});
        releaseAt({400, 300});
        run(1000);
        EXPECT_TRUE(s->melt->isMelting());
        return s;
    }
    // Rubs the lump around the pool with `moves` moves inside the circle.
    void rub(int moves, int id = 1) { rubAround(kPool, moves, id); }
};

TEST_F(BeafStep2Test, TheKnobWaitsTwoSecondsThenItsPressLightsTheStoveAndBringsThePack) {
    auto s = hostStep<BeafTask2>("BeafStep2");
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    EXPECT_FALSE(s->view->mouseChildren());
    EXPECT_FALSE(s->t_butter->visible());
    EXPECT_DOUBLE_EQ(s->t_butter->x(), s->posObj["t_butter"].x + 1920);
    for (auto* o : {s->food.get(), s->butter.get(), s->butterAni.get(), s->hotButter.get(), s->chanZi.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    EXPECT_DOUBLE_EQ(s->half->alpha(), 0);
    EXPECT_DOUBLE_EQ(s->full->alpha(), 0);

    run(2100);
    EXPECT_EQ(logs().back(), "牛排step2");
    EXPECT_EQ(s->stove->state(), game::StoveSwitch::State::Waiting);
    tap(kKnob);
    EXPECT_EQ(s->switcher->currentFrame(), 6);
    EXPECT_EQ(countStarted("fx_open_fire"), 1);
    tap(kKnob);
    EXPECT_EQ(countStarted("fx_open_fire"), 1) << "a second press does nothing";
    run(600);
    EXPECT_NEAR(s->t_butter->x(), s->posObj["t_butter"].x, 1e-9);
    EXPECT_EQ(s->butterPack->state(), game::ReleaseDrop::State::Enabled);
}

TEST_F(BeafStep2Test, ThePackDropsWhereverItIsReleasedAndTheButterPoursIntoThePan) {
    auto s = hostStep<BeafTask2>("BeafStep2");
    run(2100);
    tap(kKnob);
    run(600);
    tap(kPack);  // released where it was taken
    run(1000);
    EXPECT_FALSE(s->t_butter->parent());
    EXPECT_FALSE(s->butterAni->parent());
    EXPECT_TRUE(s->butter->visible());
    EXPECT_TRUE(s->hotButter->visible());
    EXPECT_DOUBLE_EQ(s->hotButter->scaleX(), 0);
    EXPECT_EQ(s->step, BeafTask2::STEP_RONG_JI_BUTTER);
}

TEST_F(BeafStep2Test, OnlyMovesWithinTheCircleMeltAndEightyOfThemMeltTheButter) {
    auto s = atMelting();
    pressAt({200, 200});
    h.frames(1);
    EXPECT_NEAR(s->butter->x(), 200, 1e-9) << "the lump jumps under the finger";
    EXPECT_EQ(countStarted("fx_hot_butter"), 1);
    moveTo({250, 250}, 1, 1);
    EXPECT_DOUBLE_EQ(s->hotButter->scaleX(), 0) << "outside the circle nothing melts";
    EXPECT_NEAR(s->butter->x(), 200, 1e-9);
    rub(40);
    EXPECT_NEAR(s->hotButter->scaleX(), 0.4, 1e-9);
    EXPECT_NEAR(s->butter->scaleX(), 0.6, 1e-9);
    releaseAt({900, 500});
    EXPECT_FALSE(silent("fx_hot_butter")) << "the loop goes on after a release";

    pressAt({900, 500});
    h.frames(1);
    rub(39);
    EXPECT_TRUE(s->melt->isMelting());
    rub(1);
    EXPECT_TRUE(s->melt->isMelted());
    EXPECT_EQ(s->step, BeafTask2::STEP_BEAF);
    EXPECT_FALSE(s->butter->visible());
    EXPECT_TRUE(silent("fx_hot_butter"));
    releaseAt({900, 500});
}

TEST_F(BeafStep2Test, TheSpatulaFollowsTheBarePointerAndFriesTheSteakToTheEnd) {
    auto s = atMelting();
    pressAt(kPool);
    h.frames(1);
    rub(80);
    releaseAt(kPool);
    run(2700 + 700);
    ASSERT_TRUE(s->fry->isFrying());
    EXPECT_EQ(s->step, BeafTask2::STEP_JIAN_BEAF);
    EXPECT_NEAR(s->chanZi->x(), kPool.x + 60, 1e-6) << "the spatula starts at the last melting move";

    // A finger at rest over the steak pushes it left and up; the spatula
    // follows every move of a finger, pressed anywhere.
    const double x0 = s->food->x(), y0 = s->food->y();
    pressAt({x0, y0 + 300});
    moveTo({x0, y0}, 1, 0);
    h.frames(1);
    h.frames(1);
    EXPECT_LT(s->food->x(), x0);
    EXPECT_LT(s->food->y(), y0);

    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    // Chase the steak: the pointer follows it about.
    ASSERT_TRUE(h.runUntil(
        [&] {
            if (s->fry->isFrying()) moveTo({s->food->x(), s->food->y()}, 1, 0);
            return s->fry->isDone();
        },
        600));
    EXPECT_GE(s->fry->times(), 200);
    EXPECT_DOUBLE_EQ(s->full->alpha(), (s->fry->times() - 100) / 100.0);
    EXPECT_LT(s->half->alpha(), 1);
    EXPECT_GE(s->food->x(), 818);
    EXPECT_LE(s->food->x(), 1018);
    EXPECT_EQ(logs().back(), "牛排step2结束");
    releaseAt({s->food->x(), s->food->y()});
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

TEST_F(BeafStep2Test, DestroyedWhileFryingItFollowsNoPointerAndItsHotAirIsGone) {
    auto s = atMelting();
    pressAt(kPool);
    h.frames(1);
    rub(80);
    releaseAt(kPool);
    run(3400);
    ASSERT_TRUE(s->fry->isFrying());
    ASSERT_TRUE(s->fry->particles());
    auto air = s->fry->particles();
    s->destroy();
    EXPECT_FALSE(air->parent());
    const double x = s->chanZi->x();
    pressAt({300, 300});
    moveTo({200, 200}, 1, 3);
    releaseAt({200, 200});
    EXPECT_DOUBLE_EQ(s->chanZi->x(), x);
    s->destroy();  // again: harmless
}

}  // namespace
}  // namespace beaf_test
