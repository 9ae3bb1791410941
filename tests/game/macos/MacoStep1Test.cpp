/*
 * Plays the wrap's stove step with simulated fingers and stepped time, then reads MacoTask1's
 * clips, counters and phase to see what happened. The helpers form a chain, hosted(), started(),
 * atOil(), atTortillas(), in which each later one runs the one before it, so a test begins at the
 * phase it needs. The phases go from knob to oil, to heating, then to two rounds of laying and
 * frying a tortilla. Finger 1 carries the bottle and the tortillas, finger 2 the tongs. The waits
 * between gestures matter, because a tray that is still sliding in takes no press.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/controller/HintController.hpp"
#include "game/ui/macos/MacoTask1.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace maco_test {
namespace {

using game::MacoTask1;
using Hints = game::HintController;

constexpr engine::Point kOverPan{1200, 400};  // inside the pour zone
constexpr engine::Point kAside{200, 1000};  // on nothing that answers

class Step1Test : public test_support::KitchenFixture {
protected:
    Step1Test() : KitchenFixture({game::Constant::FOOD_MACO}) {}

    // Hosted; the places the fingers aim at read from its clips: the knob,
    // the tray's home (the bottle's and the tortillas') and the tortilla's
    // place in the pan.
    std::shared_ptr<MacoTask1> hosted() {
        auto s = hostStep<MacoTask1>("MacoStep1");
        knob = stagePos(*s->switcher);
        tray = home(*s, "tools");
        pan = home(*s, "bing");
        return s;
    }
    // posObj holds the rest place, in the view's coordinates, and localToGlobal turns it into the
    // stage point a finger needs. The live x would not do for the tray, which waits 800 to the
    // right of its rest place until it slides in.
    static engine::Point home(const MacoTask1& s, const char* name) {
        const auto& p = s.posObj.at(name);
        return s.view->localToGlobal({p.x, p.y});
    }
    std::shared_ptr<MacoTask1> started() {
        auto s = hosted();
        s->start();
        // The knob is deaf for the first second, so 1100 ms puts the caller just past it; an
        // earlier tap on the knob would be lost.
        run(1100);
        return s;
    }
    // Knob pressed and the bottle's tray in.
    std::shared_ptr<MacoTask1> atOil() {
        auto s = started();
        tap(knob);
        run(600);
        EXPECT_TRUE(s->oilPour->isEnabled());
        return s;
    }
    // The oil poured in one go and heated: the tray of tortillas is in.
    std::shared_ptr<MacoTask1> atTortillas() {
        auto s = atOil();
        // dragHold leaves the finger down, which the pour needs: the oil grows while the bottle is
        // held over the pan.
        dragHold(tray, kOverPan);
        EXPECT_TRUE(h.runUntil([&] { return s->oilPour->isComplete(); }, 200));
        releaseAt(kOverPan);
        EXPECT_TRUE(h.runUntil([&] { return s->step == MacoTask1::STEP_BING1; }, 100));
        run(600);
        return s;
    }
    // Picks the tortilla up from the tray and lets it go where it was.
    void layTortilla() {
        // Press and release are at the same point, since no travel is needed for the tortilla to
        // go to the pan; 400 ms covers that flight.
        pressAt(tray);
        h.frames(1);
        releaseAt(tray);
        run(400);
    }
    // The tongs held on the tortilla until it is fried; the count of ticks.
    int fryUnderTongs(MacoTask1& s) {
        pressAt(kAside, 2);
        moveTo(pan, 2);
        int ticks = 0;
        EXPECT_TRUE(h.runUntil(
            [&] {
                // Counts calls of the condition, roughly one a frame, so the result can be held
                // against the 100 ticks that 200 progress units at 2 a tick need.
                ++ticks;
                return !s.fry->isFrying();
            },
            200));
        releaseAt(pan, 2);
        return ticks;
    }

    engine::Point knob, tray, pan;
};

TEST_F(Step1Test, BuiltWithEverythingAwayAndTheKnobDeafUntilOneSecondAfterStart) {
    auto s = hosted();
    EXPECT_EQ(s->step, MacoTask1::STEP_NOTHING);
    EXPECT_FALSE(s->paopao->visible());
    EXPECT_DOUBLE_EQ(s->oil->scaleX(), 0);
    EXPECT_FALSE(s->bing->visible());
    EXPECT_FALSE(s->jiaZi->visible());
    EXPECT_FALSE(s->ganLanYou->visible());
    EXPECT_EQ(s->tools->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj.at("tools").x + 800);
    EXPECT_DOUBLE_EQ(s->tools->alpha(), 0);

    s->start();
    run(500);
    tap(knob);
    EXPECT_EQ(countStarted("fx_open_fire"), 0);
    EXPECT_TRUE(logs().empty());
    run(600);
    EXPECT_EQ(logs(), std::vector<std::string>{"墨西哥卷step1"});
    EXPECT_TRUE(s->switcher->isPlaying()) << "the knob's attract animation";
    for (int i = 0; i < 14; ++i) {
        h.frames(1);
        // Frame 6 is the look the knob takes once pressed, so showing it during the wobble would
        // tell the child that the fire is already on.
        EXPECT_NE(s->switcher->currentFrame(), 6) << "the wobble never shows the on look";
    }
}

TEST_F(Step1Test, AKnobPressedBeforeItsHintNeverShowsTheHintAndAnswersOnce) {
    auto s = started();
    tap(knob);
    EXPECT_EQ(s->step, MacoTask1::STEP_OIL);
    EXPECT_EQ(s->switcher->currentFrame(), 6);
    // The second tap must not start the fire sound again, and 1500 ms gives a hint left in the
    // queue time to appear.
    tap(knob);
    run(1500);
    EXPECT_EQ(countStarted("fx_open_fire"), 1);
    auto click = Hints::getInstance()->finger(Hints::HintKind::Click);
    EXPECT_TRUE(!click || !click->visible());
    EXPECT_EQ(Hints::getInstance()->pendingCount(Hints::HintKind::Click), 0u);
    // The tray brought the bottle in on a back-out slide.
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj.at("tools").x);
    EXPECT_DOUBLE_EQ(s->tools->alpha(), 1);
}

TEST_F(Step1Test, TheOilPoursInSeveralGoesAndGrowsOnlyWhileTheBottleIsOverThePan) {
    auto s = atOil();
    dragHold(tray, kOverPan);
    EXPECT_FALSE(s->tools->visible()) << "the bottle took the tray's place in the hand";
    EXPECT_TRUE(s->ganLanYou->visible());
    EXPECT_EQ(s->oilPour->objStatus(), game::ZonePour::POURING);
    run(400);
    EXPECT_DOUBLE_EQ(s->ganLanYou->rotation(), -68);
    ASSERT_TRUE(s->oilPour->particles());
    const auto emitter = s->oilPour->particles()->configValue("emitter");
    ASSERT_TRUE(emitter);
    // The drops leave from a point offset from the bottle by -200 and -70, here 1200 - 200 = 1000
    // and 400 - 70 = 330.
    EXPECT_DOUBLE_EQ(*emitter->point().x, kOverPan.x - 200);
    EXPECT_DOUBLE_EQ(*emitter->point().y, kOverPan.y - 70);

    // Out of the zone (right of 1518): upright again, no more drops.
    moveTo({1600, 400}, 1, 1);
    run(400);
    EXPECT_DOUBLE_EQ(s->ganLanYou->rotation(), 0);
    EXPECT_TRUE(s->oilPour->particles()->isPaused());
    // Read after the bottle has turned upright, so the 300 ms that follow show whether the counter
    // stands still outside the zone.
    const int poured = s->oilPour->times();
    run(300);
    EXPECT_EQ(s->oilPour->times(), poured);

    // Back over the pan, then let go: the bottle flies back to the tray.
    moveTo(kOverPan, 1, 1);
    run(1000);
    releaseAt(kOverPan);
    const double scale = s->oil->scaleX();
    EXPECT_GT(scale, 0.3);
    EXPECT_LT(scale, 1);
    run(600);
    EXPECT_FALSE(s->ganLanYou->visible());
    EXPECT_TRUE(s->tools->visible());

    // A second go carries on from there and replays the oil's voice.
    dragHold(tray, kOverPan);
    EXPECT_EQ(countStarted("sd_shicai_1_en"), 2) << "the English twin of the oil's voice";
    h.frames(2);
    EXPECT_GT(s->oil->scaleX(), scale);
    ASSERT_TRUE(h.runUntil([&] { return s->oilPour->isComplete(); }, 200));
    EXPECT_DOUBLE_EQ(s->oil->scaleX(), 1);
}

TEST_F(Step1Test, OilCompleteUnderTheFingerEndsTheDragThenTheOilHeatsAndTheTortillasCome) {
    auto s = atOil();
    dragHold(tray, kOverPan);
    ASSERT_TRUE(h.runUntil([&] { return s->step == MacoTask1::STEP_HEAT; }, 200));
    EXPECT_FALSE(s->ganLanYou->visible()) << "hidden at once";
    EXPECT_FALSE(s->tools->visible());
    EXPECT_TRUE(s->paopao->visible());
    EXPECT_FALSE(s->oilPour->dragCtrller());
    // The finger that still holds does nothing any more.
    moveTo({1600, 300}, 1, 1);
    releaseAt({1600, 300});
    h.frames(2);
    EXPECT_FALSE(s->ganLanYou->visible());
    EXPECT_FALSE(s->tools->visible());

    run(1000);
    EXPECT_GT(s->times, 1000);
    // paopao fades in with the heating time out of 2000, so it is half opaque at 1000 and fully
    // opaque at 2000, where the phase changes.
    EXPECT_DOUBLE_EQ(s->paopao->alpha(), s->times / 2000.0);
    EXPECT_EQ(s->step, MacoTask1::STEP_HEAT);
    ASSERT_TRUE(h.runUntil([&] { return s->step == MacoTask1::STEP_BING1; }, 40));
    EXPECT_DOUBLE_EQ(s->paopao->alpha(), 1);
    EXPECT_EQ(s->tools->currentFrame(), 2);
    EXPECT_TRUE(s->tools->visible());
    pressAt(tray);  // still sliding in: nothing takes it
    h.frames(1);
    EXPECT_FALSE(s->bing->visible());
    releaseAt(tray);
    run(600);
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj.at("tools").x);
    EXPECT_TRUE(s->drop);
}

TEST_F(Step1Test, TwoTortillasAreLaidInAndFriedInTurnThenTheStepEnds) {
    auto s = atTortillas();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });

    // The first: picked up raw from the tray, let go where it was picked.
    pressAt(tray);
    EXPECT_TRUE(s->bing->visible());
    EXPECT_FALSE(s->tools->visible());
    // The tray clip is hidden while the tortilla is in the hand, and its bing1 child is already
    // off by then, so the tray comes back without that tortilla.
    EXPECT_FALSE(s->tools->getChildByName("bing1")->visible());
    EXPECT_DOUBLE_EQ(s->s->alpha(), 1);
    EXPECT_DOUBLE_EQ(s->d->alpha(), 0);
    EXPECT_EQ(countStarted("sd_shicai_18_en"), 1);
    h.frames(1);
    releaseAt(tray);
    run(400);
    EXPECT_EQ(s->step, MacoTask1::STEP_BING_HEAT1);
    // Compares the clip's own x with a stage point, which holds because the view sits on the stage
    // without offset or scale.
    EXPECT_DOUBLE_EQ(s->bing->x(), pan.x);
    EXPECT_DOUBLE_EQ(s->bing->y(), pan.y);
    EXPECT_TRUE(s->jiaZi->visible());
    EXPECT_DOUBLE_EQ(s->jiaZi->x(), s->posObj.at("jiaZi").x);

    const int ticks = fryUnderTongs(*s);
    EXPECT_GE(ticks, 100) << "2 progress units per touching tick";
    EXPECT_EQ(s->step, MacoTask1::STEP_BING2);
    EXPECT_DOUBLE_EQ(s->d->alpha(), 1);
    EXPECT_DOUBLE_EQ(s->s->alpha(), 0);
    run(600);
    EXPECT_DOUBLE_EQ(s->bing->alpha(), 0) << "the first tortilla has left";
    EXPECT_DOUBLE_EQ(s->jiaZi->alpha(), 0);
    EXPECT_TRUE(s->tools->visible());
    EXPECT_FALSE(s->tools->getChildByName("bing1")->visible());
    EXPECT_TRUE(s->tools->getChildByName("bing2")->visible());

    // The second.
    layTortilla();
    EXPECT_EQ(s->step, MacoTask1::STEP_BING_HEAT2);
    // Both tortillas are the same bing clip, so the alpha of 0 left by the first one's exit has to
    // be undone for the second.
    EXPECT_DOUBLE_EQ(s->bing->alpha(), 1);
    EXPECT_DOUBLE_EQ(s->d->alpha(), 0);
    EXPECT_DOUBLE_EQ(s->jiaZi->alpha(), 1);
    fryUnderTongs(*s);
    EXPECT_EQ(s->step, MacoTask1::STEP_END);
    EXPECT_EQ(countStarted("FX_COMPLETE"), 1);
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 100));
    EXPECT_TRUE(s->bing->visible()) << "the second tortilla stays in the pan";
    EXPECT_DOUBLE_EQ(s->bing->alpha(), 1);
    EXPECT_FALSE(s->tools->visible());
}

TEST_F(Step1Test, TheSecondTortillaPickedUpDuringTheFirstOnesExitStaysInTheHand) {
    auto s = atTortillas();
    layTortilla();
    fryUnderTongs(*s);
    ASSERT_EQ(s->step, MacoTask1::STEP_BING2);
    h.frames(2);  // the fried tortilla is on its way out
    // Proves that the exit has begun to move the clip to the right; without that the press would
    // not meet a running exit.
    ASSERT_GT(s->bing->x(), pan.x);
    pressAt(tray);
    EXPECT_DOUBLE_EQ(s->bing->x(), tray.x);
    EXPECT_DOUBLE_EQ(s->bing->alpha(), 1);
    EXPECT_DOUBLE_EQ(s->s->alpha(), 1) << "raw again";
    h.frames(10);
    EXPECT_DOUBLE_EQ(s->bing->x(), tray.x) << "the exit does not carry it off";
    EXPECT_DOUBLE_EQ(s->bing->alpha(), 1);
    releaseAt(tray);
    run(400);
    EXPECT_EQ(s->step, MacoTask1::STEP_BING_HEAT2);
    EXPECT_DOUBLE_EQ(s->bing->x(), pan.x);
}

TEST_F(Step1Test, TongsRestingOnTheTortillaFryItAndTongsMovedOffAddAtMostThreeMore) {
    auto s = atTortillas();
    layTortilla();
    ASSERT_EQ(s->step, MacoTask1::STEP_BING_HEAT1);
    pressAt(kAside, 2);
    moveTo(pan, 2);
    h.frames(1);
    const int first = s->fry->times();
    h.frames(5);
    // Five frames at 2 units a tick give 10.
    EXPECT_EQ(s->fry->times(), first + 10);
    EXPECT_LT(s->bing->x(), pan.x) << "a pointer at rest pushes up and to the left";
    EXPECT_LT(s->bing->y(), pan.y);

    h.frames(20);
    // Twenty more frames of pushing bring the tortilla to the corner of its box, so exact values
    // can be expected.
    EXPECT_DOUBLE_EQ(s->bing->x(), 843) << "held in its box";
    EXPECT_DOUBLE_EQ(s->bing->y(), 332);
    moveTo(kAside, 2);
    h.frames(1);
    const int off = s->fry->times();
    h.frames(20);
    EXPECT_LE(s->fry->times() - off, 3);
    // Both alphas are checked against the same counter out of 200: at 50 the expected values would
    // be 0.25 here and 0.75 on the next line.
    EXPECT_DOUBLE_EQ(s->d->alpha(), s->fry->times() / 200.0);
    EXPECT_DOUBLE_EQ(s->s->alpha(), 1 - s->fry->times() / 200.0);
    releaseAt(kAside, 2);
}

TEST_F(Step1Test, DestroyedWhilePouringUnderAFingerNothingMovesOrPlaysAfterwards) {
    auto s = atOil();
    dragHold(tray, kOverPan);
    run(500);
    s->destroy();
    // Read after destroy() as the baseline: the finger still moves and lifts, and 3500 ms pass,
    // yet neither the pour nor the heating may go on.
    const double scale = s->oil->scaleX();
    moveTo({1600, 300}, 1, 1);
    releaseAt({1600, 300});
    run(3500);
    EXPECT_DOUBLE_EQ(s->oil->scaleX(), scale);
    EXPECT_DOUBLE_EQ(s->ganLanYou->x(), kOverPan.x);
    EXPECT_EQ(s->step, MacoTask1::STEP_OIL);
    EXPECT_EQ(countStarted("FX_COMPLETE"), 0);
}

TEST_F(Step1Test, DestroyedWhileFryingTheTongsNoLongerFollowAndNothingEnds) {
    auto s = atTortillas();
    layTortilla();
    pressAt(kAside, 2);
    moveTo(pan, 2);
    h.frames(10);
    s->destroy();
    const int progress = s->fry->times();
    moveTo({1500, 800}, 2);
    run(5000);
    releaseAt({1500, 800}, 2);
    EXPECT_EQ(s->fry->times(), progress);
    // 1500 is where finger 2 went after destroy(), so tongs standing there would mean that they
    // still follow it.
    EXPECT_NE(s->jiaZi->x(), 1500);
    EXPECT_EQ(s->step, MacoTask1::STEP_BING_HEAT1);
    EXPECT_EQ(countStarted("FX_COMPLETE"), 0);
}

}  // namespace
}  // namespace maco_test
