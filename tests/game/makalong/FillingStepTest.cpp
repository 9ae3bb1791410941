/*
 * Plays the filling step: a press on a filling in the list takes up a tilted tool, and moving its
 * tip over the macaron adds filling until the fifth move completes it. The step then records the
 * filling in idxs, covers the macaron and brings the next plate; after three it writes the list to
 * the shared data as jiangliao and completes. The tests aim with the tool's tip, so finger places
 * are worked out back from the spot to be filled.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "MaKaLongMoves.hpp"
#include "game/ui/makalong/MaKaLongTask5.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace makalong_test {
namespace {

using game::MaKaLongTask5;


// The finger that puts the tilted tool's tip at p.
engine::Point fingerFor(engine::Point p) { return fingerForTip(p, MaKaLongTask5::TIP, MaKaLongTask5::TOOL_ROTATION); }

class FillingStepTest : public test_support::KitchenFixture {
protected:
    FillingStepTest() : KitchenFixture({game::Constant::FOOD_MA_KA_LONG}) {}

    // Colour 2 is what the base and cover clips must show as their frame.
    std::shared_ptr<game::SavedData> data = [] {
        auto d = std::make_shared<game::SavedData>();
        (*d)["colorIdx"] = 2;
        return d;
    }();

    // Sets the places that fill() and fillingAt() use, then waits until the list takes presses.
    std::shared_ptr<MaKaLongTask5> ready() {
        auto s = hostWithData<MaKaLongTask5>("MaKaLongStep5", data);
        fillAt_ = fillSpot(*s);
        step_ = s.get();
        run(2600);
        return s;
    }
    // The member hides the free function of the same name, so the call needs the namespace.
    engine::Point fillingAt(int n) const { return makalong_test::fillingAt(*step_, n); }
    // Takes filling n and makes `moves` small moves with the tip on the filling.
    void fill(int n, int moves, bool letGo = true) {
        h.press(fillingAt(n), 1);
        h.frames(1);
        run(250);
        for (int i = 0; i < moves; ++i) {
            const engine::Point f = fingerFor(fillAt_);
            // Odd moves are shifted by 4, so each one differs from the last and still keeps the
            // tip on the filling.
            h.move({f.x + (i % 2) * 4, f.y}, 1);
        }
        h.frames(1);
        if (letGo) h.release(fingerFor(fillAt_), 1);
        h.frames(1);
    }

    // The hosted step (owned by the kitchen's host) and its clips' places.
    const MaKaLongTask5* step_ = nullptr;
    engine::Point fillAt_;
};

TEST_F(FillingStepTest, ThreeMacaronsFilledOnTheFifthMoveEachRecordTheirFillingsAndEndTheStep) {
    auto s = ready();
    EXPECT_EQ(logs(), std::vector<std::string>{"马卡龙step5开始"});
    EXPECT_EQ(s->baseView->currentFrame(), 2);
    EXPECT_EQ(s->coverView->currentFrame(), 2);
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // The finger stays down after four moves, the last of them shifted by 4. The move back to
        // the exact spot is therefore a real one, the fifth, and completes the macaron.
        fill(3, 4, false);
        EXPECT_EQ(s->idxs.size(), static_cast<std::size_t>(k - 1)) << "four moves are not enough";
        h.move(fingerFor(fillAt_), 1);
        h.frames(1);
        ASSERT_EQ(s->idxs.size(), static_cast<std::size_t>(k));
        EXPECT_DOUBLE_EQ(s->fillLayer->alpha(), 1);
        EXPECT_TRUE(s->coverView->visible());
        h.release(fingerFor(fillAt_), 1);
        // Time for the cover and the change of plate; the next round's press would be ignored
        // before that.
        run(3000);
    }
    EXPECT_EQ(s->idxs, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(std::any_cast<std::vector<int>>((*data)["jiangliao"]), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(logs().back(), "马卡龙step5结束");
    EXPECT_TRUE(h.runUntil([&] { return completed; }, 400));
}

TEST_F(FillingStepTest, AHalfFillStaysUntilTheNextPressAndTheListWaitsForTheNextMacaron) {
    auto s = ready();
    fill(1, 2);
    // Each move adds a fifth, so two moves give 0.4.
    EXPECT_NEAR(s->fillLayer->alpha(), 0.4, 1e-9);
    run(300);
    EXPECT_FALSE(s->jiangliao->visible());
    EXPECT_NEAR(s->fillLayer->alpha(), 0.4, 1e-9) << "a let-go keeps the filling";
    // The new press alone empties the half-filled layer and sets it to the new filling, before any
    // move is made.
    h.press(fillingAt(2), 1);
    h.frames(1);
    EXPECT_DOUBLE_EQ(s->fillLayer->alpha(), 0);
    EXPECT_EQ(s->fillLayer->currentFrame(), 2);
    h.release(fillingAt(2), 1);
    run(300);
    // Five moves are needed again, as the two made with filling 1 no longer count.
    fill(2, 5);
    ASSERT_EQ(s->idxs, std::vector<int>{2});
    run(300);
    // The list takes no presses until the emptied plate is back.
    h.press(fillingAt(1), 1);
    h.frames(1);
    EXPECT_FALSE(s->holding());
    h.release(fillingAt(1), 1);
    // By now the cover is off and the layer is empty, and the same press that was refused takes up
    // the tool.
    run(2500);
    EXPECT_FALSE(s->coverView->visible());
    EXPECT_DOUBLE_EQ(s->fillLayer->alpha(), 0);
    h.press(fillingAt(1), 1);
    h.frames(1);
    EXPECT_TRUE(s->holding());
}

}  // namespace
}  // namespace makalong_test
