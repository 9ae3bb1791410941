// A child plays every dish from the title to the next customer, by touch on
// a wide and on a 4:3 screen and with a mouse on a wide one: Play, a chef,
// the customer at the door, the book turned to the dish's page, the right
// ingredient cards, every step done with taps, drags and swipes on the clips
// the player sees, the plate that shows what was cooked, the reaction, the
// money and the next customer coming in. Every pour (kPours) is watched:
// what it lets fall comes down in the bowl, pot, pan or plate it is poured
// into.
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
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../game/cake/CakePlayer.hpp"
#include "../game/flow/FlowFixture.hpp"
#include "../support/Finger.hpp"
#include "../support/Shots.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/families/ZonePour.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/ui/families/OvenBake.hpp"
#include "game/ui/ReceipView.hpp"
#include "game/ui/beafs/BeafTask1.hpp"
#include "game/ui/beafs/BeafTask2.hpp"
#include "game/ui/beafs/BeafTask3.hpp"
#include "game/ui/buding/BuDingStep1.hpp"
#include "game/ui/buding/BuDingStep2.hpp"
#include "game/ui/buding/BuDingStep3.hpp"
#include "game/ui/buding/BuDingStep4.hpp"
#include "game/ui/buding/BuDingStep5.hpp"
#include "game/ui/buding/BuDingStep6.hpp"
#include "game/ui/families/SauceChoice.hpp"
#include "game/ui/families/ShakerChoice.hpp"
#include "game/ui/macos/MacoTask1.hpp"
#include "game/ui/macos/MacoTask2.hpp"
#include "game/ui/macos/MacoTask3.hpp"
#include "game/ui/macos/MacoTask4.hpp"
#include "game/ui/makalong/MaKaLongTask1.hpp"
#include "game/ui/makalong/MaKaLongTask2.hpp"
#include "game/ui/makalong/MaKaLongTask3.hpp"
#include "game/ui/makalong/MaKaLongTask4.hpp"
#include "game/ui/makalong/MaKaLongTask5.hpp"
#include "game/ui/makalong/MaKaLongTask6.hpp"
#include "game/ui/mushroom/MushroomTask1.hpp"
#include "game/ui/mushroom/MushroomTask2.hpp"
#include "game/ui/mushroom/MushroomTask3.hpp"
#include "game/ui/pizza/PizzaTask1.hpp"
#include "game/ui/pizza/PizzaTask2.hpp"
#include "game/ui/pizza/PizzaTask3.hpp"
#include "game/ui/pizza/PizzaTask4.hpp"
#include "game/ui/pizza/PizzaTask5.hpp"
#include "game/ui/pizza/PizzaTask6.hpp"
#include "game/ui/shala/ShaLaTask1.hpp"
#include "game/ui/shala/ShaLaTask2.hpp"
#include "game/ui/shala/ShaLaTask3.hpp"
#include "game/ui/tasks/TaskCake.hpp"
#include "game/ui/xueyu/XueYuTask1.hpp"
#include "game/ui/xueyu/XueYuTask2.hpp"
#include "game/ui/xueyu/XueYuTask3.hpp"
#include "game/ui/yimian/YiMianTask1.hpp"
#include "game/ui/yimian/YiMianTask2.hpp"
#include "game/ui/yimian/YiMianTask3.hpp"
#include "game/ui/yimian/YiMianTask4.hpp"
#include "game/vo/GameData.hpp"

namespace {

using engine::Point;
using flow_test::GameRun;

// A plate clip (a path below the plate's content) and the frame it must show.
using PlatePart = std::pair<std::string, int>;

// Inside a dish's play: a condition that must hold, or the play stops there
// (reported with the condition and the line).
#define NEED(cond)                                                      \
    do {                                                                \
        if (!(cond)) {                                                  \
            ADD_FAILURE() << c.dish << " (step " << c.task->step << "): " #cond; \
            return false;                                               \
        }                                                               \
    } while (0)

// Where what a pour lets fall comes down: each particle at the last place it
// was seen before it ended, each sauce blob where it was dropped. Every one
// must lie within the drawn width of the clip it is poured into and not
// below its bottom edge (one that ends in the air above the clip was still
// falling into it). The watch looks once a frame from its start to its end.
struct PourWatch {
    // Stage points of what is falling or dropped now, each with its view.
    using Source = std::function<std::vector<std::pair<const void*, Point>>()>;
    PourWatch(std::string what, std::shared_ptr<engine::DisplayObject> container, Source source)
        : what(std::move(what)), container(std::move(container)), source(std::move(source)) {}
    std::string what;
    std::shared_ptr<engine::DisplayObject> container;
    Source source;
    std::map<const void*, Point> inAir;
    std::vector<Point> landed;
    engine::Connection frames;

