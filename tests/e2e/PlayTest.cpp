// A child plays one customer from start-up to the next customer, on a wide
// and on a tablet-shaped screen: what shows when, the music, the top bar, the
// interstitials asked for and the sounds heard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/flow/FlowFixture.hpp"
#include "game/controller/Customer.hpp"
#include "game/vo/GameData.hpp"

namespace {

using flow_test::GameRun;
using State = game::MainApp::State;

// One moment of the run as the player sees it.
struct Seen {
    std::string screen;
    std::string music;
    bool barVisible = false;
    bool homeShown = false;
    std::size_t interstitials = 0;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << s.screen << " [" << s.music << (s.barVisible ? ", bar" : "") << (s.homeShown ? ", home" : "") << ", "
             << s.interstitials << " ads]";
}

// Watches every frame and notes each change of what is seen.
struct Watcher {
    explicit Watcher(GameRun& run) : g(run) {
        hook = g.h.engine().addFrameHook([this](double) { note(); });
    }
    ~Watcher() { g.h.engine().removeFrameHook(hook); }

    std::string screen() const {
        switch (g.state()) {
            case State::Starting: return "start";
            case State::Intro: return "intro";
            case State::Title: return "title";
            case State::ChefChoice: return "chef";
            case State::Game: break;
        }
        auto names = g.gameScreens();
        return names.empty() ? "game" : names.front();  // the screen showing (or being left)
    }
    void note() {
        Seen s{screen(), g.music(), g.bar() && g.bar()->visible(), g.bar() && g.homeShown(), g.interstitials()};
        if (seen.empty() || !(seen.back() == s)) seen.push_back(s);
    }

    GameRun& g;
    engine::Engine::HookId hook = 0;
    std::vector<Seen> seen;
};

// `want` appear in `log` in this order (each a prefix of a sound id).
::testing::AssertionResult heardInOrder(const std::vector<std::string>& log, const std::vector<std::string>& want) {
    std::size_t at = 0;
    for (const auto& w : want) {
        while (at < log.size() && log[at].rfind(w, 0) != 0) ++at;
        if (at == log.size()) {
            std::string all;
            for (auto& l : log) all += l + " ";
            return ::testing::AssertionFailure() << "'" << w << "' not heard in order; heard: " << all;
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

struct Screen {
    const char* name;
    double width, height;
};

class Play : public ::testing::TestWithParam<Screen> {};

TEST_P(Play, FromStartUpToTheNextCustomer) {
    GameRun::Setup setup;
    setup.stageWidth = GetParam().width;
    setup.stageHeight = GetParam().height;
    GameRun g(setup);
    Watcher w(g);

    ASSERT_TRUE(g.toBook());
    const int firstCustomer = game::GameData::customerIdx;
    EXPECT_EQ(g.hall()->customer()->customerIdx(), firstCustomer);
    ASSERT_TRUE(g.pickRightPage());  // the cake
    ASSERT_TRUE(g.findIngredients());
    ASSERT_TRUE(g.untilCooking());
    EXPECT_EQ(game::GameData::foodIdx, 1);
    ASSERT_TRUE(g.cookTestDish());

    // Back at the hall: the plate, the eating, the reaction, the money.
    auto hall = g.hall();
    ASSERT_TRUE(g.until([&] { return !g.game()->inTransition() && hall->isEating(); }, 10));
    ASSERT_TRUE(g.until([&] { return !hall->isEating(); }, 30));
    auto money = hall->getChild<engine::MovieClip>("moneyView");
    ASSERT_TRUE(g.until([&] { return money->visible() && money->scaleX() >= 1; }, 60));
    g.h.tap("root/container/game/view/hall/moneyView");
    ASSERT_TRUE(g.until([&] { return g.door()->currentFrame() == 2; }, 60));
    EXPECT_EQ(game::GameData::customerIdxs.size(), 3u);  // the second of the five
    EXPECT_NE(game::GameData::customerIdx, firstCustomer);

    const std::vector<Seen> expected = {
        {"start", "", false, false, 0},
        {"intro", "", false, false, 0},
        {"title", "sd_bg_start", true, false, 1},  // the title asks as it shows
        {"title", "sd_bg_start", true, false, 2},  // Play
        {"chef", "sd_bg_start", true, true, 2},
        {"hall", "sd_bg_start", true, true, 2},
        {"hall", "sd_bg_game", true, true, 3},     // the recipe: music, then the ad
        {"xuanShiCai", "sd_bg_game", true, true, 3},
        {"task", "sd_bg_game", true, true, 3},
        {"task", "sd_bg_game", true, true, 4},     // the dish's end
        {"task", "sd_bg_start", true, true, 4},
        {"hall", "sd_bg_start", true, true, 4},
    };
    EXPECT_EQ(w.seen, expected);

    const auto heard = g.started();
    EXPECT_TRUE(heardInOrder(heard, {"sd_bg_start", "sd_door", "sd_bg_game", "sd_great", "sd_great", "sd_great",
                                     flow_test::TestDishStep::LOOP_SOUND, "FX_COMPLETE",
                                     flow_test::TestDishStep::LOOP_SOUND, "FX_COMPLETE", "fx_task_complete",
                                     "sd_bg_start", "FX_EAT", "fx_happy", "fx_collect_money"}));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "sd_wrong"), 0);
    // The rating prompt was asked for at the reward (the desktop alert double).
    EXPECT_EQ(g.h.alerts().shown().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Screens, Play,
                         ::testing::Values(Screen{"Wide", 1920, 1080}, Screen{"Tablet", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
