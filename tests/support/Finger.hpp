#pragma once
// A finger on a running game: taps, holds, drags, swipes and circles through
// the stage's pointer input, aimed at design points or at the clips a player
// sees. Every wait has a frame limit, so a stuck game fails fast.
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/display/DisplayObject.hpp"
#include "engine/testing/Harness.hpp"
#include "game/controller/ScreenSolution.hpp"

namespace test_support {

struct Finger {
    engine::testing::Harness& h;
    int id = 1;

    // The design point of a clip's local point (the game's letterbox mapping
    // undone: the harness takes design points).
    static engine::Point design(const engine::DisplayObject& o, engine::Point local = {}) {
        return toDesign(o.localToGlobal(local));
    }
    static engine::Point toDesign(engine::Point stage) {
        const auto& s = game::ScreenSolution::getInstance();
        const double k = s.scale > 0 ? s.scale : 1;
        return {(stage.x - s.xOffset) / k, (stage.y - s.yOffset) / k};
    }
    // The design point at the centre of a clip's drawn bounds.
    static engine::Point centre(const engine::DisplayObject& o) {
        const engine::Rect b = o.getBounds(&o);
        return design(o, {b.x + b.width / 2, b.y + b.height / 2});
    }

    void run(double ms) { h.advanceMs(ms); }
    bool until(const std::function<bool()>& pred, double seconds = 10) {
        return h.runUntil(pred, static_cast<int>(seconds * 24) + 1);
    }

    void tap(engine::Point p) {
        h.tap(p, id);
        h.frames(1);
    }
    // Taps at p, then again each second until `done` (at most `tries` taps):
    // a tap given while the object does not listen yet is simply repeated.
    bool tapUntil(engine::Point p, const std::function<bool()>& done, int tries = 12) {
        for (int i = 0; i < tries; ++i) {
            tap(p);
            if (until(done, 1)) return true;
        }
        return done();
    }
    void press(engine::Point p) {
        h.press(p, id);
        h.frames(1);
    }
    void moveTo(engine::Point p, int framesAfter = 1) {
        h.move(p, id);
        if (framesAfter) h.frames(framesAfter);
    }
    void release(engine::Point p) {
        h.release(p, id);
        h.frames(1);
    }
    // Press at `from`, `steps` straight moves to `to` with a frame after each;
    // the finger stays down.
    void hold(engine::Point from, engine::Point to, int steps = 6) { h.hold(from, to, steps, id); }
    void drag(engine::Point from, engine::Point to, int steps = 6) {
        hold(from, to, steps);
        release(to);
    }
    // A pressed finger circling `centre` at `radius`, 24 moves a turn and a
    // frame after each, until `done` (at most `maxTurns` turns); then lifted.
    bool circle(engine::Point centre, double radius, const std::function<bool()>& done, int maxTurns = 12) {
        press({centre.x + radius, centre.y});
        for (int i = 1; i <= maxTurns * 24 && !done(); ++i) {
            const double a = i * 2 * std::numbers::pi / 24;
            moveTo({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
        }
        release({centre.x + radius, centre.y});
        return done();
    }
    // A pressed finger rubbing from side to side over `centre` until `done`.
    bool rub(engine::Point centre, double half, const std::function<bool()>& done, int maxMoves = 400) {
        press(centre);
        for (int i = 0; i < maxMoves && !done(); ++i) moveTo({centre.x + (i % 2 ? half : -half), centre.y + 20});
        release(centre);
        return done();
    }
};

}  // namespace test_support
