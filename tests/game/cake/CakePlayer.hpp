#pragma once
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>

#include "engine/display/BitmapData.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/ui/cake/CakeTask1.hpp"
#include "game/ui/cake/CakeTask2.hpp"
#include "game/ui/cake/CakeTask3.hpp"
#include "game/ui/cake/CakeTask4.hpp"

namespace cake_test {

// A child cooking the cake, move by move, on a running harness: each step's
// play as a finger would do it, with design-space points taken from the
// clips the player sees. `shot` is called at the moment a step is mid-action
// (for screenshots); it may be empty.
struct CakePlayer {
    engine::testing::Harness& h;
    std::function<void(const char*)> shot;
    int finger = 1;
    // Maps a stage point to the design point the harness takes; empty: the
    // same point (a kitchen without the game's letterbox scaling).
    std::function<engine::Point(engine::Point)> toDesign{};

    void snap(const char* name) {
        if (shot) shot(name);
    }
    engine::Point onStage(const engine::DisplayObject& o, engine::Point local = {}) const {
        const engine::Point p = o.localToGlobal(local);
        return toDesign ? toDesign(p) : p;
    }
    // A press, a straight drag in `steps` moves with a frame after each, no release.
    void dragTo(engine::Point from, engine::Point to, int steps = 8) { h.hold(from, to, steps, finger); }

    // Step 1: the flour bag and the sugar jar over the bowl until each has
    // poured, a tap on the egg, then the whisk in circles over the bowl.
    bool batter(game::CakeTask1& s) {
        if (!h.runUntil([&] { return s.flourPour->isEnabled(); }, 200)) return false;
        int n = 0;
        for (auto* pour : {s.flourPour.get(), s.sugarPour.get()}) {
            const engine::Point tool = onStage(*pour->member().hold.tool);
            const engine::Point bowl = onStage(*s.productView);
            dragTo(tool, {bowl.x + 180, bowl.y - 320});
            h.advanceMs(1200);
            if (n++ == 0) snap("cake-1-pour");
            if (!h.runUntil([&] { return pour->isComplete(); }, 200)) return false;
            h.release({bowl.x + 180, bowl.y - 320}, finger);
            if (!h.runUntil([&] { return s.step != game::CakeTask1::STEP_SUGAR || s.sugarPour->isEnabled(); }, 200))
                return false;
        }
        if (!h.runUntil([&] { return s.eggCrack->state() == game::EggCrack::State::Enabled; }, 200)) return false;
        h.tap(onStage(*s.egg), finger);
        if (!h.runUntil([&] { return s.whisk->isListening(); }, 200)) return false;
        const engine::Point c = onStage(*s.productView);
        h.press({c.x + 160, c.y}, finger);
        for (int i = 1; i <= 8 * 48 && !s.whisk->isComplete(); ++i) {
            const double a = i * 2 * std::numbers::pi / 48;
            h.move({c.x + 160 * std::cos(a), c.y + 160 * std::sin(a)}, finger);
            h.frames(1);
            if (i == 60) snap("cake-1-whisk");
        }
        h.release(c, finger);
        return s.whisk->isComplete();
    }

    // Step 2: the bowl picked up and let go where it is.
    bool batterIntoTin(game::CakeTask2& s) {
        if (!h.runUntil([&] { return s.drop->state() == game::ReleaseDrop::State::Enabled; }, 200)) return false;
        const engine::Point bowl = onStage(*s.pen);
        dragTo(bowl, {bowl.x - 200, bowl.y + 150}, 4);
        h.release({bowl.x - 200, bowl.y + 150}, finger);
        h.advanceMs(1500);
        snap("cake-2-pour");
        return h.runUntil([&] { return s.drop->state() == game::ReleaseDrop::State::Done; }, 200);
    }

    // Step 3: the tin pushed up towards the oven, a tap on the switch.
    bool bake(game::CakeTask3& s) {
        if (!h.runUntil([&] { return s.oven->dragCtrller() != nullptr; }, 200)) return false;
        const engine::Point tin = onStage(*s.cake);
        dragTo(tin, {tin.x, tin.y - 300}, 4);
        h.release({tin.x, tin.y - 300}, finger);
        if (!h.runUntil([&] { return s.oven->switchListening(); }, 200)) return false;
        h.tap(onStage(*s.switcher), finger);
        h.advanceMs(2600);
        snap("cake-3-bake");
        return h.runUntil([&] { return s.oven->phase() == game::OvenBake::STEP_IDLE; }, 400);
    }

