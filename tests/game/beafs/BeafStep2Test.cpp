#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/PanFryMoves.hpp"
#include "game/ui/beafs/BeafTask2.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace beaf_test {
namespace {

using game::BeafTask2;
using pan_fry_test::kPool;

// The steak's own frying; what it shares with the cod's is in
// tests/game/families/PanFryCourseTest.cpp.
class BeafStep2Test : public test_support::KitchenFixture {
protected:
    BeafStep2Test() : KitchenFixture({game::Constant::FOOD_BEAF}) {}

    // Built, the knob pressed, the pack dropped: the butter lies in the pan.
    std::shared_ptr<BeafTask2> atMelting() {
        auto s = hostStep<BeafTask2>("BeafStep2");
        pan_fry_test::toMelting(h, *s, pan_fry_test::kSteak);
        EXPECT_TRUE(s->melt->isMelting());
        return s;
    }
    // Rubs the lump around the pool with `moves` moves inside the circle.
    void rub(int moves, int id = 1) { rubAround(kPool, moves, id); }
};

TEST_F(BeafStep2Test, TheSpatulaFollowsTheBarePointerAndFriesTheSteakToTheEnd) {
    auto s = atMelting();
    pressAt(kPool);
    h.frames(1);
    rub(80);
    releaseAt(kPool);
    run(pan_fry_test::kSteak.fryingInMs);
    ASSERT_TRUE(s->fry->isFrying());
    EXPECT_EQ(s->step, BeafTask2::STEP_JIAN_BEAF);
    EXPECT_NEAR(s->chanZi->x(), kPool.x + 60, 1e-6) << "the spatula starts at the last melting move";

    // A finger at rest over the steak pushes it left and up; the spatula
    // follows every move of a finger, pressed anywhere.
    const double x0 = s->food->x(), y0 = s->food->y();
    pressAt({x0, y0 + 300});
    moveTo({x0, y0}, 1, 0);
    h.frames(1);
    h.frames(1);
    EXPECT_LT(s->food->x(), x0);
    EXPECT_LT(s->food->y(), y0);

    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    // Chase the steak: the pointer follows it about.
    ASSERT_TRUE(h.runUntil(
        [&] {
            if (s->fry->isFrying()) moveTo({s->food->x(), s->food->y()}, 1, 0);
            return s->fry->isDone();
        },
        600));
    EXPECT_GE(s->fry->times(), 200);
    EXPECT_DOUBLE_EQ(s->full->alpha(), (s->fry->times() - 100) / 100.0);
    EXPECT_LT(s->half->alpha(), 1);
    EXPECT_GE(s->food->x(), 818);
    EXPECT_LE(s->food->x(), 1018);
    EXPECT_EQ(logs().back(), "牛排step2结束");
    releaseAt({s->food->x(), s->food->y()});
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

}  // namespace
}  // namespace beaf_test
