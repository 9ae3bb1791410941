/*
 * Drives the hint controller, the button pulse and the idle voice service on a simulated stage,
 * and checks what can be seen after a given stretch of time. A test asks for a hint by kind,
 * place, delay and owner, advances the harness by frames or milliseconds, then reads the finger
 * sprite, the pending counts and the tween state. Requests with a delay wait in a pending list
 * until the ticks bring them due, so the checks come in pairs: one before the due time and one
 * after it. The controllers are singletons, which makes the set-up before a test part of its
 * meaning.
 */
#include "game/controller/HintController.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/tween/Tweens.hpp"
#include "game/controller/DouDongHint.hpp"
#include "game/controller/SoundHintController.hpp"
#include "tests/support/KitFixture.hpp"

namespace {

using engine::Point;
using game::HintController;
using Kind = game::HintController::HintKind;

class HintTest : public test_support::KitFixture {
protected:
    // The layer goes on the stage before init, and shown() later compares a finger's parent with
    // this same pointer. A test that replaces the layer would need to call init again.
    void SetUp() override {
        KitFixture::SetUp();
        layer = std::make_shared<engine::Sprite>();
        h.stage().addChild(layer);
        hints().init(layer);
    }
    // Looks the instance up on each call instead of keeping a reference, so a test may call
    // resetForTests() and go on using hints().
    HintController& hints() { return *HintController::getInstance(); }
    // A finger is made when its kind first shows, so a null finger counts as not shown. Being
    // visible is not enough: it must also sit directly on the layer given to init.
    bool shown(Kind k) {
        auto f = hints().finger(k);
        return f && f->visible() && f->parent() == layer.get();
    }
    // Dereferences the finger without a check, so call it only after a hint of that kind has
    // shown. It works on a hidden finger too.
    Point at(Kind k) { return test_support::pos(*hints().finger(k)); }
    // Gives the three kinds one signature for tests that loop over them. A slide runs 300 to the
    // right of p, and a circle has radius 100 around p, so its finger starts at p.x + 100.
    void request(Kind k, Point p, int delay, game::HintOwner owner = {}) {
        switch (k) {
            case Kind::Click: hints().showClick(p, delay, std::move(owner)); break;
            case Kind::Slide: hints().showSlide(p, {p.x + 300, p.y}, delay, std::move(owner)); break;
            case Kind::Circle: hints().showCircle(p, 100, delay, std::move(owner)); break;
        }
    }
    void remove(Kind k, const game::HintOwner& owner = {}) {
        switch (k) {
            case Kind::Click: hints().removeClick(owner); break;
            case Kind::Slide: hints().removeSlide(owner); break;
            case Kind::Circle: hints().removeCircle(owner); break;
        }
    }

