/*
 * Drives the soup's pot step on a kitchen harness from the first press of the knob to the closing
 * stars, and checks clips, sounds, logs and timings at each sub-step. Every test builds its own
 * step, lets SoupPlayer play quickly through the sub-steps that come before, and then handles the
 * one under test finger move by finger move. The fixture and the player act on the same harness,
 * so a press by one and a release by the other reach the same stage. Sub-steps can only be played
 * forward, so a test has to visit them in rising order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MushroomMoves.hpp"
#include "game/ui/mushroom/MushroomTask2.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace mushroom_test {
namespace {

using game::MushroomTask2;
using game::ReleaseDrop;
using game::ZonePour;
using test_support::dist;

// The harness comes from the base class, which is constructed before the members, so the player
// below can bind to it. Loading is limited to the mushroom soup's food.
class PotStepTest : public test_support::KitchenFixture {
protected:
    PotStepTest() : KitchenFixture({game::Constant::FOOD_MUSHROOM_SOAP}) {}
    std::shared_ptr<MushroomTask2> built() { return hostStep<MushroomTask2>("MushroomStep2"); }
    bool waitFor(const std::function<bool()>& pred, int frames = 400) { return h.runUntil(pred, frames); }
    // The player's ASSERTs leave only the player's own functions. After a failed playTo the
    // calling test runs on unless it asks HasFatalFailure itself.
    void playTo(MushroomTask2& s, int state) { soup.playTo(s, state); }
    // Plays on to sub-step `state` and gives its pour once that takes the
    // tool; null (the failure noted) when either does not come.
    ZonePour* enabledPour(MushroomTask2& s, int state, std::shared_ptr<ZonePour> MushroomTask2::*pour) {
        playTo(s, state);
        // Without this check the wait below would run its 400 frames on a step that never reached
        // `state`, and add a second, misleading failure.
        if (HasFatalFailure()) return nullptr;
        // The member pointer picks which of the step's pours is meant. The step's shared_ptr keeps
        // owning it, so the raw pointer handed back is good only while the step holds that pour.
        auto& p = *(s.*pour);
        if (waitFor([&] { return p.isEnabled(); })) return &p;
        // ADD_FAILURE because ASSERT macros need a function that returns void, and this one
        // returns a pointer.
        ADD_FAILURE() << "the pour of sub-step " << state << " never takes its tool";
        return nullptr;
    }
    SoupPlayer soup{h};
};

// The opening second is split into a tap at 500 ms, which must do nothing, and a tap after 1100
// ms, which must light the hob.
TEST_F(PotStepTest, NothingTakesAPressForASecondThenTheKnobWaitsForOnePress) {
    auto s = built();
    EXPECT_EQ(s->step, MushroomTask2::STEP_WAIT);
    // These clips start hidden and are shown by later sub-steps. The loop prints the clip's name,
    // so a failure tells which one was showing.
    for (auto* o : {s->chanzi.get(), s->t_butter.get(), s->t_mianfen.get(), s->t_water.get(), s->t_mushroom.get(),
                    s->t_milk.get(), s->butterAni.get(), s->mushroomAni.get(), s->mianfenAni.get(), s->waterAni.get(),
                    s->milkAni.get(), s->butter.get(), s->yMianFen.get(), s->jiaoban1.get(), s->complete1.get(),
                    s->mushroom.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    // The growing layers are held back by scale instead of visibility: they start at 0 and their
    // sub-step scales them up.
    for (auto* o : {s->mianfen.get(), s->water.get(), s->hotOil.get()}) EXPECT_DOUBLE_EQ(o->scaleX(), 0) << o->name();
    ASSERT_EQ(s->slices.size(), 7u);
    // Frame 1 is the raw look of a slice. Frame 2, the fried one, is checked in the frying test.
    for (const auto& p : s->slices) EXPECT_EQ(p->currentFrame(), 1);
    EXPECT_FALSE(s->chanzi->mouseEnabled());

    run(500);
    tap(knobAt(*s));
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    EXPECT_EQ(countStarted("fx_open_fire"), 0);
    run(600);
    EXPECT_EQ(logs(), std::vector<std::string>{"马蘑菇汤step2开始"});
    EXPECT_TRUE(s->switcher->isPlaying()) << "the knob's attract animation";
    // Frame 4 is the lit knob, so the attract animation has to loop without reaching it. Twelve
    // frames are stepped one at a time to catch a single wrong one.
    for (int i = 0; i < 12; ++i) {
        h.frames(1);
        EXPECT_NE(s->switcher->currentFrame(), 4) << "the wobble never shows the on look";
    }
    // The same tap now sets the lit frame, stops the animation, sounds the fire and moves the step
    // on, all without further waiting.
    tap(knobAt(*s));
    EXPECT_EQ(s->switcher->currentFrame(), 4);
    EXPECT_FALSE(s->switcher->isPlaying());
    EXPECT_EQ(countStarted("fx_open_fire"), 1);
    EXPECT_EQ(s->step, MushroomTask2::STEP_BUTTER);
    tap(knobAt(*s));
    EXPECT_EQ(countStarted("fx_open_fire"), 1) << "the knob answers once";
    // The pack starts 1000 px right of its saved home and has slid in 600 ms later. Only then does
    // the drop take a finger.
    EXPECT_DOUBLE_EQ(s->t_butter->x(), s->posObj.at("t_butter").x + 1000);
    run(600);
    EXPECT_NEAR(s->t_butter->x(), s->posObj.at("t_butter").x, 1e-9);
    EXPECT_EQ(s->butterPack->state(), ReleaseDrop::State::Enabled);
}

TEST_F(PotStepTest, ThePackDropsWhereverItIsLetGoAndTheButterMeltsByItselfInFiveSeconds) {
    auto s = built();
    playTo(*s, MushroomTask2::STEP_BUTTER);
    ASSERT_TRUE(waitFor([&] { return s->butterPack->state() == ReleaseDrop::State::Enabled; }));
    // (300, 900) is well away from the pot, which shows that the release point does not matter for
    // this drop.
    dragHold(homeOf(*s, "t_butter"), {300, 900});
    run(300);
    EXPECT_DOUBLE_EQ(s->t_butter->scaleX(), 1.1) << "grabbed";
    releaseAt({300, 900});
    EXPECT_EQ(s->butterPack->state(), ReleaseDrop::State::Flying);
    // Two stretches of 550 ms: the first covers the pack's flight, after which it leaves the stage
    // and the butter's animation shows; the second covers that animation, after which the butter
    // lies in the pot and melting begins.
    run(550);
    EXPECT_FALSE(s->t_butter->parent());
    EXPECT_TRUE(s->butterAni->visible());
    run(550);
    EXPECT_FALSE(s->butterAni->parent());
    EXPECT_TRUE(s->butter->visible());
    ASSERT_EQ(s->step, MushroomTask2::STEP_RONG_JI_BUTTER);
    EXPECT_EQ(countStarted("fx_hot_butter"), 1);

    // Half of the five seconds, so alpha is about 0.5. The tolerance takes up the time already
    // melted during the previous run. The oil is compared with the alpha actually reached, so that
    // check can be exact.
    run(2500);
    EXPECT_NEAR(s->butter->alpha(), 0.5, 0.05);
    EXPECT_DOUBLE_EQ(s->hotOil->scaleX(), 1 - s->butter->alpha());
    EXPECT_EQ(s->step, MushroomTask2::STEP_RONG_JI_BUTTER);
    ASSERT_TRUE(waitFor([&] { return s->step == MushroomTask2::STEP_MIANFEN; }, 80));
    EXPECT_DOUBLE_EQ(s->butter->alpha(), 0);
    EXPECT_DOUBLE_EQ(s->hotOil->scaleX(), 1) << "the last tick may pass the end; the pool is whole";
    EXPECT_TRUE(silent("fx_hot_butter"));
    EXPECT_TRUE(s->t_mianfen->visible()) << "the flour bag comes in";
}

// The three pours of the step, each played in turn on one step.
TEST_F(PotStepTest, ThePoursPourOnlyInsideTheirZonesKeepTheirTimeAndGrowTheirLayers) {
    // One row per pour. `in` and `out` are stage points inside and outside the pour's zone,
    // `emitterOffset` runs from the finger to where the particles start, and `tilt` is the tool's
    // rotation while it pours.
    struct Case {
        const char* name;
        int state;
        std::shared_ptr<ZonePour> MushroomTask2::*pour;
        engine::Point in, out;
        engine::Point emitterOffset;
        double tilt;
        std::string sound;
        int durationMs;
        // The growing layer's scale for a pour time.
        std::function<double(const MushroomTask2&)> layer;
        // Flour and water show nothing for the first 500 ms and then grow over 3000: at 2000 ms
        // the scale is 0.5, at 3500 it is 1. Milk swells the finished soup from 1 to 1.1, so 1.05
        // at 1000 ms.
        std::function<double(int)> expected;
        // How far right of the held point the emptied tool travels as it fades out.
        double exitDx;
    };
    // The rows must stay in the order of the sub-steps, because one step is played through all of
    // them and playTo cannot go back.
    const Case cases[] = {
        // clang-format off
        {"flour", MushroomTask2::STEP_MIANFEN, &MushroomTask2::flourPour, kOverPot, {1430, 380}, {-130, 90}, -73,
         "fx_pure_mianfen", 3500, [](const MushroomTask2& s) { return s.mianfen->scaleX(); },
         [](int t) { return t < 500 ? 0.0 : (t - 500) / 3000.0; }, 1920},
        {"water", MushroomTask2::STEP_WATER, &MushroomTask2::waterPour, kOverPotWater, {1000, 850}, {-10, 20}, -62,
         "fx_dao_shui", 3500, [](const MushroomTask2& s) { return s.water->scaleX(); },
         [](int t) { return t < 500 ? 0.0 : (t - 500) / 3000.0; }, 1920},
        {"milk", MushroomTask2::STEP_MILK, &MushroomTask2::milkPour, kOverPot, {805, 380}, {-150, 31}, -70,
         "fx_dao_shui", 2000, [](const MushroomTask2& s) { return s.complete1->scaleX(); },
         [](int t) { return 1 + 0.1 * t / 2000; }, 500},
        // clang-format on
    };
    auto s = built();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* enabled = enabledPour(*s, c.state, c.pour);
        // A later row would start from the wrong sub-step, so the whole test ends here.
        if (!enabled) return;
        auto& pour = *enabled;
        const auto& tool = pour.member().hold.tool;
        const engine::Point home = homeOf(*s, tool->name());
        // A baseline rather than zero, since water and milk share one sound and the milk row would
        // otherwise count the water's starts.
        const int sounds = countStarted(c.sound);
        pressAt(home);
        ASSERT_TRUE(pour.particles()) << "made at the press";
        run(300);
        EXPECT_DOUBLE_EQ(tool->scaleX(), 1.1);
        // Carrying the tool outside the zone first proves that holding it is not enough to pour.
        moveTo(c.out, 1, 1);
        EXPECT_EQ(pour.objStatus(), ZonePour::HELD) << "outside the zone";
        EXPECT_EQ(countStarted(c.sound), sounds);
        moveTo(c.in, 1, 0);
        EXPECT_EQ(pour.objStatus(), ZonePour::POURING);
        EXPECT_EQ(countStarted(c.sound), sounds + 1);
        EXPECT_TRUE(pour.particles()->isStarting());
        // For the flour the finger at (1100, 380) with offset (-130, 90) puts the emitter at (970,
        // 470).
        EXPECT_EQ(emitterOf(*pour.particles()), (engine::Point{c.in.x + c.emitterOffset.x, c.in.y + c.emitterOffset.y}));
        run(400);
        EXPECT_DOUBLE_EQ(tool->rotation(), c.tilt);
        // The expected scale is worked out from the pour's own time, so the comparison is exact
        // whatever the frame length. At this first reading flour and water are still in their flat
        // 500 ms; the second reading, near 800 ms, expects about 0.1.
        EXPECT_DOUBLE_EQ(c.layer(*s), c.expected(pour.times()));
        run(400);
        EXPECT_DOUBLE_EQ(c.layer(*s), c.expected(pour.times()));
        // Leaving pauses the time, the flow and the sound.
        moveTo(c.out, 1, 0);
        const int t = pour.times();
        run(400);
        EXPECT_EQ(pour.times(), t);
        EXPECT_TRUE(pour.particles()->isPaused());
        EXPECT_TRUE(silent(c.sound));
        EXPECT_DOUBLE_EQ(tool->rotation(), 0);
        // A release inside the zone sends the tool home and keeps the time.
        moveTo(c.in, 1, 1);
        releaseAt(c.in);
        // Read right after the release, so any time added while the tool flies home would show up
        // below.
        const int kept = pour.times();
        run(400);
        EXPECT_EQ(pour.times(), kept);
        EXPECT_DOUBLE_EQ(tool->x(), s->posObj.at(tool->name()).x);
        EXPECT_DOUBLE_EQ(tool->rotation(), 0);
        EXPECT_DOUBLE_EQ(tool->scaleX(), 1.1) << "the grab scale stays";
        EXPECT_TRUE(silent(c.sound));
        // The next hold goes on from there to the duration; the next sub-step
        // begins at once while the tool leaves.
        dragHold(home, c.in);
        ASSERT_TRUE(waitFor([&] { return pour.isComplete(); }, 200));
        // The finger is still down here. The step moves on at completion without waiting for a
        // release, and the drag controller is already gone, so the finger no longer steers the
        // leaving tool.
        EXPECT_NE(s->step, c.state);
        EXPECT_FALSE(pour.dragCtrller());
        EXPECT_TRUE(silent(c.sound));
        // At least, not equal: the last tick may carry the time past the duration.
        EXPECT_GE(c.layer(*s), c.expected(c.durationMs));
        run(600);
        // Flour ends at 1100 + 1920 = 3020, milk at 1100 + 500 = 1600.
        EXPECT_NEAR(tool->x(), c.in.x + c.exitDx, 1e-9) << "from where it was held";
        EXPECT_NEAR(tool->alpha(), 0, 1e-9);
        // Lifts the finger so that the next row can press with it again.
        releaseAt(c.in);
    }
}

// The pours are left unfinished here. The next row's playTo completes the previous one before it
// goes on.
TEST_F(PotStepTest, ShortPoursDuringAPraiseVoiceSoundEachPoursLoopOnlyWhilePouring) {
    struct Case {
        const char* name;
        int state;
        std::shared_ptr<ZonePour> MushroomTask2::*pour;
        engine::Point in;
        const char* sound;
    };
    const Case cases[] = {
        {"flour", MushroomTask2::STEP_MIANFEN, &MushroomTask2::flourPour, kOverPot, "fx_pure_mianfen"},
        {"water", MushroomTask2::STEP_WATER, &MushroomTask2::waterPour, kOverPotWater, "fx_dao_shui"},
        {"milk", MushroomTask2::STEP_MILK, &MushroomTask2::milkPour, kOverPot, "fx_dao_shui"},
    };
    auto s = built();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* pour = enabledPour(*s, c.state, c.pour);
        if (!pour) return;
        const engine::Point home = homeOf(*s, pour->member().hold.tool->name());
        // The first callback starts a pour and the second ends it. The 400 ms after the release
        // let the tool get home, where the next dragHold has to find it.
        expectLoopOnlyWhilePouring(
            c.sound, [&] { dragHold(home, c.in); },
            [&] {
                releaseAt(c.in);
                run(400);
            });
    }
}

// The stirring time runs in a short window that a press or a move over the roux opens, and stands
// still otherwise.
TEST_F(PotStepTest, TheRouxStirsOnlyWhileTheSpatulaMovesOverItOrForHalfASecondAfter) {
    auto s = built();
    const engine::Point pot = potAt(*s);
    playTo(*s, MushroomTask2::STEP_RONG_JI_MIANFEN);
    // The roux layer is visible but fully transparent, since the stirring fades it in through
    // alpha.
    EXPECT_TRUE(s->yMianFen->visible());
    EXPECT_DOUBLE_EQ(s->yMianFen->alpha(), 0);
    EXPECT_TRUE(s->hotOil->visible());
    ASSERT_TRUE(waitFor([&] { return s->rouxStir->isStirring(); }));
    EXPECT_FALSE(s->hotOil->visible());
    EXPECT_NEAR(s->chanzi->x(), s->posObj.at("chanzi").x, 1e-9);
    run(600);
    EXPECT_EQ(s->rouxStir->times(), 0) << "no stirring before the first press";

    // A press far from the pot puts the spatula there and gives half a second.
    pressAt({200, 200});
    EXPECT_DOUBLE_EQ(s->chanzi->x(), 200);
    run(1000);
    // A whole second passes but at most 500 ms count. The lower bound of 400 leaves room for the
    // window to close on a frame boundary.
    const int held = s->rouxStir->times();
    EXPECT_GT(held, 400);
    EXPECT_LE(held, 500);
    run(500);
    EXPECT_EQ(s->rouxStir->times(), held);
    moveTo({250, 250}, 1, 3);
    EXPECT_EQ(s->rouxStir->times(), held) << "moves off the roux do not stir";
    EXPECT_EQ(countStarted("fx_jiao_ban"), 0);
    // Over the roux: the sound and the layer follow.
    moveTo(pot, 1, 1);
    EXPECT_EQ(countStarted("fx_jiao_ban"), 1);
    // A second move over the roux while the stirring sound still plays must not start it again, so
    // the count stays at one.
    moveTo({pot.x + 20, pot.y}, 1, 1);
    EXPECT_EQ(countStarted("fx_jiao_ban"), 1) << "tried while the last one plays";
    EXPECT_GT(s->rouxStir->times(), held);
    // The layer's alpha is the stirred share of 3000 ms: 750 ms would give 0.25.
    EXPECT_DOUBLE_EQ(s->yMianFen->alpha(), s->rouxStir->times() / 3000.0);
    releaseAt({pot.x + 20, pot.y});
    run(600);
    EXPECT_DOUBLE_EQ(s->chanzi->x(), pot.x + 20) << "the spatula stays where it was let go";

    pressAt(pot);
    int i = 0;
    // Swinging 60 px to either side on each poll keeps the spatula moving over the roux, so the
    // half-second window never runs out before the sub-step ends.
    ASSERT_TRUE(waitFor([&] {
        ++i;
        moveTo({pot.x + (i % 2 ? 60.0 : -60.0), pot.y});
        return s->step != MushroomTask2::STEP_RONG_JI_MIANFEN;
    }));
    EXPECT_EQ(s->step, MushroomTask2::STEP_WATER);
    EXPECT_GE(s->rouxStir->times(), 3000);
    EXPECT_FALSE(s->rouxStir->dragCtrller()) << "the drag ends under the finger";
    run(600);
    // 800 px left of where the last move left it (60 px either side of the pot).
    EXPECT_NEAR(std::abs(s->chanzi->x() - (pot.x - 800)), 60, 1e-9);
    EXPECT_NEAR(s->chanzi->alpha(), 0, 1e-9);
    EXPECT_TRUE(s->t_water->visible()) << "the water jug comes in";
    releaseAt(pot);
}

// The 3000 ms of this stirring fall into two halves of 1500: water and roux fade into the mixture,
// then the mixture fades into the soup base.
TEST_F(PotStepTest, TheSecondStirringTurnsWaterAndRouxIntoTheMixtureThenIntoTheSoupBase) {
    auto s = built();
    const engine::Point pot = potAt(*s);
    playTo(*s, MushroomTask2::STEP_RONG_JI_WATER);
    EXPECT_FALSE(s->mianfen->visible());
    EXPECT_TRUE(s->yMianFen->visible());
    EXPECT_DOUBLE_EQ(s->complete1->alpha(), 0);
    EXPECT_DOUBLE_EQ(s->jiaoban1->alpha(), 0);
    // The first stirring left the spatula at the finger's height, so it has to be put back before
    // it slides in again.
    EXPECT_DOUBLE_EQ(s->chanzi->y(), s->posObj.at("chanzi").y) << "placed back at its home height";
    ASSERT_TRUE(waitFor([&] { return s->waterStir->isStirring(); }));
    pressAt(pot);
    int i = 0;
    // `i` lives outside the lambda, so the left and right swings carry on across the calls and the
    // final loop.
    auto stirUntil = [&](int ms) {
        return waitFor([&] {
            ++i;
            moveTo({pot.x + (i % 2 ? 60.0 : -60.0), pot.y});
            return s->waterStir->times() >= ms;
        });
    };
    ASSERT_TRUE(stirUntil(700));
    // Must be read inside the first half. At 750 ms the mixture would be at 0.5, and water and
    // roux at 0.5 as well.
    const double a = s->waterStir->times() / 1500.0;
    EXPECT_DOUBLE_EQ(s->jiaoban1->alpha(), a);
    EXPECT_DOUBLE_EQ(s->water->alpha(), 1 - a);
    EXPECT_DOUBLE_EQ(s->yMianFen->alpha(), 1 - a);
    EXPECT_DOUBLE_EQ(s->complete1->alpha(), 0);
    ASSERT_TRUE(stirUntil(2200));
    // Progress through the second half: 2250 ms would give 0.5, with the soup base and the mixture
    // crossing over.
    const double b = (s->waterStir->times() - 1500) / 1500.0;
    EXPECT_FALSE(s->yMianFen->visible());
    EXPECT_DOUBLE_EQ(s->complete1->alpha(), b);
    EXPECT_DOUBLE_EQ(s->jiaoban1->alpha(), 1 - b);
    ASSERT_TRUE(waitFor([&] {
        ++i;
        moveTo({pot.x + (i % 2 ? 60.0 : -60.0), pot.y});
        return s->step != MushroomTask2::STEP_RONG_JI_WATER;
    }));
    EXPECT_EQ(s->step, MushroomTask2::STEP_MUSHROOM);
    EXPECT_DOUBLE_EQ(s->complete1->alpha(), 1);
    EXPECT_TRUE(s->t_mushroom->visible()) << "the bowl comes in";
    releaseAt(pot);
}

TEST_F(PotStepTest, TheBowlTakenBackDuringItsFlightDropsTheSlicesOnlyAfterAWholeFlight) {
    auto s = built();
    playTo(*s, MushroomTask2::STEP_MUSHROOM);
    ASSERT_TRUE(waitFor([&] { return s->bowl->state() == ReleaseDrop::State::Enabled; }));
    tap(homeOf(*s, "t_mushroom"));
    // Early enough to catch the bowl in the air, since a flight is over within 550 ms.
    run(250);
    ASSERT_EQ(s->bowl->state(), ReleaseDrop::State::Flying);
    const engine::Point mid = s->t_mushroom->localToGlobal({0, 0});
    pressAt(mid);
    // Longer than the rest of the interrupted flight, so an end callback that was still pending
    // would have dropped the slices by now.
    run(600);
    EXPECT_FALSE(s->mushroomAni->visible());
    EXPECT_TRUE(s->t_mushroom->parent()) << "back in the hand";
    EXPECT_NEAR(dist(s->t_mushroom->localToGlobal({0, 0}), mid), 0, 1e-6);
    releaseAt(mid);
    // The second flight takes its full time again from the new release point; nothing of the first
    // one is credited.
    run(550);
    EXPECT_FALSE(s->t_mushroom->parent());
    EXPECT_TRUE(s->mushroomAni->visible());
    // The sub-step changes only when the falling animation is over, not when the bowl is gone.
    EXPECT_EQ(s->step, MushroomTask2::STEP_MUSHROOM);
    run(550);
    EXPECT_FALSE(s->mushroomAni->parent());
    EXPECT_TRUE(s->mushroom->visible());
    EXPECT_EQ(s->step, MushroomTask2::STEP_CHAN_ZI);
    // The spatula comes back from a further 800 px left, at its height.
    const double y = s->chanzi->y();
    ASSERT_TRUE(waitFor([&] { return s->step == MushroomTask2::STEP_JIAO_BAN; }, 40));
    EXPECT_NEAR(s->chanzi->x(), s->posObj.at("chanzi").x, 1e-9);
    EXPECT_DOUBLE_EQ(s->chanzi->y(), y);
    EXPECT_NEAR(s->chanzi->alpha(), 1, 1e-9);
}

TEST_F(PotStepTest, FryingPushesEachTouchedSliceAndOnlyThoseTurnFriedThenTheMilkComes) {
    auto s = built();
    playTo(*s, MushroomTask2::STEP_JIAO_BAN);
    ASSERT_TRUE(s->fry->isFrying());
    // One slice pushed once adds 5 to the progress.
    const auto p0 = s->slices[0]->localToGlobal({0, 0});
    const auto& others = s->slices;
    pressAt({p0.x, p0.y});
    moveTo({p0.x + 3, p0.y + 3}, 1, 0);
    // Slices may lie close enough for one move to push several, so the expected progress is
    // counted instead of assumed: two touched slices give 10.
    std::size_t touched = 0;
    for (std::size_t i = 0; i < others.size(); ++i) touched += s->fry->isPushed(i);
    ASSERT_GE(touched, 1u);
    run(1000);
    // The second that passed adds nothing: frying progress comes from pushes, not from time.
    EXPECT_EQ(s->fry->times(), int(5 * touched));
    EXPECT_GT(s->slices[0]->rotation(), 0) << "a pushed slice turns";

    // Chase only the first slice to the end.
    engine::Point last;
    ASSERT_TRUE(waitFor(
        [&] {
            // Checked before moving, so `last` stays the point where the spatula was when the
            // frying ended. Its exit is measured from there.
            if (s->fry->isDone()) return true;
            const auto p = s->slices[0]->localToGlobal({0, 0});
            // Aims a few pixels off the slice's present position, because each push moves it. The
            // side follows the parity of the progress.
            last = {p.x + (s->fry->times() % 2 ? 6.0 : -6.0), p.y + 6};
            moveTo(last, 1, 0);
            return false;
        },
        1500));
    EXPECT_EQ(s->step, MushroomTask2::STEP_MILK);
    EXPECT_GE(s->fry->times(), MushroomTask2::FRIED_AT);
    EXPECT_EQ(s->slices[0]->currentFrame(), 2);
    // Reaching the end must not turn all the slices: those never pushed keep frame 1. Pushed or
    // not, each has to stay within 220 on both axes.
    for (std::size_t i = 0; i < others.size(); ++i) {
        EXPECT_EQ(s->slices[i]->currentFrame(), s->fry->isPushed(i) ? 2 : 1) << i;
        EXPECT_LE(std::abs(s->slices[i]->x()), 220);
        EXPECT_LE(std::abs(s->slices[i]->y()), 220);
    }
    EXPECT_FALSE(s->fry->dragCtrller());
    // The milk waits until the spatula has left, which takes about half a second.
    EXPECT_FALSE(s->t_milk->visible());
    run(520);
    EXPECT_NEAR(s->chanzi->x(), last.x - 1920, 1e-9);
    EXPECT_NEAR(s->chanzi->alpha(), 1, 1e-9) << "it leaves without fading";
    ASSERT_TRUE(waitFor([&] { return s->t_milk->visible(); }, 10));
    EXPECT_LT(s->t_milk->alpha(), 0.5) << "fading in";
    // Caught within the first frames of the slide from 800 px away, so it must still be more than
    // 400 px from home.
    EXPECT_GT(s->t_milk->x(), s->posObj.at("t_milk").x + 400) << "from 800 px right";
    run(600);
    EXPECT_NEAR(s->t_milk->alpha(), 1, 1e-9);
    EXPECT_TRUE(s->milkPour->isEnabled());
    releaseAt(p0);
}

TEST_F(PotStepTest, TheMilkEndsTheStepWithStarsAtThePot) {
    auto s = built();
    bool completed = false;
    // Registered before playing on, so the event cannot be missed if it comes during the last
    // sub-step.
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    playTo(*s, MushroomTask2::STEP_END);
    EXPECT_EQ(logs().back(), "马蘑菇汤step2结束");
    EXPECT_EQ(starVoices(soundsStarted()), 1);
    // The burst is looked up by its symbol name among the view's children and must sit exactly at
    // the pot. Other clips of that kind elsewhere would not count.
    bool stars = false;
    for (int i = 0; i < s->view->numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<engine::MovieClip>(s->view->getChildAt(i));
            c && c->symbolName() == "TPL_STAR_EFFECT1")
            stars = stars || (c->x() == s->productView->x() && c->y() == s->productView->y());
    EXPECT_TRUE(stars);
    ASSERT_TRUE(waitFor([&] { return completed; }, 200));
}

TEST_F(PotStepTest, DestroyedMidPourTheLoopStopsAndNoLaterEventDoesAnything) {
    auto s = built();
    playTo(*s, MushroomTask2::STEP_MIANFEN);
    ASSERT_TRUE(waitFor([&] { return s->flourPour->isEnabled(); }));
    dragHold(homeOf(*s, "t_mianfen"), kOverPot);
    run(500);
    // Held here so that the particle system outlives the step and its missing parent can still be
    // checked after destroy.
    auto ps = s->flourPour->particles();
    ASSERT_TRUE(ps);
    const int t = s->flourPour->times();
    s->destroy();
    EXPECT_TRUE(silent("fx_pure_mianfen"));
    EXPECT_FALSE(ps->parent());
    // Longer than the flour's whole 3500 ms, so a timer still running would have finished the pour
    // and moved the step on.
    run(4000);
    EXPECT_EQ(s->flourPour->times(), t);
    EXPECT_EQ(s->step, MushroomTask2::STEP_MIANFEN);
    moveTo({1300, 300}, 1, 2);
    EXPECT_DOUBLE_EQ(s->t_mianfen->x(), kOverPot.x) << "left where it was held";
    releaseAt({1300, 300});
    // Destroying an already destroyed step has to pass without trouble too.
    s->destroy();
}

TEST_F(PotStepTest, DestroyedMidStirTheSpatulaFollowsNoFingerAndTheTimeStands) {
    auto s = built();
    const engine::Point pot = potAt(*s);
    playTo(*s, MushroomTask2::STEP_RONG_JI_MIANFEN);
    ASSERT_TRUE(waitFor([&] { return s->rouxStir->isStirring(); }));
    pressAt(pot);
    moveTo({pot.x + 40, pot.y}, 1, 2);
    // The finger stays down across the destroy, so the moves that follow would still drag the
    // spatula if a listener were left.
    s->destroy();
    const int t = s->rouxStir->times();
    // The spatula has to stay at 40 px right of the pot while the finger goes 80 px to the left of
    // it.
    moveTo({pot.x - 40, pot.y}, 1, 5);
    EXPECT_DOUBLE_EQ(s->chanzi->x(), pot.x + 40);
    EXPECT_EQ(s->rouxStir->times(), t);
    releaseAt(pot);
}

}  // namespace
}  // namespace mushroom_test