    static Source particlesOf(std::function<std::shared_ptr<game::ParticleSystem>()> system) {
        return [system] {
            std::vector<std::pair<const void*, Point>> out;
            auto s = system();
            if (!s || !s->stage()) return out;
            for (const auto& p : s->liveParticles())
                if (p.view && p.view->visible()) out.emplace_back(p.view.get(), s->localToGlobal({p.view->x(), p.view->y()}));
            return out;
        };
    }
    static Source childrenOf(std::shared_ptr<engine::DisplayObjectContainer> layer) {
        return [layer] {
            std::vector<std::pair<const void*, Point>> out;
            if (!layer || !layer->stage()) return out;
            for (int i = 0; i < layer->numChildren(); ++i) {
                auto b = layer->getChildAt(i);
                out.emplace_back(b.get(), layer->localToGlobal({b->x(), b->y()}));
            }
            return out;
        };
    }
    void start(engine::DisplayObject& onStage) {
        frames = onStage.listen(engine::Event::ENTER_FRAME, [this](engine::Event&) { look(); });
    }
    void look() {
        std::map<const void*, Point> now;
        for (const auto& [key, at] : source()) {
            auto was = inAir.find(key);
            // A view that ended and was sent out again within one frame starts afresh higher up.
            if (was != inAir.end() && at.y < was->second.y - 50) landed.push_back(was->second);
            now[key] = at;
        }
        for (const auto& [key, at] : inAir)
            if (!now.contains(key)) landed.push_back(at);
        inAir = std::move(now);
    }
    // Stops watching and checks every landing (what is still in the air
    // counts where it is).
    void check() {
        frames.reset();
        for (const auto& [key, at] : inAir) landed.push_back(at);
        inAir.clear();
        ASSERT_TRUE(container && container->stage()) << what;
        const engine::Rect r = container->getBounds(container->stage());
        EXPECT_FALSE(landed.empty()) << what << ": nothing fell";
        int outside = 0;
        Point first;
        for (const Point& p : landed)
            if (p.x < r.x || p.x > r.right() || p.y > r.bottom()) {
                if (outside++ == 0) first = p;
            }
        EXPECT_EQ(outside, 0) << what << ": " << outside << " of " << landed.size() << " landed outside "
                              << container->name() << " (" << r.x << ".." << r.right() << " x " << r.y << ".."
                              << r.bottom() << " on the stage), the first at " << first.x << ", " << first.y;
    }
};

// Every pour of every dish and what it must land in: the dish, its step, the
// pouring tool's clip name ("sauce" for a sauce row, "shaker" for a shaker
// tray) and the path of the clip in the step's view (for a sauce, below the
// dish; "#0" is a container's first child, the drawn shape it lies on).
struct PourInto {
    const char* dish;
    int step;
    const char* tool;
    const char* into;
};
const PourInto kPours[] = {
    {"cake", 1, "mianFen", "bowl"},           {"cake", 1, "sugar", "bowl"},
    {"macaron", 1, "xingRen", "bowl"},        {"macaron", 1, "sugar", "bowl"},
    {"salad", 2, "t_salt", "productView"},    {"salad", 2, "t_ganLanYou", "productView"},
    {"salad", 3, "sauce", "salad"},           {"pizza", 1, "t_mianFen", "bowl"},
    {"pizza", 1, "t_ganLanYou", "bowl"},      {"pizza", 1, "t_sugar", "bowl"},
    {"pizza", 6, "shaker", "productView"},    {"steak", 1, "salt", "beaf"},
    {"steak", 1, "heiHuJiao", "beaf"},        {"steak", 3, "sauce", "#0"},
    {"soup", 2, "t_mianfen", "productView/#0"}, {"soup", 2, "t_water", "productView/#0"},
    {"soup", 2, "t_milk", "productView/#0"},  {"soup", 3, "shaker", "soap"},
    {"spaghetti", 2, "t_water", "water"},     {"spaghetti", 2, "t_salt", "water"},
    {"spaghetti", 4, "sauce", "#0"},          {"pudding", 1, "t_water", "contentView"},
    {"pudding", 1, "t_sugar", "contentView"}, {"pudding", 3, "t_milk", "productView"},
    {"pudding", 3, "t_cream", "productView"}, {"pudding", 3, "t_vanilla", "productView"},
    {"pudding", 3, "t_sugar", "productView"}, {"cod", 1, "salt", "xueYu"},
    {"cod", 1, "heiHuJiao", "xueYu"},         {"cod", 3, "sauce", "#0"},
    {"wrap", 1, "tools", "oil"},                {"wrap", 4, "sauce", "#0"},
};

// The cook at work on the running dish: the finger, the dish task, the
// pictures asked for and what the plate must show afterwards (each dish's
// play fills it in from the choices it made).
struct Cook {
    test_support::Finger f;
    std::shared_ptr<game::TaskBase> task;
    std::function<void(const std::string&)> shot;  // empty: no pictures
    std::string dish;
    std::vector<PlatePart> plate;
    std::set<const PourInto*> poured;  // the rows of kPours watched so far

    void snap(const std::string& what) {
        if (shot) shot(dish + "-" + what);
    }
    template <class T>
    std::shared_ptr<T> step(int n) {
        if (!f.until([&] { return task->step == n && std::dynamic_pointer_cast<T>(task->curSubTask); }, 30)) {
            ADD_FAILURE() << dish << ": step " << n << " never came";
            return nullptr;
        }
        return std::dynamic_pointer_cast<T>(task->curSubTask);
    }
    bool stepAfter(int n) { return f.until([&] { return task->step > n; }, 30); }

