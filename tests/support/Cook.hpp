#pragma once
// The cook of the end-to-end dish play (tests/e2e/DishPlayTest.cpp): a finger
// on the running game, the dish's task, the pictures asked for, and the moves
// the shared step families take (chopping on the board, a sauce from the row,
// a pour, a drop, the oven, Done), each pour watched to where it lands. Each
// dish's play (tests/game/<dish>/<Dish>Play.hpp) plays its steps with it; the
// run sets the game up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/Tweens.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/base/TaskBase.hpp"
#include "game/ui/families/CutterChop.hpp"
#include "game/ui/families/OvenBake.hpp"
#include "game/ui/families/ReleaseDrop.hpp"
#include "game/ui/families/SauceChoice.hpp"
#include "game/ui/families/ZonePour.hpp"
#include "tests/support/Finger.hpp"
#include "tests/support/PourWatch.hpp"

// Inside a dish's play: a condition that must hold, or the play stops there
// (reported with the condition and the line).
#define NEED(cond)                                                      \
    do {                                                                \
        if (!(cond)) {                                                  \
            ADD_FAILURE() << c.dish << " (step " << c.task->step << "): " #cond; \
            return false;                                               \
        }                                                               \
    } while (0)

namespace test_support {

// A plate clip (a path below the plate's content) and the frame it must show.
using PlatePart = std::pair<std::string, int>;

// The cook at work on the running dish: the finger, the dish task, the
// pictures asked for and what the plate must show afterwards (each dish's
// play fills it in from the choices it made).
struct Cook {
    Finger f;
    std::shared_ptr<game::TaskBase> task;
    std::function<void(const std::string&)> shot;  // empty: no pictures
    std::string dish;
    std::span<const PourInto> pours;  // the dish's kPours: every pour and what it must land in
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
            const engine::Point topLeft = Finger::design(clip, {b.x, b.y});
            const engine::Point bottomRight = Finger::design(clip, {b.right(), b.bottom()});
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
        const engine::Point middle = Finger::centre(*drawn);
        const engine::Point over{middle.x - s.member().blob.offset.x, middle.y - s.member().blob.offset.y};
        PourWatch watch(dish + " sauce " + std::to_string(n), drawn, PourWatch::childrenOf(s.member().blobLayer));
        watch.start(*task);
        f.hold(Finger::centre(*tool), over, 6);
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
    // The dish's row of kPours for `tool` in the running step; none is a failure.
    const PourInto* pourRow(const std::string& tool) {
        for (const auto& row : pours)
            if (task->step == row.step && tool == row.tool) return &row;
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
    bool pour(game::ZonePour& p, engine::Point toolAt, const std::string& picture = {}) {
        Cook& c = *this;  // for NEED
        NEED(f.until([&] { return p.isEnabled(); }, 20));
        bool complete = false;
        watchFall(p.member().hold.tool->name(), [&p] { return p.particles(); }, [&] {
            f.hold(Finger::design(*p.member().hold.tool), toolAt, 6);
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
        f.tap(Finger::centre(*drop.member().clip));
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
        const engine::Point from = Finger::design(tray);
        f.drag(from, {from.x, from.y - 250}, 4);
        NEED(f.until([&] { return oven.switchListening(); }, 20));
        f.tap(Finger::centre(switcher));
        NEED(f.until([&] { return oven.phase() != game::OvenBake::STEP_IDLE; }, 3));
        f.run(2500);
        snap(std::to_string(n) + "-bake");
        return f.until([&] { return task->step > n; }, 30);
    }
    bool tapDone(const engine::DisplayObject& btn) {
        Cook& c = *this;  // for NEED
        // It pops up from nothing: a tap lands once it has its size.
        NEED(f.until([&] { return btn.visible() && btn.stage() && btn.scaleX() > 0.9 && btn.scaleY() > 0.9; }, 10));
        f.tap(Finger::design(btn));
        return true;
    }
};

}  // namespace test_support
