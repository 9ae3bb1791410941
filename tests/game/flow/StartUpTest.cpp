// Start-up as the app runs it: the order of its steps, the layers, the
// configuration answer and the splash ad, the intro, the title; resizes,
// the background and the click effect.
#include <gtest/gtest.h>

#include "FlowFixture.hpp"
#include "game/core/Ticker.hpp"
#include "game/ui/common/Collections.hpp"
#include "game/ui/common/CrossPromo.hpp"
#include "game/vo/GameData.hpp"

namespace {

using flow_test::GameRun;
using State = game::MainApp::State;

struct TickCount {
    std::vector<std::uint32_t> dts;
    void onTick(const game::TickInfo& i) { dts.push_back(i.dt); }
};

TEST(StartUp, RunsItsStepsInOrderWithoutAConfiguration) {
    auto ticks = std::make_shared<TickCount>();
    GameRun::Setup s;
    s.capabilities.language = "zh-CN";
    s.beforeRoot = [ticks](engine::testing::Harness&) { game::Ticker::getInstance().addListener(&TickCount::onTick, ticks); };
    GameRun g(s);
    auto root = g.root();
    ASSERT_TRUE(root);
    // Step 1 ran when the root reached the stage: state, design size, request.
    EXPECT_EQ(game::GameData::lang, 2);
    EXPECT_EQ(game::ScreenSolution::getInstance().sw, 1920);
    EXPECT_EQ(game::ScreenSolution::getInstance().curW, 1920);
    EXPECT_TRUE(g.h.traced("GDTConfig: no configuration server set"));
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_FALSE(root->container());

    // First frame: frame 1's script builds the layers; the null answer lets
    // start-up go on in the same frame's enter-frame (which came before).
    g.h.frames(1);
    ASSERT_TRUE(root->container());
    auto layers = root->children();
    auto at = [&](const std::shared_ptr<engine::DisplayObject>& o) {
        return std::find(layers.begin(), layers.end(), o) - layers.begin();
    };
    EXPECT_LT(at(root->container()), at(root->hintLayer()));
    EXPECT_LT(at(root->hintLayer()), at(g.bar()));
    auto collections = game::Collections::getInstance();
    EXPECT_EQ(at(collections), at(g.bar()) + 1);
    EXPECT_FALSE(collections->visible());
    EXPECT_FALSE(root->hintLayer()->mouseEnabled());
    EXPECT_FALSE(root->hintLayer()->mouseChildren());
    EXPECT_FALSE(g.bar()->visible());
    EXPECT_EQ(root->state(), State::Starting);
    EXPECT_TRUE(ticks->dts.empty());

    g.h.frames(1);  // the next frame: the intro, the Ticker
    EXPECT_EQ(root->state(), State::Intro);
    EXPECT_EQ(root->currentFrame(), 2);
    ASSERT_TRUE(g.h.find("root/loading"));
    // The editor's frames stay below the layers made by code.
    EXPECT_LT(root->getChildIndex(g.h.find("root/loading").get()), root->getChildIndex(root->container().get()));

    // The intro shows its frame 1 in the frame it comes and reports at its
    // frame 80, 79 frames later.
    int frames = 0;
    while (root->state() == State::Intro && frames < 200) {
        g.h.frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 79);
    EXPECT_EQ(root->currentFrame(), 3);
    EXPECT_FALSE(g.h.find("root/loading"));
    auto title = g.title();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->x(), 1128);
    EXPECT_EQ(title->y(), 555);
    EXPECT_EQ(g.music(), "sd_bg_start");
    EXPECT_TRUE(g.bar()->visible());
    EXPECT_FALSE(g.homeShown());
    EXPECT_EQ(g.interstitials(), 1u);  // the title asks when it reaches the stage
    EXPECT_FALSE(ticks->dts.empty());
    // The title's caption speaks the player's language once it has shown.
    g.h.frames(1);
    EXPECT_EQ(g.h.find<engine::MovieClip>("root/container/title/titleText")->currentFrame(), 2);
}

// How long start-up stays on frame 1 with each configuration answer.
struct ConfigCase {
    const char* name;
    bool withServer;
    bool android;
    bool splashReported;  // after five seconds
    bool holds;           // frame 1 for those five seconds
};

class StartUpConfig : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(StartUpConfig, GoesOnOnTheFrameAfterTheSplashIsOver) {
    const auto& c = GetParam();
    GameRun g(c.withServer ? GameRun::withConfiguration(R"({"appId": "x"})", c.android) : GameRun::Setup{});
    g.h.frames(2);
    if (c.holds) {
        g.h.advanceMs(5000);
        EXPECT_EQ(g.state(), State::Starting);
        EXPECT_EQ(g.root()->currentFrame(), 1);
        EXPECT_TRUE(g.h.find("root/waitView"));
        g.adReport(R"({"type": "splash"})");
        g.h.frames(1);  // the report comes in this frame's drain
    }
    EXPECT_EQ(g.state(), State::Intro) << c.name;
    EXPECT_EQ(g.root()->currentFrame(), 2);
    EXPECT_EQ(game::GDTController::getInstance()->adsOn(), c.android && c.withServer) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Answers, StartUpConfig,
                         ::testing::Values(ConfigCase{"no server", false, false, false, false},
                                           ConfigCase{"desktop: ads off inside the call", true, false, false, false},
                                           ConfigCase{"android: waits for the splash", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.android ? "Android" : info.param.withServer ? "Desktop" : "NoServer"); });

