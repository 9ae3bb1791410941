// The title and the chef choice: when they take taps, what they send, and the
// entrance that waits for an interstitial when ads are on.
#include <gtest/gtest.h>

#include "FlowFixture.hpp"
#include "game/ui/common/AbortConfirm.hpp"

namespace {

using flow_test::GameRun;
using State = game::MainApp::State;

TEST(Title, TakesPlayOnlyFromFrame43AndLeavesOnce) {
    GameRun g;
    ASSERT_TRUE(g.until([&] { return g.title() != nullptr; }, 10));
    auto title = g.title();
    ASSERT_TRUE(g.until([&] { return title->currentFrame() >= 20; }));
    g.h.tap("root/container/title/btnPlay");  // too early: the button still grows in
    EXPECT_EQ(g.interstitials(), 1u);
    ASSERT_TRUE(g.toTitle());
    EXPECT_EQ(title->currentFrame(), game::StartScene::PLAY_FRAME);
    EXPECT_FALSE(title->isPlaying());
    g.h.tap("root/container/title/btnPlay");
    EXPECT_EQ(g.interstitials(), 2u);  // Play asks without waiting
    EXPECT_TRUE(title->isPlaying());
    EXPECT_EQ(title->currentLabel(), "goNext");
    g.h.tap("root/container/title/btnPlay");  // no second exit
    EXPECT_EQ(g.interstitials(), 2u);
    ASSERT_TRUE(g.until([&] { return g.state() == State::ChefChoice; }));
    EXPECT_EQ(title->currentFrame(), title->totalFrames());
    EXPECT_TRUE(g.homeShown());
    EXPECT_TRUE(g.root()->inTransition());
    EXPECT_EQ(g.screens(), (std::vector<std::string>{"title", "chef"}));
    ASSERT_TRUE(g.until([&] { return !g.root()->inTransition(); }));
    EXPECT_EQ(g.screens(), (std::vector<std::string>{"chef"}));
    EXPECT_TRUE(g.chef()->ani()->isPlaying());
}

TEST(Title, EntranceWaitsForTheInterstitialWhenAdsAreOn) {
    GameRun g(GameRun::withConfiguration(R"({"appId": "x"})", true));
    g.h.frames(2);
    g.adReport(R"({"type": "splash"})");
    ASSERT_TRUE(g.until([&] { return g.title() != nullptr; }, 10));
    g.h.advanceMs(4000);
    EXPECT_EQ(g.title()->currentFrame(), 1);
    EXPECT_FALSE(g.title()->isPlaying());
    auto bridge = g.h.extensions().find(GameRun::AD_BRIDGE);
    EXPECT_EQ(bridge->callsOf("showInterstitial").size(), 1u);
    g.adReport(R"({"type": "interstitial", "action": "closed", "complete": "true"})");
    g.h.frames(2);
    EXPECT_TRUE(g.title()->isPlaying());
    EXPECT_TRUE(g.toTitle());
}

TEST(ChefChoice, IgnoresTapsUntilFrame21AndEverySecondChef) {
    GameRun g;
    ASSERT_TRUE(g.toTitle());
    g.h.tap("root/container/title/btnPlay");
    ASSERT_TRUE(g.until([&] { return g.chef() && !g.root()->inTransition(); }));
    auto chef = g.chef();
    auto ani = chef->ani();
    ASSERT_LT(ani->currentFrame(), game::SelectChief::READY_FRAME);
    // The chefs are still walking in: a tap on one does nothing.
    g.h.tap("root/container/chef/ani/b2");
    EXPECT_EQ(g.state(), State::ChefChoice);
    ASSERT_TRUE(g.until([&] { return chef->armed(); }));
    EXPECT_EQ(ani->currentFrame(), game::SelectChief::READY_FRAME);
    EXPECT_FALSE(ani->isPlaying());

    // The sparkles over the chef let the tap through to it.
    g.h.tap("root/container/chef/ani/sparkle2");
    EXPECT_EQ(g.state(), State::Game);
    auto b1 = g.h.find("root/container/chef/ani/b1");
    auto b2 = g.h.find("root/container/chef/ani/b2");
    g.h.tap("root/container/chef/ani/b1");  // the other chef, too late
    g.h.advanceMs(500);
    EXPECT_NEAR(b2->scaleX(), game::SelectChief::PICK_SCALE, 1e-9);
    EXPECT_EQ(b1->scaleX(), 1);
    EXPECT_EQ(g.screens(), (std::vector<std::string>{"chef", "game"}));
    // The skip confirmation lies on top of the root while the game exists, hidden.
    auto confirm = game::AbortConfirm::getInstance();
    EXPECT_EQ(g.root()->getChildIndex(confirm.get()), g.root()->numChildren() - 1);
    EXPECT_FALSE(confirm->visible());
    ASSERT_TRUE(g.until([&] { return !g.root()->inTransition(); }));
    EXPECT_EQ(g.screens(), (std::vector<std::string>{"game"}));
    EXPECT_EQ(g.door()->currentFrame(), 2);  // the game started: a customer at the door
}

}  // namespace