    // Step 4. The stage centre of list item d<n> of the list showing now.
    engine::Point itemOnStage(game::CakeDecos& list, int n) const {
        auto l = list.getChild<engine::DisplayObjectContainer>(list.showsKnives() ? "list1" : "list2");
        auto item = l ? l->getChildByName("d" + std::to_string(n)) : nullptr;
        if (!item) return {};
        const engine::Rect b = item->getBounds(nullptr);
        return onStage(*item, {b.x + b.width / 2, b.y + b.height / 2});
    }
    // The list is in its place, unrolled and takes touches.
    static bool listReady(game::CakeTask4& s) {
        return s.objs->x() == s.posObj["objs"].x && s.objs->mouseChildren() &&
               !engine::tween::isTweening(s.objs.get());
    }
    // Scrolls the list with upward swipes on it until item n lies well inside
    // its window (at most four swipes).
    bool scrollToItem(game::CakeTask4& s, int n) {
        auto& list = *s.objs;
        const engine::Point top = onStage(list, {134, 120});
        for (int swipe = 0; swipe < 4; ++swipe) {
            const engine::Point item = itemOnStage(list, n);
            if (item.y > top.y && item.y < top.y + 760) return true;
            h.press({top.x, top.y + 700}, finger);
            h.frames(1);
            for (int i = 1; i <= 10; ++i) {
                h.move({top.x, top.y + 700 - 60 * i}, finger);
                h.frames(1);
            }
            h.release({top.x, top.y + 100}, finger);
            h.advanceMs(1500);  // the list glides to a stop
        }
        const engine::Point item = itemOnStage(list, n);
        return item.y > top.y && item.y < top.y + 760;
    }
    // Pulls knife n out of the list sideways and paints the cream in rows of
    // sweeps, blade over the cream, until the list ends the drag (the cream
    // is complete) or `maxSweeps` rows are done. Returns whether it ended.
    bool paintWithKnife(game::CakeTask4& s, int n, int maxSweeps = 12) {
        const engine::Point item = itemOnStage(*s.objs, n);
        h.press(item, finger);
        h.frames(1);
        h.move({item.x + 60, item.y}, finger);
        h.frames(1);
        if (!s.objs->dragged()) return false;
        // Sweep the canvas's cake top and front, the blade (-97, -101) from the finger.
        const engine::Rect cake = s.cake->defaultCake->getBounds(nullptr);
        const engine::Point o = onStage(*s.cake);
        const double top = o.y + cake.y, bottom = o.y + cake.y + 240;
        const double left = o.x + cake.x - 40, right = o.x + cake.right() + 40;
        int sweep = 0;
        engine::Point last{item.x + 60, item.y};
        for (double y = top + 40; sweep < maxSweeps && s.objs->dragged(); y += 90, ++sweep) {
            if (y > bottom) y = top + 40 + 45 * (sweep % 2);
            const bool rightwards = sweep % 2 == 0;
            for (int i = 0; i <= 20 && s.objs->dragged(); ++i) {
                const double x = rightwards ? left + (right - left) * i / 20 : right - (right - left) * i / 20;
                last = {x + 97, y + 101};
                h.move(last, finger);
                h.frames(1);
                if (sweep == 1 && i == 10) snap("cake-4-cream");
            }
        }
        h.release(last, finger);
        h.frames(1);
        return !s.objs->dragged();
    }
    // Pulls decoration n out of the list and lets it go at a stage point.
    void dropDeco(game::CakeTask4& s, int n, engine::Point at, int steps = 8) {
        const engine::Point item = itemOnStage(*s.objs, n);
        h.press(item, finger);
        h.frames(1);
        h.move({item.x + 60, item.y}, finger);
        h.frames(1);
        for (int i = 1; i <= steps; ++i) {
            h.move({item.x + 60 + (at.x - item.x - 60) * i / steps, item.y + (at.y - item.y) * i / steps}, finger);
            h.frames(1);
            if (i == steps - 2) snap("cake-4-decorate");
        }
        h.release(at, finger);
        h.frames(1);
    }
    void tapDone(game::CakeTask4& s) { h.tap(onStage(*s.btnDone), finger); }
};

}  // namespace cake_test
