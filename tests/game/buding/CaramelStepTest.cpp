/*
 * Plays the caramel step alone, from the first press on the knob through water, sugar and two
 * stirrings to the second press that ends it. A chain of helpers, from built() to atStirring(),
 * replays the step up to a given stage, the later ones checking that the next tool is live before
 * they return. Pours are driven by time, with the finger held still, while stirring is driven by
 * moves that each add a fixed amount. The tests therefore count milliseconds for the one and moves
 * for the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "BuDingMoves.hpp"
#include "game/ui/buding/BuDingStep1.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace buding_test {
namespace {

using game::BuDingStep1;
using Kind = game::HintController::HintKind;

// Where the held jug and bag are in the pour zone (the jug's origin at
// (1100, 350)), and the jug outside it.
constexpr engine::Point kJugInZone{1180, 350};
constexpr engine::Point kJugOutside{1680, 800};
constexpr engine::Point kBagInZone{1100, 500};

// Each stage helper from started() on calls the one before it, so changing an early wait shifts
// the later stages too. The stored points are filled by built() and mean nothing before it has
// run.
class CaramelStepTest : public test_support::KitchenFixture {
protected:
    CaramelStepTest() : KitchenFixture({game::Constant::FOOD_BU_DING}) {}

    // The step built, and where its knob, jug, bag and pot stand read from
    // its clips.
    std::shared_ptr<BuDingStep1> built() {
        auto s = hostStep<BuDingStep1>("BuDingStep1");
        // Read once, in stage coordinates, so a test can press the same places after the clips
        // have moved or gone.
        knob_ = knobAt(*s);
        jugGrab_ = jugGrab(*s);
        bag_ = homeOf(*s, "t_sugar");
        pot_ = potAt(*s);
        return s;
    }
    std::shared_ptr<BuDingStep1> started() {
        auto s = built();
        s->start();
        h.frames(1);
        return s;
    }
    // The knob pressed and the jug in place.
    std::shared_ptr<BuDingStep1> atWater() {
        auto s = started();
        tap(knob_);
        // The jug needs this time to slide in; the knob test finds it home and enabled 550 ms
        // after the press.
        run(600);
        EXPECT_TRUE(s->waterPour->isEnabled());
        return s;
    }
    // Holds the grabbed tool still until `pour` has completed.
    void pourToTheEnd(game::ZonePour& pour, engine::Point from, engine::Point to) {
        dragHold(from, to);
        // A failed ASSERT leaves this helper only, with the finger still down, and the calling
        // test goes on. The limit of 200 counts ticks, not milliseconds.
        ASSERT_TRUE(h.runUntil([&] { return pour.isComplete(); }, 200));
        releaseAt(to);
    }
    std::shared_ptr<BuDingStep1> atSugar() {
        auto s = atWater();
        pourToTheEnd(*s->waterPour, jugGrab_, kJugInZone);
        run(600);
        EXPECT_TRUE(s->sugarPour->isEnabled());
        return s;
    }
    // The spatula in and the boil begun.
    std::shared_ptr<BuDingStep1> atStirring() {
        auto s = atSugar();
        pourToTheEnd(*s->sugarPour, bag_, kBagInZone);
        // The spatula slides in during this wait, and the boil begins only once it is there.
        run(600);
        EXPECT_TRUE(s->stir->isListening());
        return s;
    }
    // `n` moves around the pot's centre at radius 150, `deg` degrees apart,
    // from angle `from` (degrees); returns the angle reached.
    double circle(int n, double from = 0, double deg = 10, int id = 1) {
        double a = from;
        for (int i = 0; i < n; ++i) {
            // The angle grows before the move, so `from` itself is not visited: circle(3, 30)
            // touches 40, 50 and 60 degrees, and passing the returned 60 to the next call goes on
            // without a gap.
            a += deg;
            const double r = a * std::numbers::pi / 180;
            moveTo({pot_.x + 150 * std::cos(r), pot_.y + 150 * std::sin(r)}, id);
        }
        return a;
    }

    engine::Point knob_, jugGrab_, bag_, pot_;
};

TEST_F(CaramelStepTest, TheKnobInvitesAPressThatSilentlyLightsTheStoveAndBringsTheJug) {
    auto hints = game::HintController::getInstance();
    auto s = built();
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    for (auto* o : {s->t_water.get(), s->t_sugar.get(), s->sugarAni.get(), s->waterAni.get(), s->chanzi.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    EXPECT_DOUBLE_EQ(s->water->scaleX(), 0);
    EXPECT_DOUBLE_EQ(s->jiaoTang->alpha(), 0);

    s->start();
    EXPECT_TRUE(s->switcher->isPlaying()) << "the attract animation";
    run(1100);
    auto finger = hints->finger(Kind::Click);
    ASSERT_TRUE(finger && finger->visible());
    EXPECT_NEAR(finger->x(), knob_.x, 1e-9);
    EXPECT_NEAR(finger->y(), knob_.y, 1e-9);
    tap(knob_);
    EXPECT_FALSE(finger->visible());
    EXPECT_EQ(s->switcher->currentFrame(), 4);
    EXPECT_FALSE(s->switcher->isPlaying());
    EXPECT_TRUE(soundsStarted().empty()) << "the knob is silent";
    EXPECT_TRUE(s->t_water->visible());
    // Read with no run() after the tap, so the very start of the slide shows: 800 px right of home
    // and fully transparent.
    EXPECT_NEAR(s->t_water->x(), s->posObj["t_water"].x + 800, 1e-9);
    EXPECT_DOUBLE_EQ(s->t_water->alpha(), 0);
    tap(knob_);
    EXPECT_EQ(s->switcher->currentFrame(), 4) << "presses during the pours do nothing";
    run(550);
    EXPECT_NEAR(s->t_water->x(), s->posObj["t_water"].x, 1e-9);
    EXPECT_TRUE(s->waterPour->isEnabled());
    ASSERT_TRUE(s->waterPour->particles()) << "the water's system is there when the jug is";
}

TEST_F(CaramelStepTest, WaterPourTimeGrowsWhileHeldStillAndSurvivesAReleaseOutsideTheZone) {
    auto s = atWater();
    dragHold(jugGrab_, kJugInZone);
    EXPECT_EQ(s->objStatus(), game::ZonePour::POURING);
    run(550);
    EXPECT_NEAR(s->t_water->rotation(), -64, 1e-9);
    ASSERT_TRUE(h.runUntil([&] { return s->waterPour->times() >= 2000; }, 100)) << "held still, it pours";
    moveTo(kJugOutside, 1, 1);
    EXPECT_EQ(s->objStatus(), game::ZonePour::HELD);
    // The pour may overshoot 2000 by part of a tick, so the real figure is kept. The water's width
    // follows it: 2100 of 3000 ms would give a scale of 0.7.
    const int poured = s->waterPour->times();
    run(500);
    EXPECT_EQ(s->waterPour->times(), poured);
    releaseAt(kJugOutside);
    run(550);
    EXPECT_NEAR(s->t_water->x(), s->posObj["t_water"].x, 1e-9) << "home in 0.5 s";
    EXPECT_NEAR(s->t_water->rotation(), 0, 1e-9);
    EXPECT_NEAR(s->water->scaleX(), poured / 3000.0, 1e-9);

    // The time poured before the release is kept, so about a third of the 3000 ms remains for this
    // hold.
    dragHold(jugGrab_, kJugInZone);
    ASSERT_TRUE(h.runUntil([&] { return s->waterPour->isComplete(); }, 100));
    EXPECT_FALSE(s->t_water->visible()) << "the jug goes while still held";
    EXPECT_EQ(s->step, BuDingStep1::STEP_SUGAR);
    EXPECT_TRUE(s->t_sugar->visible());
    EXPECT_LT(s->t_sugar->alpha(), 1);
    EXPECT_GT(s->t_sugar->x(), s->posObj["t_sugar"].x + 300) << "the bag slides in from 1000 px right";
    // This finger is still down from the jug; its move and release must not pick up the bag that
    // has just appeared.
    moveTo({400, 400}, 1, 1);
    releaseAt({400, 400});
    EXPECT_FALSE(s->sugarAni->visible()) << "the finger that held the jug takes nothing";
    run(550);
    EXPECT_NEAR(s->t_sugar->x(), s->posObj["t_sugar"].x, 1e-9);
    EXPECT_NEAR(s->t_sugar->alpha(), 1, 1e-9);
}

TEST_F(CaramelStepTest, TheSugarBagGivesAPouringBagUnderTheFingerThatGoesBackAboveTheBagAndHides) {
    auto hints = game::HintController::getInstance();
    auto s = atSugar();
    EXPECT_EQ(hints->pendingCount(Kind::Slide), 1u) << "the slide hint after 2000 ms";
    // Longer than the whole 2000 ms delay, so the hint is due wherever in atSugar() the count
    // began.
    run(2100);
    auto finger = hints->finger(Kind::Slide);
    ASSERT_TRUE(finger && finger->visible());

    // Two clips are at work: t_sugar stays put as the thing to grab, while sugarAni follows the
    // finger and pours.
    dragHold(bag_, {1400, 800});
    EXPECT_FALSE(finger->visible()) << "a grab removes the hint";
    EXPECT_TRUE(s->sugarAni->visible());
    EXPECT_TRUE(s->t_sugar->visible()) << "the bag stays where it is";
    EXPECT_NEAR(s->sugarAni->x(), 1400, 1e-9);
    EXPECT_EQ(s->objStatus(), game::ZonePour::HELD) << "y 800 is below the zone";
    moveTo(kBagInZone, 1, 1);
    EXPECT_EQ(s->objStatus(), game::ZonePour::POURING);
    // The particles leave 140 px to the left of the finger, at x 960 for a finger at 1100.
    EXPECT_NEAR(*s->sugarPour->particles()->configValue("emitter")->point().x, kBagInZone.x - 140, 1e-9);
    run(1000);
    releaseAt(kBagInZone);
    // The flight back is still running 200 ms after the release and is over by 600, which the next
    // two waits add up to.
    run(200);
    tap(bag_);
    EXPECT_FALSE(s->sugarPour->dragCtrller()->isDragging()) << "refused while the pouring bag flies back";
    run(400);
    EXPECT_FALSE(s->sugarAni->visible());
    EXPECT_NEAR(s->sugarAni->x(), s->posObj["t_sugar"].x, 1e-9);
    EXPECT_NEAR(s->sugarAni->y(), s->posObj["t_sugar"].y - 100, 1e-9);
    // About 1000 of the 3000 ms were poured, so the sugar stands near a third of its full width.
    EXPECT_GT(s->sugar->scaleX(), 0.3);

    pourToTheEnd(*s->sugarPour, bag_, kBagInZone);
    EXPECT_FALSE(s->t_sugar->visible());
    EXPECT_FALSE(s->sugarAni->visible());
    EXPECT_EQ(s->step, BuDingStep1::STEP_JIA_RE);
    EXPECT_TRUE(s->chanzi->visible());
    EXPECT_LT(s->chanzi->x(), s->posObj["chanzi"].x - 300) << "the spatula comes from the left";
    EXPECT_LT(s->chanzi->alpha(), 1);
    EXPECT_FALSE(s->paoPao) << "the boil begins when the spatula is in";
    run(550);
    EXPECT_NEAR(s->chanzi->x(), s->posObj["chanzi"].x, 1e-9);
    EXPECT_TRUE(s->paoPao);
}

TEST_F(CaramelStepTest, StirringBoilsTheSyrupThenTheCaramelAndTheKnobEndsTheStep) {
    auto s = atStirring();
    auto done = completions(*s);
    ASSERT_TRUE(s->paoPao);
    EXPECT_EQ(s->paoPao->parent(), s->contentView.get());
    EXPECT_DOUBLE_EQ(s->paoPao->x(), 0);
    EXPECT_DOUBLE_EQ(s->paoPao->y(), 9);
    run(3000);
    EXPECT_FALSE(s->paoPao->items().empty()) << "the pot boils on the step's ticks";

    // Pressed beside the pot: the first move over it counts all the same.
    pressAt({200, 200});
    h.frames(1);
    EXPECT_NEAR(s->chanzi->x(), 200, 1e-9) << "the spatula jumps under the finger";
    moveTo({pot_.x + 150, pot_.y});
    // Each move over the pot adds 0.015; the press itself adds nothing.
    EXPECT_NEAR(s->tangShui->alpha(), 0.015, 1e-9);
    double a = circle(64);
    // That makes 65 moves: 65 x 0.015 = 0.975, still under the 0.98 limit, with the water and
    // sugar faded by the same amount.
    EXPECT_NEAR(s->tangShui->alpha(), 0.975, 1e-9);
    EXPECT_NEAR(s->water->alpha(), 0.025, 1e-9);
    EXPECT_NEAR(s->sugar->alpha(), 0.025, 1e-9);
    EXPECT_NEAR(s->jiaoTangPao->alpha(), 0.975, 1e-9);
    EXPECT_EQ(s->step, BuDingStep1::STEP_JIA_RE);
    // Move 66 brings 0.99, past the limit; the step then sets the syrup to exactly 1 and starts
    // the caramel from 0.
    a = circle(1, a);
    EXPECT_EQ(s->step, BuDingStep1::STEP_JIAO_BAN2) << "past 0.98 the syrup is ready";
    EXPECT_DOUBLE_EQ(s->tangShui->alpha(), 1);
    EXPECT_FALSE(s->water->visible());
    EXPECT_FALSE(s->sugar->visible());
    EXPECT_TRUE(s->jiaoTang->visible());
    EXPECT_DOUBLE_EQ(s->jiaoTang->alpha(), 0);
    EXPECT_TRUE(s->paoPao->isStop());

    // No new bubble; the last ones are gone within 1.3 s and a tick.
    ASSERT_TRUE(h.runUntil([&] { return s->paoPao->items().empty(); }, 1400 / 41 + 2));
    releaseAt({pot_.x, pot_.y});
    pressAt(pot_);
    h.frames(1);
    // The caramel counts from 0 again: 65 moves give 0.975, and the syrup fades to 1 - 0.975 =
    // 0.025 beneath it.
    a = circle(65, a);
    EXPECT_NEAR(s->jiaoTang->alpha(), 0.975, 1e-9);
    EXPECT_NEAR(s->tangShui->alpha(), 0.025, 1e-9);
    EXPECT_NEAR(s->jiaoTangPao->alpha(), 0.99, 1e-9) << "the bubbles keep their last syrup alpha";
    EXPECT_TRUE(s->chanzi->visible());
    // Move 66 of this phase passes the limit too, but here the alpha is left at 66 x 0.015 = 0.99.
    circle(1, a);
    EXPECT_FALSE(s->chanzi->visible()) << "the caramel is done";
    EXPECT_NEAR(s->jiaoTang->alpha(), 0.99, 1e-9) << "not raised to 1";
    EXPECT_FALSE(s->stir->isListening());
    releaseAt(pot_);

    run(1100);
    auto finger = game::HintController::getInstance()->finger(Kind::Click);
    ASSERT_TRUE(finger && finger->visible()) << "the knob asks for its second press";
    EXPECT_FALSE(s->switcher->isPlaying());
    EXPECT_EQ(s->switcher->currentFrame(), 4);
    EXPECT_TRUE(starsOn(*s->view).empty());
    tap(knob_);
    EXPECT_FALSE(finger->visible());
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    EXPECT_EQ(starsOn(*s->view), (std::vector<engine::Point>{engine::Point{963, 528}}));
    // Another tap while the step is ending must not end it twice, which is why the event and the
    // sound are counted below.
    tap(knob_);
    run(1300);
    EXPECT_EQ(*done, 1);
    EXPECT_EQ(countStarted(game::SubTaskBase::COMPLETE_SOUND), 1);
    EXPECT_TRUE(logs().empty()) << "step 1 sends no analytics";
}

TEST_F(CaramelStepTest, CirclingThroughTheLeftOfThePotTurnsItByTheSmallAngleOnly) {
    auto s = atStirring();
    pressAt({pot_.x - 150, pot_.y - 10});
    h.frames(1);
    // The press sets the angle that the next move is measured from, so the pot's rotation is noted
    // after it.
    const double r0 = s->contentView->rotation();
    // From just above the left to just below it: about -7.6 degrees, never
    // about a whole turn.
    moveTo({pot_.x - 150, pot_.y + 10});
    const double turned = s->contentView->rotation() - r0;
    // Seen from the centre, the finger goes from about -176.2 to 176.2 degrees. The plain
    // difference would be 352.4; brought within half a turn it is -7.6, twice atan2(10, 150).
    EXPECT_NEAR(turned, -2 * std::atan2(10, 150) * 180 / std::numbers::pi, 1e-6);
    moveTo({pot_.x - 150, pot_.y - 10});
    EXPECT_NEAR(s->contentView->rotation(), r0, 1e-6) << "and back the other way";
    releaseAt({pot_.x - 150, pot_.y - 10});
}

TEST_F(CaramelStepTest, AnotherFingersMovesAreIgnoredAndItsPressTakesTheSpatulaOver) {
    auto s = atStirring();
    pressAt({pot_.x + 150, pot_.y}, 1);
    h.frames(1);
    circle(3, 0, 10, 1);
    const double reached = s->tangShui->alpha();
    circle(3, 30, 10, 2);
    EXPECT_DOUBLE_EQ(s->tangShui->alpha(), reached) << "finger 2 has not pressed";
    pressAt({pot_.x, pot_.y + 150}, 2);
    h.frames(1);
    EXPECT_NEAR(s->chanzi->x(), pot_.x, 1e-9);
    // Finger 2's press took the spatula, so finger 1 has lost it although it is still down.
    circle(2, 90, 10, 1);
    EXPECT_DOUBLE_EQ(s->tangShui->alpha(), reached) << "finger 1 no longer stirs";
    circle(2, 90, 10, 2);
    // Two moves of finger 2 at 0.015 each; finger 1's moves in between left no trace.
    EXPECT_NEAR(s->tangShui->alpha(), reached + 0.03, 1e-9);
    releaseAt(pot_, 1);
    releaseAt(pot_, 2);
}

TEST_F(CaramelStepTest, DestroyedWhileStirringNothingOfItRunsAgain) {
    auto s = atStirring();
    auto done = completions(*s);
    run(1000);
    pressAt(pot_);
    h.frames(1);
    // 20 moves give 0.3, well before the syrup is ready, so the step is destroyed in the middle of
    // this phase.
    circle(20);
    s->destroy();
    const double syrup = s->tangShui->alpha();
    const auto bubbles = s->paoPao->items().size();
    // 80 more moves would take a living step far past 0.98; the knob press further down tries its
    // other input.
    circle(80, 200);
    releaseAt(pot_);
    run(2000);
    tap(knob_);
    EXPECT_DOUBLE_EQ(s->tangShui->alpha(), syrup);
    EXPECT_EQ(s->paoPao->items().size(), bubbles) << "the bubbles freeze without ticks";
    EXPECT_EQ(*done, 0);
}

}  // namespace
}  // namespace buding_test
