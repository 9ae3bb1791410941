/*
 * Tests the pudding's topping step: choosing a topping by tap or by dropping a copy, then
 * confirming with Done. The fixture hosts the step, reads the pudding and Done positions from its
 * clips, and turns gestures into presses, moves and releases on a simulated clock. Choices are
 * read back from the current frame of decos, and the result of Done from the static GameData
 * fields. Gestures on the list have to wait until its entry animation is over, which is why most
 * tests begin with ready().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuDingMoves.hpp"
#include "game/ui/buding/BuDingStep6.hpp"
#include "game/vo/GameData.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace buding_test {
namespace {

using game::BuDingStep6;
using game::GameData;


// One row of the Done test: the topping tapped and the two GameData flags expected afterwards.
struct DoneCase {
    int topping;
    bool laJiao;
    bool jieMe;
};

// WithParamInterface lets TEST_F and TEST_P share this fixture. The TEST_F bodies have no
// parameter, so GetParam() must not be called from them or from the helpers.
class ToppingStepTest : public test_support::KitchenFixture, public ::testing::WithParamInterface<DoneCase> {
protected:
    ToppingStepTest() : KitchenFixture({game::Constant::FOOD_BU_DING}) {}

    // A press at `from`, a straight drag to `to` and the release there.
    void dragTo(engine::Point from, engine::Point to, int steps = 6, int id = 1) {
        dragHold(from, to, steps, id);
        releaseAt(to, id);
    }
    // The step built, and the pudding and Done read from its clips.
    std::shared_ptr<BuDingStep6> built() {
        auto s = hostStep<BuDingStep6>("BuDingStep6");
        // A raw pointer for itemAt(), so built() or ready() must run before any item helper.
        step_ = s.get();
        pudding_ = homeOf(*s, "productView");
        beside_ = {pudding_.x, pudding_.y + 400};
        doneButton_ = homeOf(*s, "btnDone");
        return s;
    }
    std::shared_ptr<BuDingStep6> ready() {
        auto s = built();
        // Outlasts the two seconds in which the list unrolls and ignores input.
        run(2100);
        return s;
    }
    // The qualified name is required: unqualified, the call would find this member, which hides
    // the free function.
    engine::Point itemAt(int n) const { return buding_test::itemAt(*step_, n); }
    void tapItem(int n) {
        tap(itemAt(n));
        h.frames(1);
    }
    // Drags a copy of topping n out sideways and lets it go at `at`.
    void dropItem(int n, engine::Point at) {
        const engine::Point p = itemAt(n);
        // Sideways first, because a vertical drag scrolls the list instead of pulling out a copy.
        dragHold(p, {p.x + 60, p.y}, 2);
        // Six even moves from the pulled-out point to the target. With p (100, 500) and at (400,
        // 200), i = 3 gives (280, 350) and i = 6 gives (400, 200).
        for (int i = 1; i <= 6; ++i) moveTo({p.x + 60 + (at.x - p.x - 60) * i / 6, p.y + (at.y - p.y) * i / 6}, 1, 1);
        releaseAt(at);
        h.frames(1);
    }
    // Frame numbers match topping numbers, so the result compares directly with the item tapped.
    static int shown(const BuDingStep6& s) { return s.decos->currentFrame(); }

    // The hosted step (owned by the kitchen's host).
    const BuDingStep6* step_ = nullptr;
    engine::Point pudding_;
    // Below the pudding: a copy let go here does not overlap it.
    engine::Point beside_;
    engine::Point doneButton_;
};

TEST_F(ToppingStepTest, TheListUnrollsForTwoSecondsThenATapShowsAToppingAndASecondTapClearsIt) {
    auto s = built();
    EXPECT_EQ(shown(*s), BuDingStep6::NO_DECO_FRAME);
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_DOUBLE_EQ(s->objs->offset(), 2604 - 880) << "the list starts at its end";
    run(1000);
    tapItem(1);
    EXPECT_EQ(shown(*s), BuDingStep6::NO_DECO_FRAME) << "no input during the first 2 s";
    EXPECT_TRUE(logs().empty());
    run(1100);
    EXPECT_EQ(logs(), std::vector<std::string>{"焦糖布丁step6开始"});
    EXPECT_DOUBLE_EQ(s->objs->offset(), 0);

    tapItem(3);
    EXPECT_EQ(shown(*s), 3);
    EXPECT_EQ(countStarted("fx_click"), 1);
    EXPECT_TRUE(s->btnDone->visible());
    EXPECT_GT(s->btnDone->x(), s->posObj["btnDone"].x + 100) << "Done comes from the right";
    run(350);
    EXPECT_NEAR(s->btnDone->x(), s->posObj["btnDone"].x, 1e-9);
    tapItem(3);
    EXPECT_EQ(shown(*s), BuDingStep6::NO_DECO_FRAME);
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_FALSE(s->pick->doneHint());
    tapItem(2);
    EXPECT_EQ(shown(*s), 2);
    EXPECT_TRUE(s->btnDone->visible());
    ASSERT_TRUE(s->pick->doneHint()) << "a fresh pulse";
    run(2600);
    EXPECT_NE(s->btnDone->scaleX(), 1) << "the pulse begins after 2500 ms";
}

TEST_F(ToppingStepTest, ADroppedCopyShowsItsToppingOnlyOverThePuddingAndNeverClearsIt) {
    auto s = ready();
    dropItem(2, beside_);
    EXPECT_EQ(shown(*s), BuDingStep6::NO_DECO_FRAME) << "a copy beside the pudding changes nothing";
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_TRUE(soundsStarted().empty()) << "a drop is silent";
    dropItem(4, pudding_);
    EXPECT_EQ(shown(*s), 4);
    EXPECT_TRUE(s->btnDone->visible());
    dropItem(4, pudding_);
    EXPECT_EQ(shown(*s), 4) << "dropping the shown topping again keeps it";
    EXPECT_TRUE(s->btnDone->visible());
    EXPECT_EQ(s->objs->numChildren(), 2) << "every copy is removed: only the panel and the list are left";
}

using ToppingDoneTest = ToppingStepTest;

TEST_P(ToppingDoneTest, DoneWritesTheToppingAndItsFlagsAndTheListLeaves) {
    const auto c = GetParam();
    auto s = ready();
    auto done = completions(*s);
    // Toppings below the third are scrolled into view first.
    if (c.topping > 3) {
        const double column = itemAt(1).x;
        // Scrolls up 260 for each topping past the third: topping 8 drags by 1300, topping 10 by
        // 1820.
        dragTo({column, 900}, {column, 900 - 260.0 * (c.topping - 3)}, 12);
        run(1500);
    }
    // Read after the list has settled. itemAt() ignores scrolling, so the tap subtracts the real
    // offset rather than the dragged distance.
    const double offset = s->objs->offset();
    tap({itemAt(c.topping).x, itemAt(c.topping).y - offset});
    h.frames(1);
    ASSERT_EQ(shown(*s), c.topping);
    // Done slides in from the right; doneButton_ is its resting place, so a tap there must wait
    // for the slide.
    run(350);
    tap(doneButton_);
    EXPECT_EQ(GameData::budingType, c.topping);
    EXPECT_EQ(GameData::hasLaJiao, c.laJiao);
    EXPECT_EQ(GameData::hasJieMe, c.jieMe);
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_FALSE(s->objs->mouseEnabled()) << "the list takes no more input";
    // Taken before the clock advances, as the start of the 900 slide to the left.
    const double x = s->objs->x();
    run(550);
    EXPECT_NEAR(s->objs->x(), x - 900, 1e-9);
    EXPECT_NEAR(s->objs->alpha(), 0, 1e-9);
    EXPECT_EQ(starsOn(*s->view), (std::vector<engine::Point>{engine::Point{1082, 608}}));
    EXPECT_EQ(logs().back(), "焦糖布丁step6结束");
    run(1300);
    EXPECT_EQ(*done, 1);
}

// Topping 1 needs no scrolling, the others do. Topping 8 borders the two that set a flag: 9 sets
// hasJieMe and 10 sets hasLaJiao.
INSTANTIATE_TEST_SUITE_P(Toppings, ToppingDoneTest,
                         ::testing::Values(DoneCase{1, false, false}, DoneCase{8, false, false},
                                           DoneCase{9, false, true}, DoneCase{10, true, false}),
                         [](const auto& info) { return "topping" + std::to_string(info.param.topping); });

TEST_F(ToppingStepTest, DestroyedWhileTheListLeavesItNeverCompletes) {
    auto s = ready();
    auto done = completions(*s);
    tapItem(2);
    run(350);
    tap(doneButton_);
    // Stops partway through the leaving, which the Done test gives 550 ms; the 2000 ms after
    // destroy() would cover the rest and the completion.
    run(200);
    s->destroy();
    run(2000);
    EXPECT_EQ(*done, 0);
    EXPECT_TRUE(starsOn(*s->view).empty());
    EXPECT_EQ(GameData::budingType, 2) << "the choice was written at Done";
}

}  // namespace
}  // namespace buding_test
