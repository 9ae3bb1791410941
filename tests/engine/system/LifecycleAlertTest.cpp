/*
 * Exercises two engine services from the outside. The lifecycle part sends platform events to
 * listeners tied to a shared receiver and records who hears what. The alert part plays the user
 * through a scripted backend: an alert is shown, the backend gives an answer, and the callback
 * runs when the test drains the main queue. Checks placed before and after the drain show when an
 * answer arrives and when it is dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/system/Alert.hpp"
#include "engine/system/Lifecycle.hpp"

using namespace engine::system;

TEST(Lifecycle, ListenersHearTheirKindWhileTheirReceiverLives) {
    Lifecycle life;
    std::vector<std::string> heard;
    // The ints are plain receivers: their values are not read, just their lifetimes matter,
    // because a listener is heard while its receiver lives.
    auto policy = std::make_shared<int>(0);
    auto screen = std::make_shared<int>(0);
    life.listen(LifecycleEvent::Deactivate, policy, [&] { heard.push_back("policy:deactivate"); });
    life.listen(LifecycleEvent::Activate, policy, [&] { heard.push_back("policy:activate"); });
    life.listen(LifecycleEvent::BackKey, screen, [&] { heard.push_back("screen:back"); });
    life.listen(LifecycleEvent::HomeKey, screen, [&] { heard.push_back("screen:home"); });

    life.dispatch(LifecycleEvent::Activate);
    life.dispatch(LifecycleEvent::Activate);  // no change, not passed on
    life.dispatch(LifecycleEvent::BackKey);
    life.dispatch(LifecycleEvent::Deactivate);
    life.dispatch(LifecycleEvent::Deactivate);
    // This was the last reference to the receiver, so the HomeKey listener falls silent without an
    // unlisten call, while the policy listeners still hear the Activate that follows.
    screen.reset();
    life.dispatch(LifecycleEvent::HomeKey);
    life.dispatch(LifecycleEvent::Activate);
    EXPECT_EQ(heard, (std::vector<std::string>{"policy:activate", "screen:back", "policy:deactivate", "policy:activate"}));
    EXPECT_TRUE(life.active());
}

TEST(Lifecycle, ExitIsAnnouncedOnceAndAListenerMayRemoveItselfWhileHearing) {
    Lifecycle life;
    auto r = std::make_shared<int>(0);
    int exits = 0, backs = 0;
    Lifecycle::ListenerId self = 0;
    // The id is known once listen returns, so the lambda captures the variable by reference and
    // reads it later, during dispatch.
    self = life.listen(LifecycleEvent::BackKey, r, [&] {
        ++backs;
        life.unlisten(self);
    });
    life.listen(LifecycleEvent::Exit, r, [&] { ++exits; });
    life.dispatch(LifecycleEvent::BackKey);
    life.dispatch(LifecycleEvent::BackKey);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(life.exitRequested());
    life.requestExit();
    // The exit was already requested, so a direct Exit on top of it must not reach the listener a
    // second time: exits ends at 1.
    life.dispatch(LifecycleEvent::Exit);
    EXPECT_TRUE(life.exitRequested());
    EXPECT_EQ(exits, 1);
}

namespace {
struct AlertTest : ::testing::Test {
    // The queue and the backend are declared before the service because it is built from both; in
    // reverse order of destruction it also goes first.
    MainQueue queue;
    std::shared_ptr<ScriptedAlertBackend> backend = std::make_shared<ScriptedAlertBackend>();
    AlertService alerts{queue, backend};
    const Alert quit{"退出?", "你确定要退出游戏吗？", "是的", "不"};
};
}  // namespace

TEST_F(AlertTest, ScriptedAnswersArriveBetweenFrames) {
    for (AlertAnswer scripted : {AlertAnswer::First, AlertAnswer::Second, AlertAnswer::Dismissed}) {
        backend->script(scripted);
        std::optional<AlertAnswer> got;
        alerts.show(quit, [&](AlertAnswer a) { got = a; });
        EXPECT_FALSE(got) << "never inside show()";
        // The drain stays inside the round because the callback writes to got, which ends with it.
        queue.drain();
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, scripted);
        EXPECT_EQ(static_cast<int>(*got), static_cast<int>(scripted));
        EXPECT_FALSE(alerts.showing());
    }
    ASSERT_EQ(backend->shown().size(), 3u);
    EXPECT_EQ(backend->shown()[0].title, "退出?");
    EXPECT_EQ(backend->shown()[0].secondLabel, "不");
}

TEST_F(AlertTest, AlertsWaitInLineAndAGoneReceiverHearsNothing) {
    std::vector<std::string> answers;
    auto rate = std::make_shared<int>(0);
    alerts.show(quit, [&](AlertAnswer a) { answers.push_back("quit:" + std::to_string(static_cast<int>(a))); });
    alerts.show({"Rate this game", "…", "Rate it Now", "Remind Me Later"},
                [&](AlertAnswer a) { answers.push_back("rate:" + std::to_string(static_cast<int>(a))); }, rate);
    EXPECT_EQ(backend->shown().size(), 1u) << "one at a time";
    EXPECT_EQ(alerts.waiting(), 1u);
    // With no script set, the answer is given by hand. Second casts to 2, hence "quit:2", and
    // after the drain the waiting alert takes its turn, so shown grows from 1 to 2.
    ASSERT_TRUE(backend->answer(AlertAnswer::Second));
    queue.drain();
    ASSERT_EQ(backend->shown().size(), 2u);
    EXPECT_EQ(backend->shown()[1].firstLabel, "Rate it Now");
    // The alert is already on screen when its receiver goes: the answer still closes it, but its
    // callback is skipped.
    rate.reset();
    backend->answer(AlertAnswer::First);
    queue.drain();
    EXPECT_EQ(answers, std::vector<std::string>{"quit:2"});
    EXPECT_FALSE(backend->answer(AlertAnswer::First)) << "nothing showing";
}

TEST(AlertService, WaitsForABackendAndIgnoresAnswersAfterItIsGone) {
    MainQueue queue;
    auto backend = std::make_shared<ScriptedAlertBackend>();
    int answered = 0;
    {
        AlertService alerts(queue, nullptr);
        // Without a backend the alert is kept waiting, and setBackend puts it up at once.
        alerts.show({"t", "m", "a", "b"}, [&](AlertAnswer) { ++answered; });
        EXPECT_FALSE(alerts.showing());
        alerts.setBackend(backend);
        EXPECT_TRUE(backend->showing());
    }
    EXPECT_FALSE(backend->showing()) << "closed with its service";
    queue.drain();
    EXPECT_EQ(answered, 0);
}
