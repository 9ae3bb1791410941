#pragma once
// The cook of the end-to-end dish play (tests/e2e/DishPlayTest.cpp): a finger
// on the running game, the dish's task, the pictures asked for, and the moves
// the shared step families take (chopping on the board, a sauce from the row,
// a pour, a drop, the oven, Done). Each dish's play (tests/game/<dish>/<Dish>Play.hpp)
// plays its steps with it; the run sets the game up.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/Tweens.hpp"
#include "game/ui/base/TaskBase.hpp"
#include "game/ui/families/CutterChop.hpp"
#include "game/ui/families/OvenBake.hpp"
#include "game/ui/families/ReleaseDrop.hpp"
#include "game/ui/families/SauceChoice.hpp"
#include "game/ui/families/ZonePour.hpp"
#include "tests/support/Finger.hpp"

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
    std::vector<PlatePart> plate;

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
    // next pick or Done.
    bool pourSauce(game::SauceChoice& s, int n, const std::string& picture = {}) {
        Cook& c = *this;  // for NEED
        NEED(f.until([&] { return s.toolsEnabled(); }, 20));
        auto tool = s.member().tools->getChildByName("t" + std::to_string(n));
        const engine::Point over = Finger::design(*s.member().dish);
        f.hold(Finger::centre(*tool), over, 6);
        f.run(600);
        if (!picture.empty()) snap(picture);
        f.release(over);
        return f.until([&] { return s.toolsEnabled(); }, 10);
    }
    // Takes the waiting pouring tool where it stands, carries it so that it
    // stands at `toolAt` (design space) and holds it there until the pour is
    // complete; then lets go. `picture`, when given, is taken mid-pour.
    bool pour(game::ZonePour& p, engine::Point toolAt, const std::string& picture = {}) {
        Cook& c = *this;  // for NEED
        NEED(f.until([&] { return p.isEnabled(); }, 20));
        f.hold(Finger::design(*p.member().hold.tool), toolAt, 6);
        if (!picture.empty()) {
            f.run(800);
            snap(picture);
        }
        NEED(f.until([&] { return p.isComplete(); }, 12));
        f.release(toolAt);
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
