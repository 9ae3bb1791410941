// A child plays every dish from the title to the next customer, by touch on
// a wide and on a 4:3 screen and with a mouse on a wide one: Play, a chef,
// the customer at the door, the book turned to the dish's page, the right
// ingredient cards, every step done with taps, drags and swipes on the clips
// the player sees, the plate that shows what was cooked, the reaction, the
// money and the next customer coming in. Every pour (each dish's kPours) is
// watched: what it lets fall comes down in the bowl, pot, pan or plate it is
// poured into.
//
// With $LT_SHOTS_DIR set (scripts/shots), the wide touch run also writes a
// picture of the front screens and of each step of each dish mid-action there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "../game/flow/FlowFixture.hpp"
#include "engine/display/Bitmap.hpp"
#include "game/ui/ReceipView.hpp"
#include "game/vo/GameData.hpp"
#include "tests/game/beafs/BeafPlay.hpp"
#include "tests/game/buding/BuDingPlay.hpp"
#include "tests/game/cake/CakePlay.hpp"
#include "tests/game/macos/MacoPlay.hpp"
#include "tests/game/makalong/MaKaLongPlay.hpp"
#include "tests/game/mushroom/MushroomPlay.hpp"
#include "tests/game/pizza/PizzaPlay.hpp"
#include "tests/game/shala/ShalaPlay.hpp"
#include "tests/game/xueyu/XueYuPlay.hpp"
#include "tests/game/yimian/YiMianPlay.hpp"
#include "tests/support/Cook.hpp"
#include "tests/support/Finger.hpp"
#include "tests/support/Shots.hpp"