    std::shared_ptr<engine::Sprite> layer;
};

struct DelayCase {
    Kind kind;
    int delay;
    bool atOnce;         // shown before any tick
    bool afterOneFrame;  // shown after the next tick
};

class HintDelayTest : public HintTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(HintDelayTest, ATapShowsAtOnceOnlyForDelayZeroSlidesAndCirclesForDelayUpToZero) {
    const auto& c = GetParam();
    request(c.kind, {400, 300}, c.delay);
    EXPECT_EQ(shown(c.kind), c.atOnce);
    h.frames(1);
    EXPECT_EQ(shown(c.kind), c.afterOneFrame);
    // The rows with 1000 ms are still waiting at this point, so the count is checked only where
    // the hint has come up and must have left the pending list.
    if (c.afterOneFrame) {
        EXPECT_EQ(hints().pendingCount(c.kind), 0u);
    }
}

// The kinds differ for a negative delay: a tap at -1 waits for the next tick, while a slide at
// -200 and a circle at -1 come up inside the request itself.
INSTANTIATE_TEST_SUITE_P(Table, HintDelayTest,
                         ::testing::Values(DelayCase{Kind::Click, 0, true, true},
                                           DelayCase{Kind::Click, -1, false, true},
                                           DelayCase{Kind::Click, 1000, false, false},
                                           DelayCase{Kind::Slide, 0, true, true},
                                           DelayCase{Kind::Slide, -200, true, true},
                                           DelayCase{Kind::Slide, 1000, false, false},
                                           DelayCase{Kind::Circle, 0, true, true},
                                           DelayCase{Kind::Circle, -1, true, true},
                                           DelayCase{Kind::Circle, 1000, false, false}),
                         [](const auto& info) {
                             const DelayCase& c = info.param;
                             const char* kind = c.kind == Kind::Click ? "click" : c.kind == Kind::Slide ? "slide" : "circle";
                             // Test names may not hold a minus sign, so it is spelt out: a slide
                             // with delay -200 becomes slideMinus200ms. The names must also be
                             // unique, which kind plus delay gives here.
                             return std::string(kind) + (c.delay < 0 ? "Minus" : "") + std::to_string(std::abs(c.delay)) +
                                    "ms";
                         });

TEST_F(HintTest, ADelayCountsTickerTimeOnly) {
    hints().showClick({400, 300}, 1000, "cake1");
    h.advanceMs(900);
    EXPECT_FALSE(shown(Kind::Click));
    game::Ticker::getInstance().setPaused(true);
    h.advanceMs(2000);
    EXPECT_FALSE(shown(Kind::Click)) << "nothing counts down while the Ticker is paused";
    game::Ticker::getInstance().setPaused(false);
    // 900 ms before the pause and 300 ms after it make 1200 ms of Ticker time, past the 1000 asked
    // for. Had the paused 2000 ms counted, the tap would have shown at the check above.
    h.advanceMs(300);
    EXPECT_TRUE(shown(Kind::Click));
    EXPECT_EQ(at(Kind::Click), (Point{400, 300}));
    EXPECT_TRUE(hints().finger(Kind::Click)->isPlaying()) << "a tap hint plays the tapping animation";
    EXPECT_FALSE(hints().finger(Kind::Click)->mouseEnabled()) << "hints never take touches";
}

TEST_F(HintTest, ARemoveDropsOnlyThatOwnersPendingHintsOfItsKindButHidesTheFingerForAll) {
    // An owner may be an object or a string. Objects match by identity, which is why the equal int
    // made further down removes nothing.
    auto stepA = std::make_shared<int>(1);
    hints().showClick({100, 100}, 500, stepA);
    hints().showClick({200, 200}, 500, "beaf1");
    hints().showClick({300, 300}, 500);
    hints().showSlide({10, 10}, {50, 50}, 500, stepA);
    // Radius 0, then delay 0: the finger comes up inside the call, so the remove for stepA below
    // meets a circle that stepA did not show.
    hints().showCircle({500, 500}, 0, 0, "beaf1");  // shown for another owner
    ASSERT_TRUE(shown(Kind::Circle));

    hints().removeClick(stepA);
    hints().removeCircle(stepA);
    // Three taps were waiting and stepA's is gone, which leaves beaf1's and the one without an
    // owner.
    EXPECT_EQ(hints().pendingCount(Kind::Click), 2u);
    EXPECT_EQ(hints().pendingCount(Kind::Slide), 1u) << "a remove of one kind leaves the other kinds";
    EXPECT_FALSE(shown(Kind::Circle)) << "the finger of the kind hides whoever showed it";

    hints().removeClick();  // no owner: only the hints given none
    EXPECT_EQ(hints().pendingCount(Kind::Click), 1u);
    hints().removeClick("beaf2");
    hints().removeClick(std::make_shared<int>(1));  // another object, not the same owner
    EXPECT_EQ(hints().pendingCount(Kind::Click), 1u);

    h.advanceMs(600);
    EXPECT_TRUE(shown(Kind::Click));
    EXPECT_EQ(at(Kind::Click), (Point{200, 200})) << "only beaf1's tap was left";
    EXPECT_TRUE(shown(Kind::Slide));
}

TEST_F(HintTest, ARemovedHintNeverShowsLater) {
    hints().showSlide({10, 10}, {50, 50}, 300, "shala2");
    hints().removeSlide("shala2");
    h.advanceMs(3000);
    EXPECT_FALSE(shown(Kind::Slide));
    // A null finger proves more than a hidden one: the request did not come due at some moment
    // between the checks.
    EXPECT_EQ(hints().finger(Kind::Slide), nullptr) << "not even made";
}

TEST_F(HintTest, HintsFallingDueTogetherShowInOrderSoTheLastStays) {
    // Both taps come due on the same tick. The second must be handled last, or the finger would
    // end at (100, 100).
    hints().showClick({100, 100}, 200);
    hints().showClick({200, 200}, 200);
    h.advanceMs(250);
    EXPECT_EQ(at(Kind::Click), (Point{200, 200}));
    EXPECT_EQ(layer->numChildren(), 1) << "one finger per kind";
}

TEST_F(HintTest, TwoSlidesAtOnceMoveOneFingerOnTheLaterPathWithPauses) {
    hints().showSlide({100, 100}, {400, 100}, 0);
    hints().showSlide({100, 500}, {700, 500}, 0);
    auto finger = hints().finger(Kind::Slide);
    EXPECT_EQ(layer->numChildren(), 1);
    EXPECT_EQ(finger->currentFrame(), 1);
    EXPECT_FALSE(finger->isPlaying());
    EXPECT_EQ(at(Kind::Slide), (Point{100, 500}));
    // The finger covers its path within 500 ms and rests at the end for the remainder of a
    // one-second round. So x is 700 at 500 ms and at 800 ms, and at 1100 ms it is back between 100
    // and 600.
    h.advanceMs(500);
    EXPECT_NEAR(finger->x(), 700, 1e-6);
    h.advanceMs(300);
    EXPECT_NEAR(finger->x(), 700, 1e-6) << "a pause at the end";
    h.advanceMs(300);  // 1.1 s: 0.1 s into the second run
    EXPECT_LT(finger->x(), 700 - 100);
    EXPECT_GT(finger->x(), 100);
    EXPECT_EQ(finger->y(), 500);
    hints().removeSlide();
    // Read after the remove, so the comparison below covers just the 200 ms in which a tween left
    // running would still move the hidden finger.
    double x = finger->x();
    h.advanceMs(200);
    EXPECT_FALSE(finger->visible());
    EXPECT_EQ(finger->x(), x) << "a removed slide stops moving";
}

TEST_F(HintTest, TheCircleFingerOrbitsClockwiseFromTheRightOnceASecond) {
    const Point c{800, 400};
    hints().showCircle(c, 120, 0);
    auto finger = hints().finger(Kind::Circle);
    EXPECT_EQ(finger->currentFrame(), 1);
    EXPECT_FALSE(finger->isPlaying());
    EXPECT_NEAR(finger->x(), 920, 1e-9);
    EXPECT_NEAR(finger->y(), 400, 1e-9);
    // The angle may be compared with the last one because these 12 frames stay within the first
    // turn. It drops back when the orbit repeats, so this check must not run on past a full turn.
    double lastAngle = 0;
    for (int i = 0; i < 12; ++i) {  // half a second
        h.frames(1);
        EXPECT_NEAR(test_support::dist(test_support::pos(*finger), c), 120, 1e-6);
        double angle = hints().circleObj()->angle;
        EXPECT_GE(angle, lastAngle) << "one way round";
        if (i == 0) {
            EXPECT_GT(finger->y(), c.y) << "y grows first: clockwise on screen";
        }
        lastAngle = angle;
        EXPECT_NEAR(finger->x(), c.x + 120 * std::cos(angle), 1e-9);
        EXPECT_NEAR(finger->y(), c.y + 120 * std::sin(angle), 1e-9);
    }
    EXPECT_LT(finger->y(), c.y) << "half a second in, the eased orbit is past its lowest point";
    // 12 + 9 = 21 frames at 24 a second are 0.875 s, where the angle is close to a full turn. Six
    // more make 27 frames, or 1.125 s, and the angle has started again from 0.
    h.frames(9);  // 0.875 s
    EXPECT_GT(hints().circleObj()->angle, 1.9 * std::numbers::pi);
    EXPECT_LE(hints().circleObj()->angle, 2 * std::numbers::pi);
    h.frames(6);  // 1.125 s: into the second turn
    EXPECT_GT(hints().circleObj()->angle, 0) << "the orbit repeats";
    EXPECT_LT(hints().circleObj()->angle, std::numbers::pi);

    hints().showCircle({200, 200}, 50, 0);  // a newer circle restarts at angle 0 around its centre
    EXPECT_EQ(hints().circleObj()->angle, 0);
    // At angle 0 the finger stands one radius to the right of the centre: 200 + 50 = 250.
    EXPECT_EQ(at(Kind::Circle), (Point{250, 200}));
    h.frames(3);
    EXPECT_NEAR(test_support::dist(at(Kind::Circle), {200, 200}), 50, 1e-6);

    hints().removeCircle();
    Point stopped = at(Kind::Circle);
    h.frames(3);
    EXPECT_EQ(at(Kind::Circle), stopped);
}

TEST_F(HintTest, RemoveAllLeavesNothingPendingAndNothingShown) {
    for (Kind k : {Kind::Click, Kind::Slide, Kind::Circle}) {
        // Each kind gets one hint that shows at once and one that waits, under different owners,
        // so removeAll() has to hide the first and drop the second whoever asked for them.
        request(k, {300, 300}, 0, "a");
        request(k, {300, 300}, 700, "b");
    }
    hints().removeAll();
    h.advanceMs(1500);
    for (Kind k : {Kind::Click, Kind::Slide, Kind::Circle}) {
        EXPECT_FALSE(shown(k));
        EXPECT_EQ(hints().pendingCount(k), 0u);
    }
    // The requests with delay 0 have made the fingers, so they are not null here. Hiding is not
    // enough: the tapping animation and the slide's tween must end as well.
    EXPECT_FALSE(hints().finger(Kind::Click)->isPlaying());
    EXPECT_FALSE(engine::tween::isTweening(hints().finger(Kind::Slide).get()));
}

TEST_F(HintTest, AHintBeforeInitIsTracedAndNotShown) {
    // Undoes the init() from SetUp, so the request below finds a controller with no layer.
    HintController::resetForTests();
    hints().showClick({1, 1});
    EXPECT_EQ(hints().finger(Kind::Click), nullptr);
    EXPECT_TRUE(h.traced("HintController: a hint before init"));
}

// ---- Done pulse

class PulseTest : public test_support::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        button = box(h.stage(), 1600, 900, 200, 100);
    }
    std::shared_ptr<engine::Sprite> button;
};

