// Home from every screen and in the middle of every screen change: a fresh
// title, and nothing of the old game acts afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "FlowFixture.hpp"
#include "game/ui/common/AbortConfirm.hpp"
#include "game/controller/Customer.hpp"
#include "game/vo/GameData.hpp"

namespace {

using flow_test::DishProbe;
using flow_test::GameRun;
using State = game::MainApp::State;

// Each entry pairs a way to drive a fresh GameRun to one moment of play with a flag saying whether
// a screen change is running there. The parameterised test runs reach, notes the old game's parts
// through weak pointers, taps Home and checks the title that comes. It then lets 240 frames pass,
// in which nothing left over may act, and expects the weak pointers to have expired. Last it plays
// on to the hall, since the customer order is meant to outlive Home. duringChange has to agree
// with the state reach leaves behind, because it decides whether the test expects Home to be held
// first.
struct HomeCase {
    const char* name;
    std::function<bool(GameRun&)> reach;
    bool duringChange;  // Home waits for the change to end
};

const HomeCase kCases[] = {
    {"TitleToChef",
     [](GameRun& g) {
         if (!g.toTitle()) return false;
         g.h.tap("root/container/title/btnPlay");
         return g.until([&] { return g.root()->inTransition(); });
     },
     true},
    {"Chef", [](GameRun& g) { return g.toChef(); }, false},
    {"ChefToGame",
     [](GameRun& g) {
         if (!g.toChef()) return false;
         g.h.tap("root/container/chef/ani/b1");
         // Twelve frames have to land inside the change. If it had not begun or was already over,
         // reach would return false and the case would fail before Home is tapped.
         g.h.frames(12);
         return g.root()->inTransition();
     },
     true},
    {"Door", [](GameRun& g) { return g.toHall(); }, false},
    {"WalkingIn",
     [](GameRun& g) {
         if (!g.toHall()) return false;
         g.h.tap("root/container/game/view/hall/door");
         g.h.frames(5);  // the walk-in is still a delayed call
         return true;
     },
     false},
    {"Book", [](GameRun& g) { return g.toBook(); }, false},
    {"HallToIngredients",
     [](GameRun& g) {
         if (!g.toBook()) return false;
         g.h.tap(std::string(GameRun::BOOK) + "/rightView");
         g.h.frames(10);
         return g.game()->inTransition();
     },
     true},
    {"DraggingACard",
     [](GameRun& g) {
         if (!g.toIngredients()) return false;
         auto card = g.game()->xuanShiCai()->cards()[0];
         // The path is built from the card's own name, so the case does not depend on which card
         // lies first.
         g.h.press("root/container/game/view/xuanShiCai/" + card->name());
         // No release follows the move, so Home comes while the card still hangs on the pointer.
         g.h.move({card->x() + 50, card->y() - 200});
         return g.game()->xuanShiCai()->dragedItem() == card;
     },
     false},
    {"IngredientsToCooking",
     [](GameRun& g) {
         if (!g.toIngredients() || !g.findIngredients()) return false;
         return g.until([&] { return g.game()->curTask() && g.game()->inTransition(); });
     },
     true},
    {"Cooking",
     [](GameRun& g) {
         if (!g.toCooking()) return false;
         g.h.advanceMs(2500);  // the step's hint shows
         return true;
     },
     false},
    {"Celebrating",
     [](GameRun& g) {
         if (!g.toCooking()) return false;
         g.h.tap("root/container/game/view/task/step1/card");
         // The second card is tapped once the probe counts two started steps; a tap before that
         // could miss its step.
         if (!g.until([&] { return DishProbe::started == 2; })) return false;
         g.h.tap("root/container/game/view/task/step2/card");
         return g.until([&] { return g.game()->curTask()->celebration != nullptr; });
     },
     false},
    {"CookingToServing",
     [](GameRun& g) { return g.toCooking() && g.cookTestDish() && g.game()->inTransition(); }, true},
    {"Eating",
     [](GameRun& g) {
         if (!g.toCooking() || !g.cookTestDish()) return false;
         // Waiting for the change to end as well keeps this case apart from CookingToServing, so
         // duringChange is false here.
         return g.until([&] { return !g.game()->inTransition() && g.hall()->isEating(); });
     },
     false},
    {"Reward",
     [](GameRun& g) {
         if (!g.toCooking() || !g.cookTestDish()) return false;
         auto money = g.hall()->getChild<engine::MovieClip>("moneyView");
         // A visible clip scaled to 0 shows nothing, so the scale is tested too.
         return g.until([&] { return money->visible() && money->scaleX() > 0; }, 60);
     },
     false},
};

class Home : public ::testing::TestWithParam<HomeCase> {};

TEST_P(Home, BringsAFreshTitleAndNothingOfTheOldGameActsAfterwards) {
    const auto& c = GetParam();
    GameRun g;
    ASSERT_TRUE(c.reach(g)) << c.name;
    ASSERT_TRUE(g.homeShown());

    // What the old game is made of, held weakly.
    std::vector<std::weak_ptr<const void>> old;
    // The strong pointers live only as long as these if statements. One kept to the end of the
    // test would keep its object alive and make the expired() check fail.
    if (auto game = g.game()) {
        old = {game, game->hall(), game->hall()->customer()};
        if (game->xuanShiCai()) old.push_back(game->xuanShiCai());
        if (game->curTask()) old.push_back(game->curTask());
    }
    if (auto chef = g.chef()) old.push_back(chef);
    for (auto& s : DishProbe::steps) old.push_back(s);
    const auto oldTitle = g.title();

    g.tapHome();
    // During a change the tap is only remembered: homeHeld() is true and the state is not yet
    // Title. In the other cases the checks below follow the tap with no wait.
    if (c.duringChange) {
        EXPECT_TRUE(g.root()->homeHeld()) << c.name;
        EXPECT_NE(g.state(), State::Title);
        ASSERT_TRUE(g.until([&] { return !g.root()->homeHeld(); }, 5)) << c.name;
    }
    EXPECT_EQ(g.state(), State::Title) << c.name;
    EXPECT_EQ(g.screens(), (std::vector<std::string>{"title"})) << c.name;
    ASSERT_TRUE(g.title());
    EXPECT_NE(g.title(), oldTitle);
    EXPECT_FALSE(g.root()->game());
    EXPECT_FALSE(game::AbortConfirm::getInstance()->parent());
    EXPECT_FALSE(g.homeShown());
    EXPECT_EQ(g.music(), "sd_bg_start");
    const std::size_t customersLeft = game::GameData::customerIdxs.size();

    // Both baselines are read after the title is back, so sounds and ticks up to that point do not
    // count against the old game.
    const std::size_t soundsAtHome = g.h.sound().log().events().size();
    const int ticksAtHome = DishProbe::ticks;
    auto hints = game::HintController::getInstance();
    // The hints are checked on each frame and not once at the end, because a finger could show and
    // vanish again in between. The pending count also catches one that is scheduled but not yet
    // shown.
    for (int i = 0; i < 24 * 10; ++i) {
        g.h.frames(1);
        for (auto kind : {game::HintController::HintKind::Click, game::HintController::HintKind::Slide,
                          game::HintController::HintKind::Circle}) {
            auto finger = hints->finger(kind);
            ASSERT_TRUE(!finger || !finger->visible()) << c.name << ": a finger after Home";
            ASSERT_EQ(hints->pendingCount(kind), 0u) << c.name;
        }
    }
    EXPECT_EQ(DishProbe::ticks, ticksAtHome) << c.name;
    // The title runs on its timeline only: any tween left is the old game's.
    EXPECT_EQ(engine::tween::TweenManager::global().activeCount(), 0u) << c.name;
    const auto& events = g.h.sound().log().events();
    // Starts at the first event logged after Home: with 30 events then and 32 now, it looks at 30
    // and 31. Other kinds of event may still occur; only a start fails.
    for (std::size_t i = soundsAtHome; i < events.size(); ++i)
        EXPECT_NE(events[i].kind, engine::sound::SoundEvent::Kind::Started) << c.name << ": " << events[i].id;
    for (std::size_t i = 0; i < old.size(); ++i) EXPECT_TRUE(old[i].expired()) << c.name << ": old part " << i;

    // Play again: a new chef choice and a new game, whose customer continues
    // the order of the run.
    ASSERT_TRUE(g.toHall()) << c.name;
    EXPECT_EQ(game::AbortConfirm::getInstance()->parent(), g.root().get());
    // The sizes are unsigned, so with 0 customers left the subtraction below would wrap to a huge
    // number.
    ASSERT_GT(customersLeft, 0u);
    EXPECT_EQ(game::GameData::customerIdxs.size(), customersLeft - 1) << c.name;
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the names in kCases must keep to that.
INSTANTIATE_TEST_SUITE_P(Everywhere, Home, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
