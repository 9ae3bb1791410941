#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "game/ui/families/ZonePour.hpp"
#include "game/ui/tasks/TaskMaKaLong.hpp"
#include "tests/support/DishFixture.hpp"

namespace makalong_test {

using test_support::dist;

constexpr engine::Point kToolHome{1656, 780};
constexpr engine::Point kOverBowl{1288, 300};
constexpr engine::Point kBowl{1110, 620};

// Where the finger holds a tool grabbed at its origin and turned by
// `rotationDeg` so that its point `tip` (in the tool's own coordinates) is at p.
inline engine::Point fingerForTip(engine::Point p, engine::Point tip, double rotationDeg) {
    const double a = rotationDeg * std::numbers::pi / 180;
    return {p.x - (tip.x * std::cos(a) - tip.y * std::sin(a)), p.y - (tip.x * std::sin(a) + tip.y * std::cos(a))};
}

// The cake's headless kitchen with the macaron's clips and dish task on top.
class MaKaLongFixture : public test_support::DishFixture {
protected:
    void SetUp() override {
        DishFixture::SetUp();
        loadLibraries({"makalong.json"});
        game::TaskMaKaLong::bind(h.library());
    }

    std::shared_ptr<game::TaskMaKaLong> makeMaKaLong() { return makeDishTask<game::TaskMaKaLong>(); }

    // A child pours from the waiting tool over the bowl until the pour is
    // done, lets go and waits for the next tool.
    void pourOver(game::ZonePour& pour) { pourFrom(pour, kToolHome, kOverBowl); }
    // Presses at `from` on an item of a vertical list, moves 40 across it (a
    // drag-out), then on to `to` in four moves, a frame after each, and lets go.
    void dragOutOf(engine::Point from, engine::Point to, int id = 1) {
        h.press(from, id);
        h.frames(1);
        h.move({from.x + 40, from.y}, id);
        h.frames(1);
        for (int i = 1; i <= 4; ++i) {
            h.move({from.x + 40 + (to.x - from.x - 40) * i / 4, from.y + (to.y - from.y) * i / 4}, id);
            h.frames(1);
        }
        h.release(to, id);
        h.frames(1);
    }
    // Circles the whisk around the bowl's centre until `done`.
    template <class Done>
    void whiskInCircles(Done done, double radius = 160, int maxTurns = 10) {
        whiskRound(kBowl, done, radius, maxTurns);
    }
};

}  // namespace makalong_test