TEST_F(PulseTest, APulseStartsAfterItsDelayAndSwellsWithoutEnd) {
    // A scale other than 1 tells two rules apart: the swell returns to the 0.8 it began from,
    // while stop() sets 1.
    button->setScale(0.8);
    auto pulse = game::DouDongHint::create(button, 2500);
    h.advanceMs(2400);
    EXPECT_TRUE(pulse->isWaiting());
    EXPECT_FALSE(engine::tween::isTweening(button.get()));
    h.advanceMs(200);
    EXPECT_FALSE(pulse->isWaiting());
    // Both seeds lie outside the range the scale moves in, so the first frame replaces them.
    double peak = 0, low = 10;
    for (int i = 0; i < 24 * 3; ++i) {
        h.frames(1);
        peak = std::max(peak, button->scaleX());
        low = std::min(low, button->scaleX());
        EXPECT_EQ(button->scaleX(), button->scaleY());
    }
    EXPECT_NEAR(peak, game::DouDongHint::PULSE_SCALE, 0.01);
    EXPECT_GE(low, 0.8 - 1e-9);
    EXPECT_LT(low, 0.9) << "back to the scale it had when the pulse started";
    pulse->stop();
    EXPECT_EQ(button->scaleX(), 1);
    EXPECT_EQ(button->scaleY(), 1);
    h.frames(12);
    EXPECT_EQ(button->scaleX(), 1) << "stopped during the pulse: scale 1 for good";
    EXPECT_TRUE(pulse->isStopped());
}

