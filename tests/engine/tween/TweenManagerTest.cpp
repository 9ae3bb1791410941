/*
 * Checks TweenManager from creating a tween to its end by time, kill, overwrite or complete().
 * Durations and delays are in seconds while at() takes milliseconds. A new tween counts from the
 * time of the last advance but first acts in the next one, so most tests call at(0) before
 * creating anything. Callbacks run inside advance, or inside the call that completes a tween, and
 * may themselves change the manager. The last test uses the global manager, whose state outlives a
 * test, and so clears it at both ends.
 */
#include "engine/tween/TweenManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/system/Trace.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using engine::tween::Callback;
using engine::tween::Ease;
using engine::tween::TweenHandle;
using engine::tween::TweenManager;
using engine::tween::TweenOptions;

namespace {

class Tweens : public TweenTest {};

TEST_F(Tweens, WithoutANamedEaseATweenEasesOutQuadratically) {
    at(0);
    tweens.to(view, 1, {{"x", 100}});
    // Quad out at half time is 1 - 0.5^2 = 0.75.
    at(500);
    EXPECT_DOUBLE_EQ((*view)["x"], 75);
    at(1000);
    EXPECT_DOUBLE_EQ((*view)["x"], 100);
}

TEST_F(Tweens, NothingMovesInsideTheCallThatCreatesATween) {
    at(0);
    int completed = 0;
    tweens.to(view, 0, {{"x", 100}}, TweenOptions().onComplete([&] { ++completed; }));
    tweens.delayedCall(0, [&] { ++completed; });
    EXPECT_EQ((*view)["x"], 0);
    EXPECT_EQ(completed, 0);
    // No time passes, yet this is a new frame, so the zero-length tween and the zero delay both
    // come due.
    at(0);
    EXPECT_EQ((*view)["x"], 100);
    EXPECT_EQ(completed, 2);
}

TEST_F(Tweens, StartValuesAreReadWhenTheDelayEnds) {
    at(0);
    int started = 0;
    tweens.to(view, 1, {{"x", 100}}, linear().delay(0.5).onStart([&] { ++started; }));
    at(250);
    EXPECT_EQ(started, 0);
    view->put("x", 40);  // moved by someone else while the tween waits
    at(500);
    EXPECT_EQ(started, 1);
    EXPECT_DOUBLE_EQ((*view)["x"], 40);
    // The tween has run 0.5 s of its 1 s: 40 + (100 - 40) * 0.5 = 70. A start value read at
    // creation would give 50.
    at(1000);
    EXPECT_DOUBLE_EQ((*view)["x"], 70);
    at(1500);
    EXPECT_DOUBLE_EQ((*view)["x"], 100);
    EXPECT_EQ(started, 1);
}

TEST_F(Tweens, ProgressFollowsEngineTimeNotTheNumberOfFrames) {
    // Only advance() moves tweens: however the game's own frame clock runs or
    // pauses, and however uneven the frames are, the value at a time is the same.
    auto other = std::make_shared<FakeTarget>();
    at(0);
    tweens.to(view, 2, {{"x", 100}}, linear());
    tweens.to(other, 2, {{"x", 100}}, linear());
    TweenManager steady;
    auto third = std::make_shared<FakeTarget>();
    steady.advance(0);
    steady.to(third, 2, {{"x", 100}}, linear());
    // Uneven steps here and even steps of 50 ms below both stop at 1300 ms, and 1300 / 2000 of the
    // way to 100 is 65. Adding up a fixed amount per frame would make the two differ.
    for (double t : {16.0, 17.0, 400.0, 401.0, 1300.0}) at(t);
    for (double t = 0; t <= 1300; t += 50) steady.advance(t);
    EXPECT_DOUBLE_EQ((*view)["x"], 65);
    EXPECT_DOUBLE_EQ((*third)["x"], 65);
}

TEST_F(Tweens, ATweenMadeBeforeTheFirstFrameStartsOnTheFirstFrame) {
    tweens.to(view, 1, {{"x", 100}}, linear());
    // With no earlier advance to count from, the tween takes this time as its start. Counted from
    // 0 it would already be over.
    at(5000);  // the engine clock was already running when the first frame came
    EXPECT_DOUBLE_EQ((*view)["x"], 0);
    at(5500);
    EXPECT_DOUBLE_EQ((*view)["x"], 50);
}

TEST_F(Tweens, EachRepeatRestartsFromTheStartValuesAfterTheRepeatDelay) {
    at(0);
    int repeats = 0, completes = 0;
    // repeat(2) means three legs, which run from 0 to 1 s, 1.5 to 2.5 s and 3 to 4 s. The end
    // value is held through each delay, and onRepeat runs when the next leg starts, at 1500 and
    // 3000, not when the last one ends.
    tweens.to(view, 1, {{"x", 100}},
              linear().repeat(2).repeatDelay(0.5).onRepeat([&] { ++repeats; }).onComplete([&] { ++completes; }));
    struct Step {
        double t, x;
        int repeats;
    };
    for (Step s : {Step{500, 50, 0}, Step{1000, 100, 0}, Step{1250, 100, 0}, Step{1500, 0, 1}, Step{2000, 50, 1},
                   Step{2750, 100, 1}, Step{3000, 0, 2}, Step{3500, 50, 2}}) {
        at(s.t);
        EXPECT_DOUBLE_EQ((*view)["x"], s.x) << s.t;
        EXPECT_EQ(repeats, s.repeats) << s.t;
    }
    EXPECT_EQ(completes, 0);
    at(4000);
    EXPECT_DOUBLE_EQ((*view)["x"], 100);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweens, YoyoPlaysEveryOtherLegBackwards) {
    at(0);
    int completes = 0;
    // Three legs of 0.1 s: out, back, out.
    tweens.to(view, 0.1, {{"x", 100}}, linear().repeat(2).yoyo().onComplete([&] { ++completes; }));
    // At 150 ms the second leg is half way back, and at 190 ms it has 10 left to go. The 50 at 250
    // ms belongs to the third leg, going out again.
    for (auto [t, x] : std::vector<std::pair<double, double>>{{50, 50}, {150, 50}, {190, 10}, {250, 50}}) {
        at(t);
        EXPECT_NEAR((*view)["x"], x, 1e-9) << t;
    }
    at(300);
    EXPECT_DOUBLE_EQ((*view)["x"], 100);
    EXPECT_EQ(completes, 1);
}

TEST_F(Tweens, YoyoWithAnOddRepeatCountEndsOnTheStartValues) {
    at(0);
    view->put("scaleX", 1);
    // repeat(1) gives two legs of 0.5 s, out and back, so the tween is over at 1 s.
    tweens.to(view, 0.5, {{"scaleX", 1.12}}, TweenOptions().repeat(1).yoyo());
    at(250);
    EXPECT_GT((*view)["scaleX"], 1.06);  // quad out is ahead of linear
    at(1000);
    EXPECT_DOUBLE_EQ((*view)["scaleX"], 1);
}

TEST_F(Tweens, EndlessYoyoNeverCompletes) {
    at(0);
    bool completed = false;
    auto h = tweens.to(view, 0.5, {{"scaleX", 1.12}}, TweenOptions().repeat(-1).yoyo().onComplete([&] {
        completed = true;
    }));
    // Steps of 40 ms do not divide the 500 ms leg, so many turns fall between two frames. The
    // value must stay within its range over all 120 legs.
    for (double t = 0; t <= 60000; t += 40) at(t);
    EXPECT_TRUE(h.active());
    EXPECT_FALSE(completed);
    EXPECT_GE((*view)["scaleX"], 1);
    EXPECT_LE((*view)["scaleX"], 1.12);
}

TEST_F(Tweens, OnUpdateRunsOncePerFrameWhileRunningAndOnTheLastFrame) {
    at(0);
    int updates = 0;
    // Runs from 50 to 150 ms, so the frames at 60, 80, 80 and 200 give the four updates.
    tweens.to(view, 0.1, {{"x", 1}}, TweenOptions().delay(0.05).onUpdate([&] { ++updates; }));
    at(20);
    at(40);
    EXPECT_EQ(updates, 0);  // still waiting
    at(60);
    at(80);
    at(80);  // a second advance to the same time is still a frame
    at(200);  // past the end: the last update
    EXPECT_EQ(updates, 4);
    at(220);
    EXPECT_EQ(updates, 4);
}

TEST_F(Tweens, ANewerTweenTakesThePropertyWhenItStartsNotBefore) {
    at(0);
    bool firstCompleted = false;
    auto first = tweens.to(view, 1, {{"x", 100}, {"y", 100}},
                           linear().onComplete([&] { firstCompleted = true; }));
    // Waits until 500 ms, then moves x from 50 to 0 until 1500 ms: 50 * 0.75 = 37.5 at 750 ms and
    // 25 at 1000 ms.
    auto second = tweens.to(view, 1, {{"x", 0}}, linear().delay(0.5));
    at(250);
    EXPECT_DOUBLE_EQ((*view)["x"], 25);  // the delayed tween has taken nothing yet
    EXPECT_TRUE(first.active());
    at(500);  // the second starts from x = 50 and takes x from the first
    at(750);
    EXPECT_DOUBLE_EQ((*view)["x"], 37.5);
    EXPECT_DOUBLE_EQ((*view)["y"], 75);  // the first still moves y
    at(1000);
    // Losing x does not stop the first tween from completing, because it still had y to move.
    EXPECT_TRUE(firstCompleted);
    EXPECT_DOUBLE_EQ((*view)["y"], 100);
    EXPECT_DOUBLE_EQ((*view)["x"], 25);
    at(1500);
    EXPECT_DOUBLE_EQ((*view)["x"], 0);
}

TEST_F(Tweens, ATweenOverwrittenInEveryPropertyIsKilledWithoutCompleting) {
    at(0);
    bool completed = false;
    auto first = tweens.to(view, 1, {{"x", 100}}, TweenOptions().onComplete([&] { completed = true; }));
    at(100);
    // Takes x in the next advance. The first tween has no other property left, so it is killed and
    // its onComplete never runs.
    tweens.to(view, 1, {{"x", -100}});
    at(200);
    EXPECT_FALSE(first.active());
    at(2000);
    EXPECT_FALSE(completed);
    EXPECT_DOUBLE_EQ((*view)["x"], -100);
    // Other targets are not touched.
    auto other = std::make_shared<FakeTarget>();
    tweens.to(other, 1, {{"x", 5}});
    tweens.to(view, 1, {{"x", 5}});
    at(3000);
    EXPECT_DOUBLE_EQ((*other)["x"], 5);
}

TEST_F(Tweens, KillTweensOfStopsWhereTheyStandCompleteSetsTheEndAndRunsOnComplete) {
    at(0);
    int completesA = 0, startsB = 0, completesB = 0;
    auto other = std::make_shared<FakeTarget>();
    tweens.to(view, 1, {{"x", 100}}, linear().onComplete([&] { ++completesA; }));
    tweens.to(other, 1, {{"x", 100}}, linear().onComplete([&] { ++completesB; }));
    tweens.to(other, 1, {{"y", 50}}, linear().delay(5).onStart([&] { ++startsB; }).onComplete([&] { ++completesB; }));
    at(500);
    // Without the second argument the values stay where they are and onComplete is skipped.
    tweens.killTweensOf(view);
    // Completing happens within this call, with no advance needed. The tween that still waits for
    // its delay is started first, so its onStart runs once before its onComplete.
    tweens.killTweensOf(other, true);
    EXPECT_DOUBLE_EQ((*view)["x"], 50);
    EXPECT_EQ(completesA, 0);
    EXPECT_DOUBLE_EQ((*other)["x"], 100);
    EXPECT_DOUBLE_EQ((*other)["y"], 50);  // also the one still waiting for its delay
    EXPECT_EQ(startsB, 1);
    EXPECT_EQ(completesB, 2);
    EXPECT_FALSE(tweens.isTweening(view.get()));
    EXPECT_FALSE(tweens.isTweening(other.get()));
    // The finished tweens must be gone: another advance may neither move x nor run a callback
    // again.
    at(2000);
    EXPECT_DOUBLE_EQ((*view)["x"], 50);
    EXPECT_EQ(completesB, 2);
}

TEST_F(Tweens, FromShowsTheFromValuesAtOnceAndEndsOnTheValuesBefore) {
    at(0);
    view->put("alpha", 0.8);
    // The current 0.8 becomes the end value, and 0 is written at once and held through the delay.
    // Half way through the tween, at 1500 ms, alpha is 0.4.
    tweens.from(view, 1, {{"alpha", 0}}, linear().delay(1));
    EXPECT_EQ((*view)["alpha"], 0);
    at(1000);
    EXPECT_EQ((*view)["alpha"], 0);
    at(1500);
    EXPECT_DOUBLE_EQ((*view)["alpha"], 0.4);
    at(2000);
    EXPECT_DOUBLE_EQ((*view)["alpha"], 0.8);
}

TEST_F(Tweens, FromToShowsItsStartAtOnceUnlessToldNot) {
    at(0);
    view->put("scaleX", 1);
    tweens.fromTo(view, 0.5, {{"scaleX", 0}}, {{"scaleX", 1}}, TweenOptions().delay(0.3));
    EXPECT_EQ((*view)["scaleX"], 0);
    auto other = std::make_shared<FakeTarget>();
    // Without the immediate render the target keeps its own scaleX of 1 until the delay ends at
    // 300 ms, and only then jumps to the start value 0.
    tweens.fromTo(other, 0.5, {{"scaleX", 0}}, {{"scaleX", 2}}, TweenOptions().delay(0.3).immediateRender(false));
    EXPECT_EQ((*other)["scaleX"], 1);
    at(300);
    EXPECT_EQ((*other)["scaleX"], 0);
    at(800);
    EXPECT_EQ((*view)["scaleX"], 1);
    EXPECT_EQ((*other)["scaleX"], 2);
}

TEST_F(Tweens, SetAppliesAtOnceAndTakesThePropertyFromRunningTweens) {
    at(0);
    tweens.to(view, 1, {{"x", 100}, {"y", 100}}, linear());
    at(500);
    // Written within the call, unlike a to() of zero length, which waits for the next advance. If
    // x were not taken from the running tween, that tween would put it on 100 at 1000 ms.
    tweens.set(view, {{"x", -5}});
    at(1000);
    EXPECT_EQ((*view)["x"], -5);
    EXPECT_EQ((*view)["y"], 100);
}

TEST_F(Tweens, AnUnknownPropertyIsTracedAndTheOthersStillMove) {
    // Made before the tween, so the message is caught whether it is traced on creation or on
    // start.
    engine::system::TraceCapture trace;
    at(0);
    tweens.to(view, 1, {{"rotationZ", 90}, {"x", 10}});
    at(1000);
    EXPECT_TRUE(trace.contains("\"rotationZ\""));
    EXPECT_EQ((*view)["x"], 10);
}

TEST_F(Tweens, ATweenKeepsItsTargetAliveUntilItEndsThenReleasesIt) {
    // The tween holds the target even when nothing else does (a view removed
    // from its parent while it flies away still lands).
    at(0);
    bool completed = false;
    std::weak_ptr<FakeTarget> weak = view;
    // Gives up the fixture's own reference, leaving the tween as the only owner; view must not be
    // used after this. The callback captures the weak pointer, since a strong one would keep the
    // target alive too.
    tweens.to(std::move(view), 1, {{"x", 100}}, TweenOptions().onComplete([&] {
        completed = true;
        // The lock succeeds because the target is released only after onComplete has run, though
        // still within the same advance.
        auto t = weak.lock();
        ASSERT_TRUE(t);
        EXPECT_EQ((*t)["x"], 100);
    }));
    at(500);
    EXPECT_FALSE(weak.expired());
    at(1000);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(weak.expired());
}

TEST_F(Tweens, KillingReleasesTheTargetAtOnce) {
    at(0);
    std::weak_ptr<FakeTarget> weak = view;
    auto h = tweens.to(std::move(view), 1, {{"x", 100}});
    at(100);
    // The release happens inside kill(), not at the next advance.
    h.kill();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(h.active());
    h.kill();  // a second kill, and a complete after it, do nothing
    h.complete();
}

// Counts calls for the callback tests. hit() and other() do the same work but are separate
// functions, so that a kill by function can pick out one of them.
struct Receiver {
    int calls = 0;
    int sum = 0;
    void hit() { ++calls; }
    void add(int n) { sum += n; }
    void other() { ++calls; }
};

TEST_F(Tweens, ACallbackWhoseReceiverIsGoneIsNotCalled) {
    at(0);
    auto gone = std::make_shared<Receiver>();
    auto alive = std::make_shared<Receiver>();
    int ownerless = 0;
    std::weak_ptr<Receiver> watch = gone;
    // A receiver may be given as a weak or a shared pointer; either way the callback holds it only
    // weakly, as the reset below shows.
    tweens.to(view, 1, {{"x", 1}},
              TweenOptions()
                  .onUpdate({std::weak_ptr<Receiver>(gone), [](Receiver& r) { ++r.calls; }})
                  .onComplete({gone, &Receiver::hit}));
    tweens.delayedCall(0.5, {gone, &Receiver::hit});
    // The 7 is stored with the callback and handed to add() when it runs.
    tweens.delayedCall(0.5, {alive, &Receiver::add, 7});
    tweens.delayedCall(0.5, [&] { ++ownerless; });
    at(100);
    EXPECT_EQ(gone->calls, 1);
    // The tween itself goes on to its end; only the callbacks bound to this receiver are skipped
    // from here on.
    gone.reset();
    EXPECT_TRUE(watch.expired());  // the callbacks did not keep it alive
    at(1000);
    EXPECT_EQ(alive->sum, 7);
    EXPECT_EQ(ownerless, 1);
}

TEST_F(Tweens, DelayedCallsAreKilledByOwnerOrByFunction) {
    at(0);
    auto a = std::make_shared<Receiver>();
    auto b = std::make_shared<Receiver>();
    tweens.delayedCall(1, {a, &Receiver::hit});
    tweens.delayedCall(1, {a, &Receiver::other});
    tweens.delayedCall(1, {b, &Receiver::hit});
    tweens.delayedCall(1, {b, &Receiver::other});
    tweens.delayedCall(1, {b, [](Receiver& r) { r.sum = 99; }});
    tweens.killDelayedCallsTo(a);                   // everything a owns
    // Leaves other() and the lambda of b, the two active calls counted below: other() brings calls
    // to 1, and the lambda sets sum to 99.
    tweens.killDelayedCallsTo(b, &Receiver::hit);  // only that function of b
    EXPECT_EQ(tweens.activeCount(), 2u);
    at(1000);
    EXPECT_EQ(a->calls, 0);
    EXPECT_EQ(b->calls, 1);
    EXPECT_EQ(b->sum, 99);
}

TEST_F(Tweens, CallbacksMayKillAndCreateTweensDuringAdvance) {
    at(0);
    auto other = std::make_shared<FakeTarget>();
    // Declared before the tween because the lambda captures it by reference. It is assigned by the
    // time the first update runs, since to() itself calls nothing.
    TweenHandle self;
    int updates = 0;
    self = tweens.to(view, 1, {{"x", 100}}, linear().onUpdate([&] {
        if (++updates == 2) self.kill();  // kills itself from its own callback
    }));
    tweens.to(other, 0.1, {{"x", 10}}, linear().onComplete([&] {
        tweens.killTweensOf(other, true);      // its own target, with complete: nothing left to do
        tweens.to(other, 0.1, {{"x", 20}}, linear());  // starts on the next frame
        tweens.to(view, 0.1, {{"y", 5}}, linear());
    }));
    at(100);
    EXPECT_EQ((*other)["x"], 10);
    // The second update comes after x has been written, so the kill leaves x at 20. The two tweens
    // made at 100 ms last 0.1 s and end here.
    at(200);
    EXPECT_EQ(updates, 2);
    EXPECT_DOUBLE_EQ((*view)["x"], 20);
    EXPECT_DOUBLE_EQ((*other)["x"], 20);
    EXPECT_DOUBLE_EQ((*view)["y"], 5);
}

TEST_F(Tweens, ClearFromInsideACallbackIsSafe) {
    at(0);
    // Five tweens before the delayed call and five after it, so that clear() runs while the
    // manager is in the middle of its list.
    for (int i = 0; i < 5; ++i) tweens.to(std::make_shared<FakeTarget>(), 1, {{"x", 1}});
    tweens.delayedCall(0.1, [&] {
        tweens.clear();
        tweens.delayedCall(0, [] {});
    });
    for (int i = 0; i < 5; ++i) tweens.to(std::make_shared<FakeTarget>(), 1, {{"x", 1}});
    at(100);
    // The one left is the call made after clear() in the same callback; clear() must not take it
    // along, and it runs in the next frame.
    EXPECT_EQ(tweens.activeCount(), 1u);
    at(200);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweens, CompleteFromOnUpdateEndsOnceOnTheEndValues) {
    at(0);
    int completes = 0;
    TweenHandle h;
    // complete() is called while this very tween is being advanced. It must finish at once, and
    // neither the rest of this advance nor the next one may run onComplete a second time.
    h = tweens.to(view, 1, {{"x", 100}}, linear().onUpdate([&] { h.complete(); }).onComplete([&] { ++completes; }));
    at(100);
    EXPECT_EQ((*view)["x"], 100);
    EXPECT_EQ(completes, 1);
    at(200);
    EXPECT_EQ(completes, 1);
}

// A target that, like a display object being torn down, kills its own tweens
// in its destructor.
struct SelfCleaning : FakeTarget {
    explicit SelfCleaning(TweenManager& m) : tweens(m) {}
    // By the time a destructor runs no shared pointer to the object is left, so it names itself by
    // raw pointer. The manager has to outlive the target.
    ~SelfCleaning() override { tweens.killTweensOf(this); }
    TweenManager& tweens;
};

TEST_F(Tweens, ATargetReleasedByItsLastTweenMayCallBackIntoTheManager) {
    at(0);
    // The tween is the only owner, so the target dies inside the advance that ends the tween, and
    // its destructor calls back into the manager at that moment.
    tweens.to(std::make_shared<SelfCleaning>(tweens), 0.1, {{"x", 1}});
    auto h = tweens.to(std::make_shared<SelfCleaning>(tweens), 1, {{"x", 1}});
    at(100);
    // The same call back into the manager, this time from within kill().
    h.kill();
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(TweenManagerGlobal, ClearForgetsTweensAndTime) {
    auto& g = TweenManager::global();
    g.clear();
    auto view = std::make_shared<FakeTarget>();
    // Leaves a late time behind, which clear() has to forget together with the tween.
    g.advance(10000);
    g.to(view, 1, {{"x", 10}});
    g.clear();
    EXPECT_EQ(g.activeCount(), 0u);
    g.to(view, 1, {{"x", 10}}, TweenOptions().ease(Ease::linear()));
    // The first advance after clear() sets the start time, so 500 ms later the tween is half way,
    // at 5.
    g.advance(0);  // a fresh start: time may begin again at 0
    g.advance(500);
    EXPECT_DOUBLE_EQ((*view)["x"], 5);
    // The tween is still running and holds view, so without this it would stay in the global
    // manager after the test.
    g.clear();
}

}  // namespace
