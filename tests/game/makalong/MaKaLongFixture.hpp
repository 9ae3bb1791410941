#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "game/ui/families/ZonePour.hpp"
#include "game/ui/tasks/TaskMaKaLong.hpp"
#include "tests/game/cake/CakeFixture.hpp"

namespace makalong_test {

using cake_test::dist;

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
class MaKaLongFixture : public cake_test::CakeFixture {
protected:
    void SetUp() override {
        CakeFixture::SetUp();
        auto errors = h.library().loadFile(engine::testing::Harness::sourceAssets() / "library" / "makalong.json");
        for (auto& e : errors) ADD_FAILURE() << e;
        game::TaskMaKaLong::bind(h.library());
    }

    // The step T on a new view of the symbol, with the dish's shared data.
    template <class T>
    std::shared_ptr<T> hostWithData(const char* symbol, std::shared_ptr<game::SavedData> data) {
        auto view = h.library().createClip(symbol);
        EXPECT_TRUE(view) << symbol;
        if (!view) return nullptr;
        scene->addChild(view);
        auto step = game::SubTaskBase::create<T>(view, std::move(data));
        host->step = step;
        return step;
    }

    std::shared_ptr<game::TaskMaKaLong> makeMaKaLong() {
        auto task = h.library().create<game::TaskMaKaLong>(game::TaskMaKaLong::SYMBOL);
        EXPECT_TRUE(task);
        if (!task) return nullptr;
        scene->addChild(task);
        host->task = task;
        return task;
    }

    // A child pours from the waiting tool over the bowl until the pour is
    // done, lets go and waits for the next tool.
    void pourOver(game::ZonePour& pour) {
        ASSERT_TRUE(pour.isEnabled());
        dragHold(kToolHome, kOverBowl);
        ASSERT_TRUE(h.runUntil([&] { return pour.isComplete(); }, 250));
        releaseAt(kOverBowl);
        run(1100);
    }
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
        h.press({kBowl.x + radius, kBowl.y}, 1);
        h.frames(1);
        for (int i = 1; i <= maxTurns * 48 && !done(); ++i) {
            const double a = i * 2 * std::numbers::pi / 48;
            h.move({kBowl.x + radius * std::cos(a), kBowl.y + radius * std::sin(a)}, 1);
            h.frames(1);
        }
        h.release({kBowl.x + radius, kBowl.y}, 1);
    }
};

}  // namespace makalong_test