    // Chops the n ingredients on the board: horizontal swipes across the one
    // ready for the knife, from its middle outwards, until the next comes in
    // or the step moves on. `picture`, when given, is taken of ingredient
    // `whole` lying whole on the board, before its first swipe.
    bool chop(game::CutterChop& chop, int n, int from, int whole = -1, const std::string& picture = {}) {
        Cook& c = *this;  // for NEED
        const double rows[] = {0.5, 0.3, 0.7, 0.4, 0.6, 0.2, 0.8, 0.35, 0.65};
        for (int round = 0; round < 3 * n && task->step <= from; ++round) {
            NEED(f.until([&] { return task->step > from || chop.state() == game::CutterChop::State::Ready; }, 20));
            if (task->step > from) break;
            const auto& ingredients = chop.member().ingredients;
            NEED(chop.current() >= 0 && chop.current() < int(ingredients.size()));
            const auto& clip = *ingredients[std::size_t(chop.current())].clip;
            const engine::Rect b = clip.getBounds(&clip);
            const Point topLeft = test_support::Finger::design(clip, {b.x, b.y});
            const Point bottomRight = test_support::Finger::design(clip, {b.right(), b.bottom()});
            const int at = chop.current();
            if (at == whole && !picture.empty()) {
                snap(picture);
                whole = -1;
            }
            for (double k : rows) {
                if (task->step > from || chop.current() != at || chop.state() != game::CutterChop::State::Ready) break;
                const double y = topLeft.y + (bottomRight.y - topLeft.y) * k;
                f.hold({topLeft.x - 150, y}, {bottomRight.x + 150, y}, 4);
                f.release({bottomRight.x + 150, y});
                if (round == 0 && k == 0.5) snap(std::to_string(from) + "-chop");
            }
        }
        return stepAfter(from);
    }
    // Picks sauce n from the row, pours it over the dish and lets go; then the
    // next pick or Done. Every blob must fall on the dish.
    bool pourSauce(game::SauceChoice& s, int n, const std::string& picture = {}) {
        Cook& c = *this;  // for NEED
        NEED(f.until([&] { return s.toolsEnabled(); }, 20));
        auto tool = s.member().tools->getChildByName("t" + std::to_string(n));
        // The drawn dish (by default the dish's first child, its plate or
        // bowl: its bounds leave out the blobs), and the pourer held so that
        // the blobs fall on its middle.
        const PourInto* row = pourRow("sauce");
        NEED(row);
        auto drawn = childAt(s.member().dish, row->into);
        NEED(drawn);
        const Point middle = test_support::Finger::centre(*drawn);
        const Point over{middle.x - s.member().blob.offset.x, middle.y - s.member().blob.offset.y};
        PourWatch watch(dish + " sauce " + std::to_string(n), drawn, PourWatch::childrenOf(s.member().blobLayer));
        watch.start(*task);
        f.hold(test_support::Finger::centre(*tool), over, 6);
        f.run(600);
        if (!picture.empty()) snap(picture);
        f.release(over);
        watch.check();
        poured.insert(row);
        return f.until([&] { return s.toolsEnabled(); }, 10);
    }
    // A clip below `from` by a path of names ("#0" is a container's first
    // child, the drawn shape it lies on).
    static std::shared_ptr<engine::DisplayObject> childAt(std::shared_ptr<engine::DisplayObject> from,
                                                          const std::string& path) {
        std::size_t at = 0;
        while (from && at <= path.size()) {
            const std::size_t to = std::min(path.find('/', at), path.size());
            const std::string name = path.substr(at, to - at);
            auto box = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(from);
            from = !box ? nullptr : name != "#0" ? box->getChildByName(name) : box->numChildren() ? box->getChildAt(0) : nullptr;
            at = to + 1;
        }
        return from;
    }
    // A clip of the running step's view, by a path of names.
    std::shared_ptr<engine::DisplayObject> inStep(const std::string& path) {
        return childAt(task->getChild<engine::MovieClip>("step" + std::to_string(task->step)), path);
    }
    // The row of kPours for `tool` in the running step; none is a failure.
    const PourInto* pourRow(const std::string& tool) {
        for (const auto& row : kPours)
            if (dish == row.dish && task->step == row.step && tool == row.tool) return &row;
        ADD_FAILURE() << dish << " step " << task->step << ": " << tool << " pours into nothing in kPours";
        return nullptr;
    }
    // Watches what `system` lets fall while `act` runs, and until what is
    // still in the air has come down: into the clip of `tool`'s row.
    void watchFall(const std::string& tool, std::function<std::shared_ptr<game::ParticleSystem>()> system,
                   const std::function<void()>& act) {
        const PourInto* row = pourRow(tool);
        auto into = row ? inStep(row->into) : nullptr;
        PourWatch watch(dish + " " + tool + (row ? std::string(" into ") + row->into : ""), into,
                        PourWatch::particlesOf(system));
        watch.start(*task);
        if (row) poured.insert(row);
        act();
        f.until([&] {
            auto s = system();
            return !s || s->isFinished() || s->liveParticles().empty();
        }, 3);
        watch.check();
    }
    // Takes the waiting pouring tool where it stands, carries it so that it
    // stands at `toolAt` (design space) and holds it there until the pour is
    // complete; then lets go. `picture`, when given, is taken mid-pour.
    // What falls must come down inside the clip of the tool's row of kPours.
    bool pour(game::ZonePour& p, Point toolAt, const std::string& picture = {}) {
        Cook& c = *this;  // for NEED
        NEED(f.until([&] { return p.isEnabled(); }, 20));
        bool complete = false;
        watchFall(p.member().hold.tool->name(), [&p] { return p.particles(); }, [&] {
            f.hold(test_support::Finger::design(*p.member().hold.tool), toolAt, 6);
            if (!picture.empty()) {
                f.run(800);
                snap(picture);
            }
            complete = f.until([&] { return p.isComplete(); }, 12);
            f.release(toolAt);
        });
        NEED(complete);
        return true;
    }
    // Taps the waiting tool of a drop, which then flies to its place by itself.
    bool tapDrop(game::ReleaseDrop& drop) {
        Cook& c = *this;  // for NEED
        NEED(f.until([&] { return drop.state() == game::ReleaseDrop::State::Enabled; }, 20));
        NEED(drop.member().clip);
        f.tap(test_support::Finger::centre(*drop.member().clip));
        return f.until([&] { return drop.state() != game::ReleaseDrop::State::Enabled; }, 2);
    }
    // A scrolling list has unrolled, stands still and takes touches.
    bool listReady(const engine::DisplayObjectContainer& list) {
        return f.until([&] {
            return list.mouseChildren() && !engine::tween::isTweening(&list) &&
                   !(list.parent() && engine::tween::isTweening(list.parent()));
        }, 20);
    }
    // The tray pushed up into the oven, a tap on the switch, the countdown.
    bool bake(game::OvenBake& oven, const engine::DisplayObject& tray, const engine::DisplayObject& switcher,
              int n) {
        Cook& c = *this;  // for NEED
        NEED(f.until([&] { return oven.dragCtrller() != nullptr; }, 20));
        const Point from = test_support::Finger::design(tray);
        f.drag(from, {from.x, from.y - 250}, 4);
        NEED(f.until([&] { return oven.switchListening(); }, 20));
        f.tap(test_support::Finger::centre(switcher));
        NEED(f.until([&] { return oven.phase() != game::OvenBake::STEP_IDLE; }, 3));
        f.run(2500);
        snap(std::to_string(n) + "-bake");
        return f.until([&] { return task->step > n; }, 30);
    }
    bool tapDone(const engine::DisplayObject& btn) {
        Cook& c = *this;  // for NEED
        // It pops up from nothing: a tap lands once it has its size.
        NEED(f.until([&] { return btn.visible() && btn.stage() && btn.scaleX() > 0.9 && btn.scaleY() > 0.9; }, 10));
        f.tap(test_support::Finger::design(btn));
        return true;
    }
};

// ---- the dishes, each as a child plays it

// Where the finger holds a tool that turns by `rotationDeg` in the hand so
// that the tool's point `tip` (its own coordinates) lies at p.
Point fingerForTip(Point p, Point tip, double rotationDeg) {
    const double a = rotationDeg * std::numbers::pi / 180;
    return {p.x - (tip.x * std::cos(a) - tip.y * std::sin(a)), p.y - (tip.x * std::sin(a) + tip.y * std::cos(a))};
}

bool cake(Cook& c) {
    auto task = std::dynamic_pointer_cast<game::TaskCake>(c.task);
    NEED(task);
    cake_test::CakePlayer p{c.f.h, {}, 1, &test_support::Finger::toDesign};
    if (c.shot) p.shot = [&](const char* name) { c.shot(name); };
    auto s1 = c.step<game::CakeTask1>(1);
    NEED(s1);
    auto flour = PourWatch::particlesOf([s1] { return s1->flourPour->particles(); });
    auto sugar = PourWatch::particlesOf([s1] { return s1->sugarPour->particles(); });
    const PourInto* flourRow = c.pourRow(s1->flourPour->member().hold.tool->name());
    const PourInto* sugarRow = c.pourRow(s1->sugarPour->member().hold.tool->name());
    NEED(flourRow && sugarRow && std::string(flourRow->into) == sugarRow->into);
    PourWatch watch(std::string("cake flour and sugar into ") + flourRow->into, c.inStep(flourRow->into), [flour, sugar] {
        auto all = flour();
        for (auto& p : sugar()) all.push_back(p);
        return all;
    });
    watch.start(*c.task);
    const bool batter = p.batter(*s1);
    watch.check();
    c.poured.insert({flourRow, sugarRow});
    NEED(batter);
    auto s2 = c.step<game::CakeTask2>(2);
    NEED(s2 && p.batterIntoTin(*s2));
    auto s3 = c.step<game::CakeTask3>(3);
    NEED(s3 && p.bake(*s3));
    auto s4 = c.step<game::CakeTask4>(4);
    NEED(s4);
    NEED(c.f.until([&] { return p.listReady(*s4) && s4->step == game::CakeTask4::STEP_PAINT; }, 10));
    NEED(p.scrollToItem(*s4, 2) && p.paintWithKnife(*s4, 2));
    NEED(c.f.until([&] { return s4->btnDone->visible(); }, 3));
    p.tapDone(*s4);
    NEED(c.f.until([&] { return !s4->objs->showsKnives() && p.listReady(*s4); }, 10));
    p.dropDeco(*s4, 1, p.onStage(*s4->cake, {60, 40}));
    c.f.run(500);
    c.snap("4-done");
    p.tapDone(*s4);
    return s4->cake->decos->numChildren() == 1;
}

bool macaron(Cook& c) {
    using test_support::Finger;
    auto s1 = c.step<game::MaKaLongTask1>(1);
    NEED(s1);
    NEED(c.pour(*s1->almondPour, {1288, 300}, "1-pour") && c.pour(*s1->sugarPour, {1288, 300}));
    NEED(c.f.until([&] { return s1->eggCrack->state() == game::EggCrack::State::Enabled; }, 20));
    c.f.tap(Finger::centre(*s1->egg));
    NEED(c.f.until([&] { return s1->whisk->isListening(); }, 20));
    const Point bowl = Finger::design(*s1->productView);
    int turns = 0;
    NEED(c.f.circle(bowl, 160, [&] {
            if (++turns == 40) c.snap("1-whisk");
            return s1->whisk->isComplete();
        }));

    auto s2 = c.step<game::MaKaLongTask2>(2);
    NEED(s2);
    NEED(c.listReady(*s2->objList));
    // The third colour pulled sideways out of the list onto the dough.
    auto colour = s2->objList->getChild<engine::DisplayObjectContainer>("list")->getChildByName("t3");
    NEED(colour);
    const Point from = Finger::centre(*colour);
    c.f.press(from);
    c.f.moveTo({from.x + 40, from.y});
    c.f.hold({from.x + 40, from.y}, {1100, 560}, 4);
    c.snap("2-colour");
    c.f.release({1100, 560});
    NEED(c.tapDone(*s2->btnDone));

    auto s3 = c.step<game::MaKaLongTask3>(3);
    NEED(s3);
    NEED(c.f.until([&] { return s3->dragCtrller != nullptr; }, 20));
    // The piping bag taken up (it turns in the hand) and its nozzle held over
    // each of the six shells on the tray in turn.
    const Point bag = Finger::design(*s3->mianHu);
    auto nozzleOver = [&](int k) {
        auto shell = s3->objs->getChildByName("o" + std::to_string(k));
        const Point at = shell ? Finger::design(*shell) : Point{};
        return fingerForTip(at, game::MaKaLongTask3::NOZZLE, game::MaKaLongTask3::GRAB_ROTATION);
    };
    c.f.press(bag);
    c.f.moveTo({bag.x - 20, bag.y});
    c.f.run(250);
    for (int k = 1; k <= 6; ++k) {
        c.f.moveTo(nozzleOver(k));
        c.f.run(850);
        if (k == 3) c.snap("3-pipe");
    }
    c.f.release(nozzleOver(6));

    auto s4 = c.step<game::MaKaLongTask4>(4);
    NEED(s4);
    NEED(c.bake(*s4->oven, *s4->objs, *s4->switcher, 4));

    auto s5 = c.step<game::MaKaLongTask5>(5);
    NEED(s5);
    // Each filling's bag from the list, its tip held over the macaron's filling layer.
    auto layer = s5->plante->getChildByName("jiangliao");
    NEED(layer);
    for (int filling : {3, 1, 2}) {
        auto item = s5->list->getChildByName("o" + std::to_string(filling));
        NEED(item);
        // Pressed again until the bag is in the hand (the list may still be coming in).
        NEED(c.f.until([&] {
            const Point bagAt = Finger::design(*item);
            c.f.press(bagAt);
            if (c.f.until([&] { return s5->holding(); }, 0.5)) return true;
            c.f.release(bagAt);
            return false;
        }, 20));
        c.f.run(250);
        const Point finger =
            fingerForTip(Finger::design(*layer), game::MaKaLongTask5::TIP, game::MaKaLongTask5::TOOL_ROTATION);
        for (int i = 0; i < 5; ++i) c.f.moveTo({finger.x + (i % 2) * 4, finger.y}, 0);
        c.f.h.frames(1);
        if (filling == 1) c.snap("5-filling");
        c.f.release(finger);
        c.f.until([&] { return c.task->step > 5; }, 3);
    }

    auto s6 = c.step<game::MaKaLongTask6>(6);
    NEED(s6);
    // Three decorations, each tapped in the list and confirmed with Done.
    auto decos = s6->objs->getChild<engine::DisplayObjectContainer>("list");
    NEED(decos);
    for (int d : {2, 3, 1}) {
        NEED(c.listReady(*s6->objs));
        auto item = decos->getChildByName("o" + std::to_string(d));
        NEED(item);
        NEED(c.f.tapUntil(Finger::centre(*item), [&] { return s6->btnDone->visible(); }));
        c.f.run(400);
        if (d == 1) c.snap("6-decorate");
        NEED(c.tapDone(*s6->btnDone));
        c.f.until([&] { return !s6->btnDone->visible(); }, 2);
    }
    for (int i = 1; i <= 3; ++i) {
        const std::string m = "mkl/mkl" + std::to_string(i) + "/";
        c.plate.push_back({m + "baseView", 3});
        c.plate.push_back({m + "jiangliao", std::vector<int>{3, 1, 2}[std::size_t(i - 1)]});
        c.plate.push_back({m + "decos", std::vector<int>{2, 3, 1}[std::size_t(i - 1)]});
    }
    return true;
}

bool salad(Cook& c) {
    auto s1 = c.step<game::ShaLaTask1>(1);
    NEED(s1 && c.chop(*s1->chop, 3, 1));
    auto s2 = c.step<game::ShaLaTask2>(2);
    NEED(s2);
    for (int i = 0; i < 3; ++i) {
        auto& bowl = *s2->bowls[i];
        NEED(c.tapDrop(bowl));
        if (i == 0) {
            c.f.run(650);
            c.snap("2-bowl");
        }
    }
    NEED(c.pour(*s2->saltPour, {1000, 600}, "2-salt") && c.pour(*s2->oilPour, {1150, 600}));
    NEED(c.f.until([&] { return s2->stir->isListening(); }, 20));
    int moves = 0;
    NEED(c.f.circle(test_support::Finger::design(*s2->productView), 60, [&] {
            if (++moves == 25) c.snap("2-stir");
            return s2->stir->isComplete();
        }));
    auto s3 = c.step<game::ShaLaTask3>(3);
    NEED(s3 && c.pourSauce(*s3->sauce, 3, "3-dressing") && c.tapDone(*s3->btnDone));
    c.plate = {{"shala/jiang", 3}};
    return true;
}

bool pizza(Cook& c) {
    using test_support::Finger;
    auto s1 = c.step<game::PizzaTask1>(1);
    NEED(s1);
    NEED(c.pour(*s1->flourPour, {1288, 300}, "1-pour") && c.pour(*s1->oilPour, {1288, 300}) &&
         c.pour(*s1->sugarPour, {1288, 300}));
    NEED(c.f.until([&] { return s1->whisk->isListening(); }, 20));
    int turns = 0;
    NEED(c.f.circle({1110, 620}, 160, [&] {
            if (++turns == 40) c.snap("1-whisk");
            return s1->whisk->isComplete();
        }));

    auto s2 = c.step<game::PizzaTask2>(2);
    NEED(s2);
    NEED(c.f.until([&] { return s2->isListening(); }, 20));
    // Back and forth over the dough with the rolling pin.
    const Point dough = Finger::design(*s2->tuan);
    c.f.press({dough.x - 200, dough.y});
    for (int i = 0; i < 600 && s2->count() < game::PizzaTask2::MOVES; ++i) {
        const int k = i % 28;
        c.f.moveTo({dough.x - 200 + (k < 14 ? k : 28 - k) * 30.0, dough.y + (i % 2) * 10.0});
        if (i == 30) c.snap("2-roll");
    }
    c.f.release(dough);

    auto s3 = c.step<game::PizzaTask3>(3);
    NEED(s3);
    const int recipe = s3->decoIdx();
    for (int layer : {game::PizzaTask3::STEP_PAINT_FAN_QIE, game::PizzaTask3::STEP_PAINT_CHEESE}) {
        NEED(c.f.until([&] { return s3->step == layer && s3->paint(); }, 20));
        c.f.press({300, 300});
        int moves = 0;
        for (int pass = 0; pass < 4 && s3->paint() && s3->step == layer; ++pass)
            for (double y = 300; y <= 820 && s3->paint() && s3->step == layer; y += 110)
                for (double x = 640; x <= 1320 && s3->paint() && s3->step == layer; x += 45) {
                    c.f.moveTo({x + 43, y + 66});
                    if (++moves == 40) c.snap(layer == game::PizzaTask3::STEP_PAINT_FAN_QIE ? "3-sauce" : "3-cheese");
                }
        c.f.release({300, 300});
    }
    NEED(c.f.until([&] { return s3->decos->visible(); }, 20));
    NEED(c.listReady(*s3->tools));
    // Each kind of the recipe from its slot of the list (scrolled with
    // upward swipes when it lies below the window) to each empty outline.
    auto list = s3->tools->getChild<engine::DisplayObjectContainer>("list");
    const auto& kinds = s3->listKinds();
    for (int k : game::PizzaTask3::peiLiao[std::size_t(recipe - 1)]) {
        const int slot = 1 + int(std::find(kinds.begin(), kinds.end(), k) - kinds.begin());
        auto container = s3->objContainers.at("PizzaTop" + std::to_string(k));
        for (int j = 0; j < container->numChildren(); ++j) {
            auto item = list->getChildByName("d" + std::to_string(slot));
            const Point windowTop = Finger::design(*s3->tools, {140, 60});
            for (int swipe = 0; swipe < 3 && Finger::design(*item).y > windowTop.y + 700; ++swipe) {
                c.f.hold({windowTop.x, windowTop.y + 700}, {windowTop.x, windowTop.y + 100}, 8);
                c.f.release({windowTop.x, windowTop.y + 100});
                c.f.run(1500);
            }
            for (int swipe = 0; swipe < 3 && Finger::design(*item).y < windowTop.y; ++swipe) {
                c.f.hold({windowTop.x, windowTop.y + 100}, {windowTop.x, windowTop.y + 700}, 8);
                c.f.release({windowTop.x, windowTop.y + 700});
                c.f.run(1500);
            }
            const Point from = Finger::design(*item);
            const Point to = Finger::design(*container->getChildAt(j));
            c.f.press(from);
            c.f.moveTo({from.x - 60, from.y});
            c.f.hold({from.x - 60, from.y}, to, 4);
            if (j == 0 && k == game::PizzaTask3::peiLiao[std::size_t(recipe - 1)][0]) c.snap("3-toppings");
            c.f.release(to);
        }
    }

    auto s4 = c.step<game::PizzaTask4>(4);
    NEED(s4);
    NEED(c.bake(*s4->oven, *s4->objs, *s4->switcher, 4));

    auto s5 = c.step<game::PizzaTask5>(5);
    NEED(s5);
    // Taps anywhere cut the pizza, one cut after the other.
    for (int tap = 0; tap < 60 && c.task->step == 5; ++tap) {
        c.f.tap({300, 300});
        c.f.run(500);
        if (tap == 6) c.snap("5-slice");
    }

    auto s6 = c.step<game::PizzaTask6>(6);
    NEED(s6);
    NEED(c.f.until([&] { return s6->shakers->isReady(); }, 20));
    // The chili shaken over the pizza.
    const Point overPizza = Finger::design(*s6->productView);
    c.watchFall("shaker", [s6] { return s6->shakers->particles(); }, [&] {
        c.f.hold(Finger::design(*s6->tools->getChildByName("t3")), overPizza, 6);
        c.f.run(1200);
        c.snap("6-season");
        c.f.release(overPizza);
    });
    c.f.run(400);
    NEED(c.tapDone(*s6->btnDone));
    c.plate = {{"pizza/jiang", 3}, {"pizza/decos", recipe}};
    return true;
}

bool steak(Cook& c) {
    using test_support::Finger;
    auto s1 = c.step<game::BeafTask1>(1);
    NEED(s1);
    for (int i = 0; i < game::BeafTask1::HITS; ++i) {
        NEED(c.f.until([&] { return s1->takesTaps(); }, 20));
        c.f.tap(Finger::centre(*s1->beaf));
        NEED(c.f.until([&] { return s1->hitCount > i; }, 5));
        if (i == 1) {
            c.f.run(200);
            c.snap("1-hammer");
        }
    }
    NEED(c.pour(*s1->saltPour, {960, 320}, "1-salt") && c.pour(*s1->pepperPour, {960, 320}));

    auto s2 = c.step<game::BeafTask2>(2);
    NEED(s2);
    NEED(c.f.tapUntil(Finger::centre(*s2->switcher), [&] { return s2->stove->state() == game::StoveSwitch::State::On; }));
    NEED(c.tapDrop(*s2->butterPack));
    NEED(c.f.until([&] { return s2->melt->isMelting(); }, 20));
    int moves = 0;
    c.f.rub(game::presets::PAN_CENTRE, 60, [&] {
        if (++moves == 20) c.snap("2-butter");
        return !s2->melt->isMelting();
    });
    NEED(c.f.until([&] { return s2->fry->isFrying(); }, 20));
    c.f.press({900, 900});
    moves = 0;
    c.f.until([&] {
        if (s2->fry->isFrying()) c.f.moveTo(Finger::design(*s2->food), 0);
        if (++moves == 40) c.snap("2-fry");
        return s2->fry->isDone();
    }, 30);
    c.f.release({900, 900});

    auto s3 = c.step<game::BeafTask3>(3);
    NEED(s3 && c.pourSauce(*s3->sauce, 3, "3-sauce") && c.tapDone(*s3->btnDone));
    c.plate = {{"beaf/jiangliao", 3}};
    return true;
}

bool soup(Cook& c) {
    using test_support::Finger;
    auto s1 = c.step<game::MushroomTask1>(1);
    NEED(s1 && c.chop(*s1->chop, 3, 1));
    auto s2 = c.step<game::MushroomTask2>(2);
    NEED(s2);
    using M = game::MushroomTask2;
    const Point pot{960, 560};
    auto stir = [&](game::MushroomStir& st, const char* picture) {
        NEED(c.f.until([&] { return st.isStirring(); }, 20));
        c.f.press(pot);
        int i = 0;
        const bool ok = c.f.until([&] {
            ++i;
            c.f.moveTo({pot.x + (i % 2 ? 80.0 : -80.0), pot.y + (i % 3) * 20.0}, 0);
            if (picture && i == 20) c.snap(picture);
            return st.isDone();
        }, 20);
        c.f.release(pot);
        return ok;
    };
    while (s2->step < M::STEP_END) {
        const int from = s2->step;
        bool ok = true;
        switch (from) {
            case M::STEP_WAIT:
                ok = c.f.until([&] { return s2->stove->state() == game::StoveSwitch::State::Waiting; }, 20);
                c.f.tap(Finger::centre(*s2->switcher));
                break;
            case M::STEP_BUTTER:
                ok = c.tapDrop(*s2->butterPack);
                break;
            case M::STEP_MIANFEN: ok = c.pour(*s2->flourPour, {1100, 380}, "2-flour"); break;
            case M::STEP_RONG_JI_MIANFEN: ok = stir(*s2->rouxStir, "2-stir"); break;
            case M::STEP_WATER: ok = c.pour(*s2->waterPour, {1000, 380}); break;
            case M::STEP_RONG_JI_WATER:
                // The water poured over the roux, before the stirring mixes them.
                ok = c.f.until([&] { return s2->waterStir->isStirring(); }, 20);
                c.snap("2-water");
                ok = ok && stir(*s2->waterStir, nullptr);
                break;
            case M::STEP_MUSHROOM:
                ok = c.tapDrop(*s2->bowl);
                break;
            case M::STEP_JIAO_BAN: {
                ok = c.f.until([&] { return s2->fry->isFrying(); }, 20);
                auto at = [&](std::size_t i) { return Finger::design(*s2->slices[i % s2->slices.size()]); };
                c.f.press(at(0));
                std::size_t i = 0;
                ok = ok && c.f.until([&] {
                    ++i;
                    const Point p = at(i / 2);
                    c.f.moveTo({p.x + (i % 2 ? 6.0 : -6.0), p.y + (i % 2 ? 6.0 : -6.0)}, 0);
                    if (i == 30) c.snap("2-fry");
                    return s2->fry->isDone();
                }, 50);
                c.f.release(at(0));
                break;
            }
            case M::STEP_MILK: ok = c.pour(*s2->milkPour, {1100, 380}); break;
            default: break;
        }
        if (!ok || !c.f.until([&] { return s2->step != from; }, 25)) {
            ADD_FAILURE() << "the soup's pot stuck in " << from;
            return false;
        }
    }
    auto s3 = c.step<game::MushroomTask3>(3);
    NEED(s3 && c.f.until([&] { return s3->shakers->isReady(); }, 20));
    c.watchFall("shaker", [s3] { return s3->shakers->particles(); }, [&] {
        c.f.hold(Finger::design(*s3->tools->getChildByName("t3")), {1050, 600}, 1);
        c.f.run(1200);
        c.snap("3-season");
        c.f.release({1050, 600});
    });
    c.f.run(400);
    NEED(c.tapDone(*s3->btnDone));
    c.plate = {{"soap/tiaoliao", 3}};
    return true;
}

bool spaghetti(Cook& c) {
    auto s1 = c.step<game::YiMianTask1>(1);
    NEED(s1 && c.chop(*s1->chop, 4, 1));
    auto s2 = c.step<game::YiMianTask2>(2);
    NEED(s2);
    NEED(c.f.tapUntil(test_support::Finger::centre(*s2->switcher), [&] { return s2->waterPour->isEnabled(); }));
    NEED(c.pour(*s2->waterPour, {1000, 300}, "2-water") && c.pour(*s2->saltPour, {1100, 400}));
    for (auto* drop : {s2->noodle.get(), s2->strainer.get()}) {
        NEED(c.tapDrop(*drop));
        if (drop == s2->noodle.get()) {
            c.f.run(1500);
            c.snap("2-boil");
        }
    }

    auto s3 = c.step<game::YiMianTask3>(3);
    NEED(s3);
    NEED(c.f.tapUntil({1640, 800}, [&] { return s3->melt->isMelting(); }));
    int moves = 0;
    const Point pan = test_support::Finger::design(*s3->guo);
    c.f.rub(pan, 60, [&] {
        if (++moves == 20) c.snap("3-melt");
        return !s3->melt->isMelting();
    });
    for (int load = 0; load < 4; ++load) {
        // Each load is a drop of its own.
        NEED(c.f.until([&] { return s3->tray->state() == game::ReleaseDrop::State::Enabled; }, 20));
        NEED(c.tapDrop(*s3->tray));
    }
    NEED(c.f.until([&] { return s3->stir->isListening(); }, 20));
    moves = 0;
    NEED(c.f.circle(pan, 150, [&] {
            if (++moves == 20) c.snap("3-stir");
            return s3->stir->isComplete();
        }));

    auto s4 = c.step<game::YiMianTask4>(4);
    NEED(s4);
    NEED(c.f.until([&] { return s4->meatSauce->state() == game::ReleaseDrop::State::Enabled; }, 20));
    c.snap("4-meat");
    NEED(c.tapDrop(*s4->meatSauce));
    NEED(c.pourSauce(*s4->sauce, 2) && c.pourSauce(*s4->sauce, 3, "4-sauce") && c.tapDone(*s4->btnDone));
    c.plate = {{"yimian/jiang", 3}};
    return true;
}

bool pudding(Cook& c) {
    auto s1 = c.step<game::BuDingStep1>(1);
    NEED(s1);
    NEED(c.f.tapUntil(test_support::Finger::centre(*s1->switcher), [&] { return s1->waterPour->isEnabled(); }));
    NEED(c.pour(*s1->waterPour, {1100, 350}, "1-water") && c.pour(*s1->sugarPour, {1100, 500}));
    NEED(c.f.until([&] { return s1->stir->isListening(); }, 20));
    int moves = 0;
    NEED(c.f.circle(test_support::Finger::design(*s1->contentView), 150, [&] {
            if (++moves == 40) c.snap("1-stir");
            return s1->stir->isComplete();
        }, 30));
    NEED(c.f.tapUntil(test_support::Finger::centre(*s1->switcher), [&] { return c.task->step == 2; }));

    auto s2 = c.step<game::BuDingStep2>(2);
    NEED(s2 && c.tapDrop(*s2->pot));
    c.f.run(900);
    c.snap("2-caramel");

    auto s3 = c.step<game::BuDingStep3>(3);
    NEED(s3);
    for (Point egg : {Point{1560, 880}, Point{1680, 880}, Point{1800, 880}}) {
        const int due = s3->step;
        NEED(c.f.until([&] {
                c.f.drag(egg, {1000, 500});
                return c.f.until([&] { return s3->step != due; }, 1);
            }, 10));
    }
    while (auto* pour = s3->currentPour()) {
        const bool sugar = s3->step == game::BuDingStep3::STEP_SUGAR;
        NEED(c.pour(*pour, sugar ? Point{1100, 500} : Point{1100, 400},
                    s3->step == game::BuDingStep3::STEP_MILK ? "3-milk" : ""));
        c.f.until([&] { return s3->currentPour() != pour; }, 5);
    }
    NEED(c.f.until([&] { return s3->whisk->isListening(); }, 20));
    moves = 0;
    NEED(c.f.circle(test_support::Finger::design(*s3->productView), 160, [&] {
            if (++moves == 40) c.snap("3-whisk");
            return s3->whisk->isComplete();
        }, 30));

    auto s4 = c.step<game::BuDingStep4>(4);
    NEED(s4 && c.tapDrop(*s4->jug));
    c.f.run(1000);
    c.snap("4-custard");

    auto s5 = c.step<game::BuDingStep5>(5);
    NEED(s5 && c.bake(*s5->oven, *s5->objs, *s5->switcher, 5));

    auto s6 = c.step<game::BuDingStep6>(6);
    NEED(s6);
    NEED(c.listReady(*s6->objs));
    // The chili at the far end of the list: one long upward swipe, then a tap.
    c.f.drag({218, 950}, {218, 950 - 1820.0}, 20);
    c.f.run(1500);
    auto list = s6->objs->getChild<engine::DisplayObjectContainer>("list");
    auto chili = list ? list->getChildByName("obj10") : nullptr;
    NEED(chili);
    c.f.tap(test_support::Finger::centre(*chili));
    c.f.run(350);
    c.snap("6-topping");
    NEED(s6->decos->currentFrame() == 10 && c.tapDone(*s6->btnDone));
    c.plate = {{"buding/decos", 10}};
    return true;
}

bool cod(Cook& c) {
    using test_support::Finger;
    auto s1 = c.step<game::XueYuTask1>(1);
    NEED(s1);
    NEED(c.pour(*s1->saltPour, {960, 390}, "1-salt") && c.pour(*s1->pepperPour, {960, 390}));
    auto s2 = c.step<game::XueYuTask2>(2);
    NEED(s2);
    NEED(c.f.tapUntil(Finger::centre(*s2->switcher), [&] { return s2->stove->state() == game::StoveSwitch::State::On; }));
    NEED(c.f.until([&] { return s2->butterPack->state() == game::ReleaseDrop::State::Enabled; }, 20));
    c.f.drag({1600, 560}, {700, 300});
    NEED(c.f.until([&] { return s2->melt->isMelting(); }, 20));
    c.f.rub(game::presets::PAN_CENTRE, 60, [&] { return !s2->melt->isMelting(); });
    NEED(c.f.until([&] { return s2->fry->isFrying(); }, 20));
    c.f.press({1500, 900});
    int moves = 0;
    c.f.until([&] {
        if (s2->fry->isFrying()) c.f.moveTo(Finger::design(*s2->food), 0);
        if (++moves == 40) c.snap("2-fry");
        return s2->fry->isDone();
    }, 30);
    c.f.release({1500, 900});
    auto s3 = c.step<game::XueYuTask3>(3);
    NEED(s3 && c.pourSauce(*s3->sauce, 2, "3-sauce") && c.tapDone(*s3->btnDone));
    c.plate = {{"xueYu/jiang", 2}};
    return true;
}

bool wrap(Cook& c) {
    auto s1 = c.step<game::MacoTask1>(1);
    NEED(s1);
    NEED(c.f.tapUntil(test_support::Finger::centre(*s1->switcher), [&] { return s1->oilPour->isEnabled(); }));
    bool heated = false;
    c.watchFall(s1->oilPour->member().hold.tool->name(), [s1] { return s1->oilPour->particles(); }, [&] {
        c.f.hold(test_support::Finger::design(*s1->oilPour->member().hold.tool), {1200, 400});
        c.f.run(800);
        c.snap("1-oil");
        heated = c.f.until([&] { return s1->step == game::MacoTask1::STEP_HEAT; }, 12);
        c.f.release({1200, 400});
    });
    NEED(heated);
    NEED(c.f.until([&] { return s1->step == game::MacoTask1::STEP_BING1; }, 20));
    for (int tortilla = 0; tortilla < 2; ++tortilla) {
        NEED(c.f.until([&] { return s1->drop && s1->drop->state() == game::ReleaseDrop::State::Enabled; }, 20));
        c.f.drag({1650, 560}, {1000, 700});
        NEED(c.f.until([&] { return s1->fry && s1->fry->isFrying(); }, 20));
        test_support::Finger tongs{c.f.h, 2};
        tongs.press({200, 1000});
        tongs.moveTo({967, 456});
        if (tortilla == 0) {
            c.f.run(600);
            c.snap("1-tongs");
        }
        NEED(c.f.until([&] { return !s1->fry->isFrying(); }, 20));
        tongs.release({967, 456});
    }
    auto s2 = c.step<game::MacoTask2>(2);
    NEED(s2 && c.chop(*s2->chop, 4, 2, 2, "2-lettuce"));
    auto s3 = c.step<game::MacoTask3>(3);
    NEED(s3);
    for (int bowl = 0; bowl < 4; ++bowl) {
        NEED(c.f.until([&] { return s3->drop && s3->drop->state() == game::ReleaseDrop::State::Enabled; }, 20));
        const Point from = test_support::Finger::design(*s3->tools, {0, 200});
        c.f.hold(from, {900, 500});
        if (bowl == 1) c.snap("3-fill");
        c.f.release({900, 500});
    }
    c.f.run(900);  // the cheese has landed
    c.snap("3-filled");
    auto s4 = c.step<game::MacoTask4>(4);
    NEED(s4 && c.pourSauce(*s4->sauce, 2) && c.pourSauce(*s4->sauce, 3, "4-sauce") && c.tapDone(*s4->btnDone));
    c.plate = {{"maco/jiang", 3}};
    return true;
}

// ---- the table

struct DishRow {
    const char* name;  // also the pictures' prefix
    int food;
    int steps;
    bool (*play)(Cook&);
    const char* reaction;  // a prefix of the customer's reaction sound for what was cooked
};
void PrintTo(const DishRow& d, std::ostream* o) { *o << d.name; }

// A chili or a mustard choice makes the customer react to it.
const DishRow kDishes[] = {
    {"cake", 1, 4, &cake, "fx_happy"},          {"macaron", 2, 6, &macaron, "fx_happy"},
    {"salad", 3, 3, &salad, "fx_jiemo"},        {"pizza", 4, 6, &pizza, "fx_lajiao"},
    {"steak", 5, 3, &steak, "fx_jiemo"},        {"soup", 6, 3, &soup, "fx_lajiao"},
    {"spaghetti", 7, 4, &spaghetti, "fx_jiemo"}, {"pudding", 8, 6, &pudding, "fx_lajiao"},
    {"cod", 9, 3, &cod, "fx_lajiao"},           {"wrap", 10, 4, &wrap, "fx_jiemo"},
};

// Where scripts/shots finds the pictures of the 4:3 run, inside LT_SHOTS_DIR.
constexpr const char* kFourThreeFolder = "1024x768";

// A screen shape, and whether the player has a touch screen or a mouse.
struct ScreenShape {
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
        std::string what = darker(bar, kBackdrop) ? "" : "a bar that is not the backdrop";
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
    static constexpr std::uint32_t kBackdrop = 0x2E1C10;  // the root's last frame
    GameRun& g_;
    const std::string& moment_;
    engine::Engine::HookId hook_{};
    std::uint64_t frame_ = 0;
    std::set<std::string> seen_;
    std::ostringstream drawn_;
};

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

    Cook cook{f, g.game()->curTask(), shot, dish.name, {}, {}};
    ASSERT_TRUE(dish.play(cook)) << dish.name << " stuck in step " << cook.task->step;
    for (const auto& row : kPours) {
        if (row.dish == std::string(dish.name)) {
            EXPECT_TRUE(cook.poured.contains(&row)) << dish.name << " step " << row.step << ": " << row.tool
                                                    << " was never poured";
        }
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
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
