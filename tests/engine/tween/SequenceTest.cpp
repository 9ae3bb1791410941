/*
 * Checks how a sequence places its tweens, calls and pauses on one time line, and how it repeats,
 * completes and is killed. The tests call at(0) first to set the clock, chain items onto a
 * sequence, then step to chosen times and compare property values. An item goes at the furthest
 * end so far unless at() places it, and callbacks note their order in log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using engine::tween::SequenceOptions;
using engine::tween::TweenOptions;

namespace {

class Sequences : public TweenTest {
protected:
    std::vector<std::string> log;
};

TEST_F(Sequences, ItemsFollowOneAnotherAndCallsRunInPlace) {
    at(0);
    view->put("scaleX", 1);
    auto seq = tweens.sequence(SequenceOptions().onComplete([&] { log.push_back("done"); }));
    seq.to(view, 0.3, {{"scaleX", 1.1}}, linear())
        .call([&] { log.push_back("between"); })
        .to(view, 0.3, {{"scaleX", 1}}, linear());
    // The call takes no time, so the length is 0.3 + 0.3.
    EXPECT_NEAR(seq.durationSec(), 0.6, 1e-12);
    at(150);
    EXPECT_NEAR((*view)["scaleX"], 1.05, 1e-12);
    EXPECT_TRUE(log.empty());
    at(300);
    EXPECT_EQ(log, std::vector<std::string>{"between"});
    at(450);
    // The second tween read its start (1.1) when it began, at 0.3 s.
    EXPECT_NEAR((*view)["scaleX"], 1.05, 1e-12);
    at(600);
    EXPECT_DOUBLE_EQ((*view)["scaleX"], 1);
    EXPECT_EQ(log, (std::vector<std::string>{"between", "done"}));
    EXPECT_FALSE(seq.active());
}

TEST_F(Sequences, PausesAndShortTweensAddUp) {
    // After a 1 s pause each of three items fades in 0.01 s, one after another:
    // their fades start at 1.00 s, 2.01 s and 3.02 s.
    at(0);
    std::vector<std::shared_ptr<FakeTarget>> items;
    auto seq = tweens.sequence();
    for (int i = 0; i < 3; ++i) {
        items.push_back(std::make_shared<FakeTarget>());
        seq.wait(1).to(items.back(), 0.01, {{"alpha", 0}});
    }
    // The samples lie on the end of each fade (1010, 2020, 3030) and 1 ms before the next one
    // starts, so a pause or fade of the wrong length changes a count.
    for (auto [t, faded] : std::vector<std::pair<double, int>>{
             {999, 0}, {1010, 1}, {2009, 1}, {2020, 2}, {3019, 2}, {3030, 3}}) {
        at(t);
        int n = 0;
        // Only a finished fade counts: alpha starts at 1 and reaches exactly 0 at its end.
        for (auto& it : items) n += (*it)["alpha"] == 0 ? 1 : 0;
        EXPECT_EQ(n, faded) << t;
    }
}

TEST_F(Sequences, AtPlacesItemsSideBySide) {
    at(0);
    auto other = std::make_shared<FakeTarget>();
    // at(0) places only the item that follows it. The tween of other runs from 0 to 0.5 s beside
    // x, and the y tween runs from 1 to 2 s.
    tweens.sequence().to(view, 1, {{"x", 100}}, linear()).at(0).to(other, 0.5, {{"x", 100}}, linear()).to(
        view, 1, {{"y", 10}}, linear());
    at(500);
    EXPECT_DOUBLE_EQ((*view)["x"], 50);
    EXPECT_DOUBLE_EQ((*other)["x"], 100);
    EXPECT_DOUBLE_EQ((*view)["y"], 0);  // follows the furthest end (1 s)
    at(1500);
    EXPECT_DOUBLE_EQ((*view)["y"], 5);
}

TEST_F(Sequences, ARepeatingSequenceRestartsEveryItemFromItsStartValues) {
    at(0);
    int repeats = 0;
    // One pass takes 2 s. With the delay of 0.5 s the second pass runs from 2.5 to 4.5 s.
    tweens.sequence(SequenceOptions().repeat(1).repeatDelay(0.5).onRepeat([&] { ++repeats; }))
        .to(view, 1, {{"x", 100}}, linear())
        .to(view, 1, {{"y", 100}}, linear());
    at(1500);
    EXPECT_DOUBLE_EQ((*view)["x"], 100);
    EXPECT_DOUBLE_EQ((*view)["y"], 50);
    at(2000);
    EXPECT_DOUBLE_EQ((*view)["y"], 100);  // holding through the repeat delay
    // On the restart y is back at 0 as well, although its own tween only begins a second later.
    at(2500);
    EXPECT_EQ(repeats, 1);
    EXPECT_DOUBLE_EQ((*view)["x"], 0);
    EXPECT_DOUBLE_EQ((*view)["y"], 0);
    at(3000);
    EXPECT_DOUBLE_EQ((*view)["x"], 50);
    at(4500);
    EXPECT_DOUBLE_EQ((*view)["y"], 100);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Sequences, KillTweensOfReachesIntoSequencesWhichGoOn) {
    at(0);
    auto other = std::make_shared<FakeTarget>();
    bool done = false;
    tweens.sequence(SequenceOptions().onComplete([&] { done = true; }))
        .to(view, 1, {{"x", 100}}, linear())
        .to(other, 1, {{"x", 100}}, linear());
    at(500);
    // Drops the x item but keeps its place in time: the tween of other still starts at 1 s, is
    // half done at 1.5 s and ends the sequence at 2 s.
    tweens.killTweensOf(view);
    EXPECT_FALSE(tweens.isTweening(view.get()));
    at(1500);
    EXPECT_DOUBLE_EQ((*view)["x"], 50);
    EXPECT_DOUBLE_EQ((*other)["x"], 50);
    at(2000);
    EXPECT_TRUE(done);
}

TEST_F(Sequences, CompletingASequenceRunsTheRestInOrder) {
    at(0);
    auto seq = tweens.sequence(SequenceOptions().onComplete([&] { log.push_back("done"); }));
    seq.to(view, 1, {{"x", 100}}, TweenOptions().onComplete([&] { log.push_back("x"); }))
        .call([&] { log.push_back("call"); })
        .to(view, 1, {{"y", 7}}, TweenOptions().repeat(-1));
    at(100);
    // Finishes the running x tween, runs the call, then puts the endless y tween straight on its
    // end value, since its repeats could never be played out. The sequence's own onComplete comes
    // last.
    seq.complete();
    EXPECT_EQ(log, (std::vector<std::string>{"x", "call", "done"}));
    EXPECT_EQ((*view)["x"], 100);
    EXPECT_EQ((*view)["y"], 7);
    EXPECT_FALSE(tweens.isTweening(view.get()));
}

TEST_F(Sequences, AnItemMayKillItsSequence) {
    at(0);
    auto seq = tweens.sequence();
    // The call runs in the next advance, not while the chain is built, so it kills the sequence
    // before the x tween has begun.
    seq.call([&] { seq.kill(); }).to(view, 1, {{"x", 100}});
    at(0);
    at(1000);
    EXPECT_EQ((*view)["x"], 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
    seq.to(view, 1, {{"x", 5}});  // adding to a killed sequence does nothing
    at(3000);
    EXPECT_EQ((*view)["x"], 0);
}

}  // namespace