TEST_F(PulseTest, StopDuringTheWaitMeansNoPulseAndASecondStopDoesNothing) {
    auto pulse = game::DouDongHint::create(button, 2500);
    h.advanceMs(1000);
    engine::tween::to(button, 2, {{"x", 100}});  // the owner's entrance tween: stop kills it too
    pulse->stop();
    pulse->stop();
    // By now the 2500 ms wait and the 2 s tween would both be over. The scale is still 1 and x
    // still 1600, so neither went on after the stop.
    h.advanceMs(4000);
    EXPECT_EQ(button->scaleX(), 1);
    EXPECT_EQ(button->x(), 1600);
    EXPECT_FALSE(engine::tween::isTweening(button.get()));
}

TEST_F(PulseTest, ADroppedPulseGoesOnAndAStopOnTheButtonEndsEveryPulse) {
    auto first = game::DouDongHint::create(button, 100);
    h.advanceMs(300);
    first.reset();  // forgotten by its step: the button keeps pulsing
    double a = button->scaleX();
    h.frames(3);
    EXPECT_NE(button->scaleX(), a);
    // This pulse is still waiting when it is stopped, yet the swelling begun by the first one
    // ends: stop() works on the button's tweens, not just on its own.
    auto second = game::DouDongHint::create(button, 3000);
    second->stop();
    EXPECT_EQ(button->scaleX(), 1);
    EXPECT_FALSE(engine::tween::isTweening(button.get()));
}

// ---- Idle voice hints

TEST_F(HintTest, TheIdleVoiceServiceNotesActivityAndNeverPlaysAnything) {
    auto voice = game::SoundHintController::getInstance();
    voice->init(h.engine().stageShared());
    h.advanceMs(1000);
    h.press({10, 10});
    // The stamp is the harness time cut to whole milliseconds, so the press must be the last
    // activity before this line.
    EXPECT_EQ(voice->lastActivity(), static_cast<std::uint32_t>(h.nowMs()));
    voice->restart();
    voice->pause();
    voice->clear();
    voice->reactive();
    h.advanceMs(2000);
    EXPECT_TRUE(soundsStarted().empty());
    EXPECT_FALSE(voice->isWaiting());
}

}  // namespace
