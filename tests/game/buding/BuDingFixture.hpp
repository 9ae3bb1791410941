#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "game/TPL_STAR_EFFECT1.hpp"
#include "game/ui/tasks/TaskBuDing.hpp"
#include "tests/support/DishFixture.hpp"

namespace buding_test {

// The cake's headless kitchen with the pudding's clips and classes added.
class BuDingFixture : public test_support::DishFixture {
protected:
    void SetUp() override {
        DishFixture::SetUp();
        // The boiling bubbles' clip comes with the spaghetti's clips.
        loadLibraries({"yimian.json", "buding.json"});
        game::TaskBuDing::bind(h.library());
    }

    std::shared_ptr<game::TaskBuDing> makeBuDingTask() { return makeDishTask<game::TaskBuDing>(); }

    // A press at `from`, a straight drag to `to` and the release there.
    void dragTo(engine::Point from, engine::Point to, int steps = 6, int id = 1) {
        dragHold(from, to, steps, id);
        releaseAt(to, id);
    }

    // Where the star bursts on top of `view` stand.
    static std::vector<engine::Point> stars(const engine::DisplayObjectContainer& view) {
        std::vector<engine::Point> out;
        for (int i = 0; i < view.numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<game::TPL_STAR_EFFECT1>(view.getChildAt(i)))
                out.push_back({c->x(), c->y()});
        return out;
    }

    // Moves the pressed finger round `center` at `radius`, `deg` degrees a
    // move and a frame after every third move, from angle `from`, until
    // `done` holds (at most `maxMoves`). True when it held.
    bool circleUntil(engine::Point center, double radius, const std::function<bool()>& done, double from = 0,
                     double deg = 10, int maxMoves = 2000, int id = 1) {
        double a = from;
        for (int i = 0; i < maxMoves; ++i) {
            if (done()) return true;
            a += deg;
            const double r = a * std::numbers::pi / 180;
            moveTo({center.x + radius * std::cos(r), center.y + radius * std::sin(r)}, id, i % 3 == 2 ? 1 : 0);
        }
        return done();
    }

    // Counts the step's completion events from now on.
    std::shared_ptr<int> completions(game::SubTaskBase& step) {
        auto n = std::make_shared<int>(0);
        step.addEventListener(engine::Event::COMPLETE, [n](engine::Event&) { ++*n; });
        return n;
    }
};

}  // namespace buding_test