namespace {

using flow_test::GameRun;
using test_support::Cook;

// The dishes, one row each: each plays as its play file says
// (tests/game/<dish>/<Dish>Play.hpp).
struct DishRow {
    const char* name;  // also the pictures' prefix
    int food;
    int steps;
    bool (*play)(Cook&);
    std::span<const test_support::PourInto> pours;  // every pour of the dish and what it must land in
    const char* reaction;  // a prefix of the customer's reaction sound for what was cooked
};
void PrintTo(const DishRow& d, std::ostream* o) { *o << d.name; }

// A chili or a mustard choice makes the customer react to it.
// clang-format off
const DishRow kDishes[] = {
    {"cake",      1,  4, &cake_test::play,     cake_test::kPours,     "fx_happy"},
    {"macaron",   2,  6, &makalong_test::play, makalong_test::kPours, "fx_happy"},
    {"salad",     3,  3, &shala_test::play,    shala_test::kPours,    "fx_jiemo"},
    {"pizza",     4,  6, &pizza_test::play,    pizza_test::kPours,    "fx_lajiao"},
    {"steak",     5,  3, &beaf_test::play,     beaf_test::kPours,     "fx_jiemo"},
    {"soup",      6,  3, &mushroom_test::play, mushroom_test::kPours, "fx_lajiao"},
    {"spaghetti", 7,  4, &yimian_test::play,   yimian_test::kPours,   "fx_jiemo"},
    {"pudding",   8,  6, &buding_test::play,   buding_test::kPours,   "fx_lajiao"},
    {"cod",       9,  3, &xueyu_test::play,    xueyu_test::kPours,    "fx_lajiao"},
    {"wrap",      10, 4, &maco_test::play,     maco_test::kPours,     "fx_jiemo"},
};
// clang-format on

// A screen shape, and whether the player has a touch screen or a mouse.
struct ScreenShape {
    const char* name;
    double width, height;
    bool mouse = false;
};
void PrintTo(const ScreenShape& s, std::ostream* o) {
    *o << s.width << "x" << s.height << (s.mouse ? " mouse" : " touch");
}

class DishPlay : public ::testing::TestWithParam<std::tuple<DishRow, ScreenShape>> {};

TEST_P(DishPlay, FromTheTitleThroughTheDishToTheNextCustomer) {
    const auto& [dish, screen] = GetParam();
    GameRun::Setup setup;
    setup.stageWidth = screen.width;
    setup.stageHeight = screen.height;
    setup.testDishFood = 0;  // the real dishes
    if (screen.mouse) {
        setup.capabilities.touchscreen = false;
        setup.inputMode = engine::InputMode::Mouse;
    }
    GameRun g(setup);
    test_support::Finger f{g.h, 1};

    // Pictures only from the wide touch run, at half size.
    std::function<void(const std::string&)> shot;
    const char* dir = std::getenv("LT_SHOTS_DIR");
    if (dir && *dir && screen.width == 1920 && !screen.mouse) {
        std::filesystem::create_directories(dir);
        shot = [&g, out = std::filesystem::path(dir)](const std::string& name) {
            test_support::saveHalf(g.h, out / (name + ".png"));
        };
    }
    // The front screens once, from the first dish.
    auto front = [&](const char* name) {
        if (shot && dish.food == 1) shot(name);
    };

    if (shot && dish.food == 1) {
        ASSERT_TRUE(g.until([&] { return g.state() == game::MainApp::State::Intro; }, 10));
        g.h.frames(24);
        front("intro");
    }
    ASSERT_TRUE(g.toTitle());
    front("title");
    g.h.tap("root/container/title/btnPlay");
    ASSERT_TRUE(g.until([&] { return g.chef() && g.chef()->armed() && !g.root()->inTransition(); }, 15));
    front("chef");
    g.h.tap("root/container/chef/ani/b1");
    ASSERT_TRUE(g.until([&] { return g.game() && !g.root()->inTransition() && g.door() && g.door()->currentFrame() == 2; }, 15));
    front("hall");
    const int firstCustomer = game::GameData::customerIdx;
    g.h.tap("root/container/game/view/hall/door");
    ASSERT_TRUE(g.until([&] { return g.bookOpen(); }, 30));
    front("book");

    // The book turned forwards to the double page of the dish, then its page.
    const auto& order = game::ReceipView::dataArr;
    const int at = int(std::find(order.begin(), order.end(), dish.food) - order.begin());
    const std::string book = GameRun::kBook;
    auto pages = g.h.find<game::ReceipView>(book);
    ASSERT_TRUE(pages);
    for (int page = 1; page <= at / 2; ++page) {
        g.h.tap(book + "/btnNext", 1);
        ASSERT_TRUE(g.until([&] { return pages->pageId() == page + 1 && !pages->isTurning(); }, 5)) << page;
        g.h.frames(2);
    }
    g.h.tap(book + (at % 2 == 0 ? "/leftView" : "/rightView"), 1);
    ASSERT_TRUE(g.until([&] { return g.game()->xuanShiCai() && !g.game()->inTransition() && g.xscInput(); }, 15));
    EXPECT_EQ(game::GameData::foodIdx, dish.food);

    // The ingredient cards; the dish's task comes in and starts.
    if (shot && dish.food == 1) {
        auto x = g.game()->xuanShiCai();
        const int want = x->rigthOption()[0];
        for (auto& card : x->cards())
            if (card->currentFrame() == want && card->mouseEnabled()) {
                g.h.press("root/container/game/view/xuanShiCai/" + card->name(), 1);
                g.h.frames(1);
                g.h.move({960, 600}, 1);
                g.h.frames(2);
                shot("ingredients");
                g.h.release({960, 600}, 1);
                g.h.frames(24);
            }
    }
    ASSERT_TRUE(g.findIngredients());
    ASSERT_TRUE(g.until([&] { return g.game()->curTask() && !g.game()->inTransition(); }, 20));
    ASSERT_TRUE(game::DishFactory::taskClassName(dish.food) == g.game()->curTask()->symbolName())
        << g.game()->curTask()->symbolName();

    Cook cook{f, g.game()->curTask(), shot, dish.name, dish.pours, {}, {}};
    ASSERT_TRUE(dish.play(cook)) << dish.name << " stuck in step " << cook.task->step;
    for (const auto& row : dish.pours) {
        EXPECT_TRUE(cook.poured.contains(&row)) << dish.name << " step " << row.step << ": " << row.tool
                                                << " was never poured";
    }
    ASSERT_TRUE(g.until([&] { return cook.task->isComplete(); }, 30)) << dish.name << " never completed";

    // Served: the plate shows the dish as it was cooked.
    auto hall = g.hall();
    ASSERT_TRUE(g.until([&] { return !g.game()->inTransition() && hall->isEating(); }, 15));
    const std::string plate = "root/container/game/view/hall/disk/content";
    auto content = g.h.find<engine::MovieClip>(plate);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->currentFrame(), dish.food);
    auto art = g.h.find<engine::MovieClip>("root/container/game/view/hall/disk/disk");
    ASSERT_TRUE(art);
    EXPECT_EQ(art->currentFrame(), dish.food) << "the plate of the dish";
    if (dish.food == 1) {
        auto holder = g.h.find<engine::DisplayObjectContainer>(plate + "/cake");
        ASSERT_TRUE(holder && holder->numChildren() == 1);
        auto shown = std::dynamic_pointer_cast<engine::Bitmap>(holder->getChildAt(0));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->bitmapData, game::GameData::cake) << "the plate shows the finished cake";
    }
    for (const auto& [path, frame] : cook.plate) {
        auto part = g.h.find<engine::MovieClip>(plate + "/" + path);
        ASSERT_TRUE(part) << path;
        EXPECT_EQ(part->currentFrame(), frame) << path;
    }
    EXPECT_TRUE(dish.food == 1 || !cook.plate.empty()) << "each dish names what its plate shows";
    EXPECT_EQ(cook.task->step, dish.steps + 1) << "every step was played";
    if (shot) shot(std::string(dish.name) + "-" + std::to_string(dish.steps + 1) + "-served");

    // The customer eats and reacts to what was cooked; the money; the next customer.
    ASSERT_TRUE(g.until([&] { return !hall->isEating(); }, 30));
    ASSERT_TRUE(g.until([&] {
        const auto heard = g.started();
        return std::any_of(heard.begin(), heard.end(),
                           [&](const std::string& id) { return id.rfind(dish.reaction, 0) == 0; });
    }, 5)) << "no " << dish.reaction << " reaction";
    g.h.frames(12);
    front("reaction");
    auto money = hall->getChild<engine::MovieClip>("moneyView");
    ASSERT_TRUE(g.until([&] { return money->visible() && money->scaleX() >= 1; }, 60));
    g.h.tap("root/container/game/view/hall/moneyView", 1);
    ASSERT_TRUE(g.until([&] { return g.door()->currentFrame() == 2 && game::GameData::customerIdx != firstCustomer; }, 60));
}

INSTANTIATE_TEST_SUITE_P(
    AllDishes, DishPlay,
    ::testing::Combine(::testing::ValuesIn(kDishes),
                       ::testing::Values(ScreenShape{"Wide", 1920, 1080}, ScreenShape{"FourThree", 1024, 768},
                                         ScreenShape{"WideMouse", 1920, 1080, true})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
