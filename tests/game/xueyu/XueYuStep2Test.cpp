#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/PanFryMoves.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/xueyu/XueYuTask2.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace xueyu_test {
namespace {

using game::XueYuTask2;
using pan_fry_test::kPool;
using Kind = game::HintController::HintKind;

// The cod's own frying; what it shares with the steak's is in
// PanFryCourseTest.cpp.
class XueYuStep2Test : public test_support::KitchenFixture {
protected:
    XueYuStep2Test() : KitchenFixture({game::Constant::FOOD_XUE_YU}) {}

    // Started, the knob pressed, the pack tapped: the butter lies in the pan.
    std::shared_ptr<XueYuTask2> atMelting() {
        auto s = hostStep<XueYuTask2>("XueYuStep2");
        pan_fry_test::toMelting(h, *s, pan_fry_test::kCod);
        EXPECT_TRUE(s->melt->isMelting());
        return s;
    }
    // Rubs the lump around the pool with `moves` moves inside the circle.
    void rub(int moves) { rubAround(kPool, moves); }
    // Melted: the fish drops in and the spatula slides in; frying begins.
    std::shared_ptr<XueYuTask2> atFrying() {
        auto s = atMelting();
        pressAt(kPool);
        h.frames(1);
        rub(80);
        releaseAt(kPool);
        run(pan_fry_test::kCod.fryingInMs);
        EXPECT_TRUE(s->fry->isFrying());
        return s;
    }
};

TEST_F(XueYuStep2Test, TheFishFallsInAndTheSpatulaStartsFromItsHome) {
    auto s = atMelting();
    pressAt(kPool);
    h.frames(1);
    rub(80);
    releaseAt(kPool);
    EXPECT_TRUE(s->food->visible());
    EXPECT_DOUBLE_EQ(s->food->y(), s->posObj["xueYu"].y - 1440);
    run(1900);
    EXPECT_DOUBLE_EQ(s->food->y(), s->posObj["xueYu"].y - 1440) << "it waits two seconds";
    run(650);
    EXPECT_DOUBLE_EQ(s->food->y(), s->posObj["xueYu"].y);
    EXPECT_TRUE(s->chanZi->visible());
    EXPECT_GT(s->chanZi->x(), s->posObj["chanZi"].x);
    EXPECT_FALSE(s->fry->isFrying());
    run(550);
    ASSERT_TRUE(s->fry->isFrying());
    EXPECT_EQ(s->step, XueYuTask2::STEP_JIAN_BEAF);
    EXPECT_NEAR(s->chanZi->x(), s->posObj["chanZi"].x, 1e-9);
    EXPECT_NEAR(s->chanZi->y(), s->posObj["chanZi"].y, 1e-9);
    ASSERT_TRUE(s->fry->particles()) << "hot air over the pan";
    EXPECT_DOUBLE_EQ(s->fry->particles()->x(), s->hotButter->x());
    EXPECT_FALSE(s->xueYuAni->visible());
}

// Held on the fish, the spatula pushes it up and to the left and adds 2 a
// tick: fifty ticks of contact fry it; the cooked layer follows.
TEST_F(XueYuStep2Test, FiftyTicksOfContactFryTheFishAndEndTheStep) {
    auto s = atFrying();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    const double x0 = s->food->x(), y0 = s->food->y();
    pressAt({1500, 900});
    moveTo({x0, y0});
    h.frames(1);
    EXPECT_LT(s->food->x(), x0) << "pushed along the pointer's way: left";
    EXPECT_GT(s->food->y(), y0) << "and down";
    EXPECT_EQ(s->fry->times(), 2);
    const double x1 = s->food->x(), y1 = s->food->y();
    h.frames(1);
    EXPECT_LT(s->food->x(), x1) << "a pointer at rest pushes left";
    EXPECT_LT(s->food->y(), y1) << "and up";
    int ticks = 2;
    while (!s->fry->isDone() && ticks < 80) {
        EXPECT_EQ(s->fry->times(), 2 * ticks);
        EXPECT_DOUBLE_EQ(s->cooked->alpha(), s->fry->times() / 100.0);
        moveTo({s->food->x(), s->food->y()}, 1, 1);
        ++ticks;
    }
    EXPECT_EQ(ticks, 50);
    EXPECT_TRUE(s->fry->isDone());
    EXPECT_DOUBLE_EQ(s->cooked->alpha(), 1);
    EXPECT_EQ(s->step, XueYuTask2::STEP_END);
    EXPECT_GE(s->food->x(), 887);
    EXPECT_LE(s->food->x(), 1018);
    EXPECT_GE(s->food->y(), 335);
    EXPECT_LE(s->food->y(), 561);
    EXPECT_EQ(logs().back(), "香煎鳕鱼step2结束");
    const double spatulaX = s->chanZi->x();
    moveTo({300, 300}, 1, 2);
    EXPECT_GT(s->chanZi->x(), spatulaX) << "leaving to the right, not following the finger";
    releaseAt({300, 300});
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

TEST_F(XueYuStep2Test, DestroyedWhileMeltingItStopsTheLoopAndNoFishComes) {
    auto s = atMelting();
    pressAt(kPool);
    h.frames(1);
    rub(10);
    s->destroy();
    EXPECT_TRUE(silent("fx_hot_butter"));
    rub(80);
    releaseAt(kPool);
    run(4000);
    EXPECT_NEAR(s->hotButter->scaleX(), 0.1, 1e-9);
    EXPECT_FALSE(s->food->visible());
    EXPECT_EQ(game::HintController::getInstance()->pendingCount(Kind::Circle), 0u);
}

}  // namespace
}  // namespace xueyu_test
