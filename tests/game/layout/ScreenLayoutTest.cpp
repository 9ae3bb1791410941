// What a player sees at the edges of the screen and under the top bar, at a
// tablet's 4:3, the design's 16:9 and a wide 21:9: the front screens and the
// first moments of every dish step show nothing cut off at a screen edge,
// Home covers no list's first item nor anything else of a step but its
// backdrop, and the chef choice's title sits clear of its row of cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../flow/FlowFixture.hpp"
#include "engine/display/TextField.hpp"
#include "game/controller/DouDongHint.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/core/TickInfo.hpp"
#include "game/ui/base/ScrollBase.hpp"
#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/base/TaskBase.hpp"
#include "game/ui/tasks/DishTable.hpp"

namespace {

using flow_test::GameRun;

struct Shape {
    const char* name;
    double width, height;
};

// How far a stroke may stand over an edge (a lamp hanging from the ceiling)
// without anything being cut that a player would miss.
constexpr double kStrokeSlack = 4;

std::string pathOf(const engine::DisplayObject& o) {
    std::string p = o.name().empty() ? "?" : o.name();
    for (const engine::DisplayObject* q = o.parent(); q && q->parent(); q = q->parent())
        p = (q->name().empty() ? "?" : q->name()) + "/" + p;
    return p;
}

bool shows(const engine::DisplayObject& o) {
    for (const engine::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return true;
}

std::optional<engine::Rect> intersection(const engine::Rect& a, const engine::Rect& b) {
    const double x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    if (r <= x || btm <= y) return std::nullopt;
    return engine::Rect{x, y, r - x, btm - y};
}

// The part of the object that can be drawn, on the stage: its bounds clipped
// by the windows and masks of its parents. None when nothing of it can show.
std::optional<engine::Rect> drawnBounds(const engine::DisplayObject& o, const engine::Stage& stage) {
    std::optional<engine::Rect> b = o.getBounds(&stage);
    if (b->isEmpty()) return std::nullopt;
    for (const engine::DisplayObject* p = o.parent(); p && b; p = p->parent()) {
        if (p->scrollRect) b = intersection(*b, p->getBounds(&stage));
        if (b && p->mask) b = intersection(*b, p->mask->getBounds(&stage));
    }
    if (b && o.mask) b = intersection(*b, o.mask->getBounds(&stage));
    return b;
}

void collectMasks(const engine::DisplayObject& o, std::set<const engine::DisplayObject*>& masks) {
    if (o.mask) masks.insert(o.mask.get());
    if (auto* c = const_cast<engine::DisplayObject&>(o).asContainer())
        for (const auto& child : c->children()) collectMasks(*child, masks);
}

// Every drawn leaf (shape, text, picture) that shows partly on the stage and
// partly beyond an edge. Backdrops as wide or as tall as the stage and things
// wholly off the stage (waiting to come in) are not cut.
void collectCut(const engine::DisplayObject& o, const engine::Stage& stage, const engine::Rect& screen,
                const std::set<const engine::DisplayObject*>& masks, std::vector<std::string>& cut) {
    if (!o.visible() || o.alpha() <= 0 || masks.count(&o)) return;
    auto* c = const_cast<engine::DisplayObject&>(o).asContainer();
    if (c && c->numChildren() > 0) {
        for (const auto& child : c->children()) collectCut(*child, stage, screen, masks, cut);
        return;
    }
    const auto b = drawnBounds(o, stage);
    if (!b || !shows(o)) return;
    const bool backdrop = b->width >= screen.width - 1 || b->height >= screen.height - 1;
    const bool inside = b->x >= screen.x - kStrokeSlack && b->y >= screen.y - kStrokeSlack &&
                        b->right() <= screen.right() + kStrokeSlack && b->bottom() <= screen.bottom() + kStrokeSlack;
    if (!backdrop && !inside && b->intersects(screen))
        cut.push_back(pathOf(o) + (dynamic_cast<const engine::TextField*>(&o) ? " (text)" : "") + " at " +
                      std::to_string(int(b->x)) + "," + std::to_string(int(b->y)) + " " +
                      std::to_string(int(b->width)) + "x" + std::to_string(int(b->height)));
}

// What is cut off at an edge of `screen` (the whole stage when none) now.
std::vector<std::string> cutOn(const engine::Stage& stage, std::optional<engine::Rect> screen = std::nullopt) {
    std::set<const engine::DisplayObject*> masks;
    collectMasks(stage, masks);
    std::vector<std::string> cut;
    collectCut(stage, stage, screen.value_or(engine::Rect{0, 0, stage.stageWidth(), stage.stageHeight()}), masks, cut);
    return cut;
}

// The design area as the screen shows it. A dish shows nothing outside it
// (GameApp clips its task there), so on a screen of another shape its edges
// are the edges its steps must keep to.
engine::Rect designArea() {
    const auto& fit = game::ScreenSolution::getInstance();
    return {fit.xOffset, fit.yOffset, fit.sw * fit.scale, fit.sh * fit.scale};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

// Every drawn leaf that shows under `area`, backdrops left out.
void collectUnder(const engine::DisplayObject& o, const engine::Rect& area, const engine::Stage& stage,
                  const std::set<const engine::DisplayObject*>& masks, std::vector<std::string>& under) {
    if (!o.visible() || o.alpha() <= 0 || masks.count(&o)) return;
    auto* c = const_cast<engine::DisplayObject&>(o).asContainer();
    if (c && c->numChildren() > 0) {
        for (const auto& child : c->children()) collectUnder(*child, area, stage, masks, under);
        return;
    }
    const auto b = drawnBounds(o, stage);
    if (!b || !shows(o)) return;
    const bool backdrop = b->width >= stage.stageWidth() / 2 && b->height >= stage.stageHeight() / 2;
    if (!backdrop && b->intersects(area)) under.push_back(pathOf(o));
}

void findLists(engine::DisplayObject& o, std::vector<game::ScrollBase*>& lists) {
    if (auto* list = dynamic_cast<game::ScrollBase*>(&o)) lists.push_back(list);
    if (auto* c = o.asContainer())
        for (const auto& child : c->children()) findLists(*child, lists);
}

class Layout : public ::testing::TestWithParam<Shape> {
protected:
    Layout() : g(setup()) {}
    static GameRun::Setup setup() {
        GameRun::Setup s;
        s.stageWidth = GetParam().width;
        s.stageHeight = GetParam().height;
        s.testDishFood = 0;  // the ten real dishes
        return s;
    }

    void expectNothingCut(const std::string& when, std::optional<engine::Rect> screen = std::nullopt) {
        const auto cut = cutOn(g.h.stage(), screen);
        EXPECT_TRUE(cut.empty()) << when << " at " << GetParam().name << ", cut off at an edge:" << joined(cut);
        if (const char* dir = std::getenv("LT_SHOTS_DIR"))
            g.h.screenshot(std::string(dir) + "/layout-" + when + "-" + GetParam().name + ".png");
    }
    engine::Rect bounds(const std::string& path) {
        auto o = g.h.find(path);
        EXPECT_TRUE(o) << path;
        return o ? o->getBounds(&g.h.stage()) : engine::Rect{};
    }

    GameRun g;
};

TEST_P(Layout, FrontScreensShowNothingCutOff) {
    ASSERT_TRUE(g.toTitle());
    expectNothingCut("title");
    g.h.tap("root/container/title/btnPlay");
    ASSERT_TRUE(g.until([&] { return g.chef() && g.chef()->armed() && !g.root()->inTransition(); }, 15));
    expectNothingCut("chef");
    EXPECT_FALSE(bounds("root/container/chef/pick").intersects(bounds("root/container/chef/bunting")))
        << "the chef choice's title sits on its string of pennants";
    g.h.tap("root/container/chef/ani/b1");
    ASSERT_TRUE(g.until([&] { return g.game() && !g.root()->inTransition() && g.door()->currentFrame() == 2; }, 15));
    expectNothingCut("hall");
    g.h.tap("root/container/game/view/hall/door");
    g.h.frames(60);
    expectNothingCut("walk-in");
    ASSERT_TRUE(g.until([&] { return g.bookOpen(); }, 30));
    expectNothingCut("book");
    ASSERT_TRUE(g.pickRightPage());
    expectNothingCut("ingredients");
}

// Every step of every dish, as it shows two and a half seconds after it
// started (the lists have made their entrance), in the game's screen
// container under the top bar.
TEST_P(Layout, DishStepsShowNothingCutOffAndHomeCoversNothingOfThem) {
    ASSERT_TRUE(g.toHall());
    const engine::Rect home = bounds("root/crossPromo/btnHome");
    ASSERT_TRUE(g.homeShown());
    g.game()->setVisible(false);
    int steps = 0, lists = 0, dones = 0;
    for (const auto& dish : game::DishTable::rows()) {
        const int food = dish.foodId;
        auto task = g.h.library().create<game::TaskBase>(dish.taskClass);
        ASSERT_TRUE(task) << food;
        const auto chain = task->chain();
        const auto timeline = task->timeline();
        task->destroy();
        for (const auto& placement : timeline.placements) {
            if (placement.name.rfind("step", 0) != 0) continue;
            const std::string stepClass = chain.stepClassPrefix + placement.name.substr(4);
            auto view = std::dynamic_pointer_cast<engine::MovieClip>(placement.create());
            ASSERT_TRUE(view) << placement.name << " of food " << food;
            g.root()->container()->addChild(view);
            auto step = game::StepRegistry::create(stepClass, view, std::make_shared<game::SavedData>());
            ASSERT_TRUE(step) << stepClass;
            ++steps;
            step->start();
            for (int f = 0; f < 60; ++f) {
                step->tick(game::TickInfo{42});
                g.h.frames(1);
            }
            expectNothingCut(view->symbolName(), designArea());
            // The Done button at the biggest its attention pulse makes it.
            auto done = view->getChildByName("btnDone");
            if (done) {
                ++dones;
                const bool was = done->visible();
                const double sx = done->scaleX(), sy = done->scaleY();
                done->setVisible(true);
                done->setScale(game::DouDongHint::PULSE_SCALE);
                expectNothingCut(view->symbolName() + "-done", designArea());
                done->setVisible(was);
                done->setScaleX(sx);
                done->setScaleY(sy);
            }

            std::vector<game::ScrollBase*> found;
            findLists(*view, found);
            for (auto* list : found) {
                // The first item is the topmost one the window shows.
                std::optional<engine::Rect> first;
                auto* items = list->getChildByName("list") ? list->getChildByName("list")->asContainer() : nullptr;
                for (const auto& name : {"list", "list1", "list2"})
                    if (auto l = list->getChildByName(name); l && l->visible()) items = l->asContainer();
                ASSERT_TRUE(items) << view->symbolName() << ": a list without items";
                for (const auto& item : items->children()) {
                    auto b = drawnBounds(*item, g.h.stage());
                    if (b && (!first || b->y < first->y)) first = b;
                }
                ASSERT_TRUE(first) << view->symbolName() << ": no item shows";
                ++lists;
                EXPECT_FALSE(home.intersects(*first))
                    << "Home covers the first item of " << pathOf(*list) << " in " << view->symbolName() << " at "
                    << GetParam().name;
            }
            {
                std::set<const engine::DisplayObject*> masks;
                collectMasks(*view, masks);
                std::vector<std::string> under;
                collectUnder(*view, home, g.h.stage(), masks, under);
                EXPECT_TRUE(under.empty()) << "Home covers, in " << view->symbolName() << " at " << GetParam().name << ":" << joined(under);
            }
            step->destroy();
            view->removeFromParent();
        }
    }
    EXPECT_GE(steps, 40);
    EXPECT_GE(lists, 5);
    EXPECT_GE(dones, 8);
}

// Back in the hall with a dish (the flow's test dish, cooked by two taps):
// the eating, the reward, and once the customer has walked out nothing of it
// is left at the edge of a wide screen.
class Serving : public ::testing::TestWithParam<Shape> {
protected:
    static GameRun::Setup setup() {
        GameRun::Setup s;
        s.stageWidth = GetParam().width;
        s.stageHeight = GetParam().height;
        return s;
    }
    Serving() : g(setup()) {}
    void expectNothingCut(const std::string& when) {
        const auto cut = cutOn(g.h.stage());
        EXPECT_TRUE(cut.empty()) << when << " at " << GetParam().name << ", cut off at an edge:" << joined(cut);
    }
    GameRun g;
};

TEST_P(Serving, ShowsNothingCutOff) {
    ASSERT_TRUE(g.toCooking());
    ASSERT_TRUE(g.cookTestDish());
    auto hall = g.hall();
    ASSERT_TRUE(g.until([&] { return !g.game()->inTransition() && hall->isEating(); }, 10));
    g.h.frames(24);
    expectNothingCut("eating");
    auto money = hall->getChild<engine::MovieClip>("moneyView");
    ASSERT_TRUE(g.until([&] { return money->visible() && money->scaleX() >= 1; }, 60));
    expectNothingCut("reward");
    ASSERT_TRUE(g.until([&] { return hall->isCustomerGone(); }, 60));
    expectNothingCut("customer gone");
}

const auto kShapes = ::testing::Values(Shape{"4x3", 1024, 768}, Shape{"16x9", 1920, 1080}, Shape{"21x9", 2520, 1080});
std::string shapeName(const ::testing::TestParamInfo<Shape>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Shapes, Layout, kShapes, shapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, Serving, kShapes, shapeName);

}  // namespace
