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
// picture of the front screens and of each step of each dish mid-action there
// (at half size), and the 4:3 touch run the same pictures at 1024 x 768 into
// its subfolder 1024x768.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../game/flow/FlowFixture.hpp"
#include "engine/display/Bitmap.hpp"
#include "game/controller/ScreenSolution.hpp"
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
// GoogleTest finds this by its name and the argument type and uses it in messages, which then show
// the dish's name and not the raw bytes of the row.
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

// Where scripts/shots finds the pictures of the 4:3 run, inside LT_SHOTS_DIR.
constexpr const char* kFourThreeFolder = "1024x768";

// A screen shape, and whether the player has a touch screen or a mouse.
struct ScreenShape {
    // Goes into the test's name, so it has to differ between shapes, and may hold only letters,
    // digits and underscores.
    const char* name;
    double width, height;
    bool mouse = false;
};
void PrintTo(const ScreenShape& s, std::ostream* o) {
    *o << s.width << "x" << s.height << (s.mouse ? " mouse" : " touch");
}

// On a screen of another shape than the design's the screens are fitted
// whole and the rest of the stage is bars of the root's backdrop: once a
// second the bars (but for the top bar's buttons, which live there) are
// looked at, and each moment where a screen draws into them is noted.
class BarWatch {
public:
    BarWatch(GameRun& g, const std::string& moment) : g_(g), moment_(moment) {
        hook_ = g.h.engine().addFrameHook([this](double) {
            if (++frame_ % 24 == 0) look();
        });
    }
    ~BarWatch() { g_.h.engine().removeFrameHook(hook_); }
    BarWatch(const BarWatch&) = delete;
    BarWatch& operator=(const BarWatch&) = delete;

    void look() {
        // The bars are the backdrop of the root's last frame, the one under the
        // screens, or that backdrop under a transition's veil: one colour.
        if (!g_.root() || g_.root()->currentFrame() != g_.root()->totalFrames()) return;
        auto shot = g_.h.screenshot();
        if (!shot) return;
        const auto& fit = game::ScreenSolution::getInstance();
        const int top = int(std::floor(fit.yOffset)), bottom = int(std::ceil(fit.yOffset + fit.sh * fit.scale));
        const int left = int(std::floor(fit.xOffset)), right = int(std::ceil(fit.xOffset + fit.sw * fit.scale));
        std::vector<engine::Rect> buttons;
        if (auto bar = g_.h.find<engine::DisplayObjectContainer>("root/crossPromo"))
            for (const auto& b : bar->children())
                if (b->visible()) {
                    const auto r = b->getBounds(&g_.h.stage());  // and its outline's antialiasing
                    buttons.push_back({r.x - 3, r.y - 3, r.width + 6, r.height + 6});
                }
        auto apart = [](std::uint32_t p, std::uint32_t q) {
            int worst = 0;
            for (int sh : {0, 8, 16}) worst = std::max(worst, std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF)));
            return worst;
        };
        auto darker = [](std::uint32_t p, std::uint32_t q) {
            for (int sh : {0, 8, 16})
                if (int((p >> sh) & 0xFF) > int((q >> sh) & 0xFF) + 8) return false;
            return true;
        };
        const std::uint32_t bar = shot->getPixel32(shot->width() - 1, shot->height() - 1);
        std::string what = darker(bar, BACKDROP) ? "" : "a bar that is not the backdrop";
        for (int y = 0; y < shot->height() && what.empty(); ++y)
            for (int x = 0; x < shot->width(); ++x) {
                // One pixel of the design area's edge may blend with the bar.
                if (y >= top - 1 && y <= bottom && x >= left - 1 && x <= right) continue;
                if (std::any_of(buttons.begin(), buttons.end(),
                                [&](const engine::Rect& r) { return r.contains({x + 0.5, y + 0.5}); }))
                    continue;
                if (apart(shot->getPixel32(x, y), bar) > 8) {
                    what = "drawn at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    break;
                }
            }
        if (!what.empty() && seen_.insert(moment_).second)
            drawn_ << "\n  after " << moment_ << " (frame " << frame_ << "): " << what;
    }
    std::string drawnIntoBars() const { return drawn_.str(); }

private:
    static constexpr std::uint32_t BACKDROP = 0x2E1C10;  // the root's last frame
    GameRun& g_;
    const std::string& moment_;
    engine::Engine::HookId hook_{};
    std::uint64_t frame_ = 0;
    std::set<std::string> seen_;
    std::ostringstream drawn_;
};

// Each pair of a dish and a screen shape is one test with a game of its own: ten dishes on three
// shapes give thirty runs.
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

    // Pictures from the touch runs: the wide one at half size into the
    // folder itself, the 4:3 one at its own size into its subfolder 1024x768.
    // The 4:3 run also keeps an eye on its letterbox bars throughout, and
    // looks at them at each of those moments.
    std::function<void(const std::string&)> shot;
    std::string moment = "start-up";
    std::unique_ptr<BarWatch> bars;
    const char* dir = std::getenv("LT_SHOTS_DIR");
    if (dir && *dir && !screen.mouse && screen.width == 1920) {
        std::filesystem::create_directories(dir);
        shot = [&g, out = std::filesystem::path(dir)](const std::string& name) {
            test_support::saveHalf(g.h, out / (name + ".png"));
        };
    } else if (screen.width == 1024) {
        bars = std::make_unique<BarWatch>(g, moment);
        std::filesystem::path out;
        if (dir && *dir && !screen.mouse) {
            out = std::filesystem::path(dir) / kFourThreeFolder;
            std::filesystem::create_directories(out);
        }
        shot = [&g, &moment, &bars, out](const std::string& name) {
            moment = name;
            bars->look();
            if (!out.empty()) g.h.screenshot(out / (name + ".png"));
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
    const std::string book = GameRun::BOOK;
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
    // The next customer's book opens out of the shelf, as the first one's did.
    if (shot && dish.food == 1) {
        front("hall-next");
        g.h.tap("root/container/game/view/hall/door");
        ASSERT_TRUE(g.until([&] {
            auto book = g.h.find<engine::MovieClip>("root/container/game/view/hall/bookView");
            return book && book->currentFrame() > 1 && book->currentFrame() < 12;
        }, 30));
        front("book-next-opening");
        ASSERT_TRUE(g.until([&] { return g.bookOpen(); }, 30));
        front("book-next");
    }
    if (bars) {
        EXPECT_EQ(bars->drawnIntoBars(), "") << "drawn into the letterbox bars";
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllDishes, DishPlay,
    ::testing::Combine(::testing::ValuesIn(kDishes),
                       ::testing::Values(ScreenShape{"Wide", 1920, 1080}, ScreenShape{"FourThree", 1024, 768},
                                         ScreenShape{"WideMouse", 1920, 1080, true})),
    [](const auto& info) {
        // Gives names such as "salad_Wide" or "cod_WideMouse", so that one dish or one screen can
        // be picked with a test filter.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