TEST(StartUp, ResizesFitTheEditorViewsFirstAndTheLayersOnceBuilt) {
    GameRun::Setup s;
    s.stageWidth = 1280;
    s.stageHeight = 720;
    GameRun g(s);
    auto root = g.root();
    auto wait = g.h.find("root/waitView");
    ASSERT_TRUE(wait);
    const double k = 1280.0 / 1920;
    EXPECT_NEAR(wait->scaleX(), k, 1e-9);
    EXPECT_EQ(wait->x(), 640);
    EXPECT_EQ(wait->y(), 360);
    g.h.stage().setSize(1000, 1000);  // before frame 1's script: only the editor views
    EXPECT_FALSE(root->container());
    EXPECT_EQ(wait->x(), 500);

    g.h.frames(2);
    auto loading = g.h.find("root/loading");
    ASSERT_TRUE(loading);
    const double m = 1000.0 / 1920;
    EXPECT_NEAR(loading->scaleX(), m, 1e-9);
    EXPECT_NEAR(loading->x(), 500 - 1 * m, 1e-9);
    EXPECT_NEAR(loading->y(), 500 - 7 * m, 1e-9);
    for (const auto& layer : {root->container(), root->hintLayer()}) {
        EXPECT_NEAR(layer->scaleX(), m, 1e-9);
        EXPECT_NEAR(layer->x(), 0, 1e-9);
        EXPECT_NEAR(layer->y(), (1000 - 1080 * m) / 2, 1e-9);
    }
    g.h.stage().setSize(2400, 1080);
    EXPECT_NEAR(root->container()->scaleX(), 1, 1e-9);
    EXPECT_NEAR(root->container()->x(), 240, 1e-9);
    EXPECT_NEAR(loading->x(), 1200 - 1, 1e-9);
}

TEST(Background, PausesTheGamesTicksAndMutesEverySoundThenResumes) {
    GameRun g;
    auto& life = g.h.services().lifecycle();
    // Before start-up step 4 the root does not listen yet.
    life.dispatch(engine::system::LifecycleEvent::Deactivate);
    life.dispatch(engine::system::LifecycleEvent::Activate);
    g.h.frames(1);
    life.dispatch(engine::system::LifecycleEvent::Deactivate);
    EXPECT_FALSE(game::Ticker::getInstance().isPaused());
    life.dispatch(engine::system::LifecycleEvent::Activate);

    ASSERT_TRUE(g.toCooking());
    g.h.advanceMs(1000);
    const int before = flow_test::DishProbe::ticks;
    EXPECT_GT(before, 0);
    life.dispatch(engine::system::LifecycleEvent::Deactivate);
    EXPECT_TRUE(g.root()->inBackground());
    EXPECT_TRUE(game::Ticker::getInstance().isPaused());
    EXPECT_TRUE(game::SoundCtrller::getInstance()->isAutoMute());
    EXPECT_EQ(g.h.sound().masterVolume(), 0);
    EXPECT_EQ(game::SoundCtrller::getInstance()->bgVolume(), 0);
    g.h.advanceMs(3000);
    EXPECT_EQ(flow_test::DishProbe::ticks, before);  // the step stands still

    auto dts = std::make_shared<TickCount>();
    game::Ticker::getInstance().addListener(&TickCount::onTick, dts);
    life.dispatch(engine::system::LifecycleEvent::Activate);
    EXPECT_FALSE(game::Ticker::getInstance().isPaused());
    EXPECT_FALSE(game::SoundCtrller::getInstance()->isAutoMute());
    EXPECT_EQ(g.h.sound().masterVolume(), 1);
    g.h.frames(1);
    EXPECT_EQ(flow_test::DishProbe::ticks, before + 1);
    ASSERT_EQ(dts->dts.size(), 1u);
    EXPECT_LE(dts->dts[0], 42u);  // one frame, not the time away
}

TEST(ClickEffect, ShowsAtTheTapOnTopAndLeavesAfterItsTween) {
    GameRun::Setup s;
    s.stageWidth = 960;
    s.stageHeight = 540;
    GameRun g(s);
    ASSERT_TRUE(g.toTitle());
    auto root = g.root();
    auto pt = g.h.stageCenterOf("root/crossPromo/more1");
    g.h.tap("root/crossPromo/more1");
    auto effect = root->getChildAt(root->numChildren() - 1);
    auto clip = std::dynamic_pointer_cast<engine::MovieClip>(effect);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->symbolName(), game::MainApp::CLICK_EFFECT_SYMBOL);
    EXPECT_EQ(effect->x(), pt.x);
    EXPECT_EQ(effect->y(), pt.y);
    EXPECT_NEAR(effect->scaleX(), 0.5, 1e-9);
    EXPECT_FALSE(effect->mouseEnabled());
    g.h.advanceMs(400);
    EXPECT_GT(effect->scaleX(), 0.5);
    EXPECT_LT(effect->alpha(), 1);
    g.h.advanceMs(500);
    EXPECT_FALSE(effect->parent());
}

}  // namespace
