#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/controller/HintController.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/ui/cake/CakeTask1.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace families_test {
namespace {

// Far left of the bowl, outside either pour's zone.
constexpr engine::Point kBesideBowl{400, 300};

// Where a held tool pours: up and right of the middle of the bowl's batter.
engine::Point overBowl(const game::CakeTask1& s) { return s.productView->localToGlobal({180, -320}); }

// Where a pour's tool waits, on the stage: the press that takes it.
engine::Point toolAt(const game::ZonePour& pour) { return pour.member().hold.tool->localToGlobal({}); }

// The cake's two pours, as a table: which pour, its tool and layer, and the
// clip that follows the finger.
struct PourRow {
    const char* name;
    std::function<std::shared_ptr<game::ZonePour>(game::CakeTask1&)> pour;
    std::function<std::shared_ptr<engine::DisplayObject>(game::CakeTask1&)> layer;
    std::function<std::shared_ptr<engine::DisplayObject>(game::CakeTask1&)> held;
    int phase;
};

const PourRow kRows[] = {
    {"flour", [](game::CakeTask1& s) { return s.flourPour; }, [](game::CakeTask1& s) { return s.flourLayer; },
     [](game::CakeTask1& s) { return s.mianFenAni; }, game::CakeTask1::STEP_MIAN_FEN},
    {"sugar", [](game::CakeTask1& s) { return s.sugarPour; }, [](game::CakeTask1& s) { return s.sugarLayer; },
     [](game::CakeTask1& s) { return s.tangFenAni; }, game::CakeTask1::STEP_SUGAR},
};

// The cake's first step, whose two pours are the ZonePour family's.
class CakePourTest : public test_support::KitchenFixture {
protected:
    CakePourTest() : KitchenFixture({game::Constant::FOOD_CAKE}) {}
};

class ZonePourTest : public test_support::KitchenFixture, public ::testing::WithParamInterface<PourRow> {
protected:
    ZonePourTest() : KitchenFixture({game::Constant::FOOD_CAKE}) {}
    // The step built and started, and the row's tool enabled.
    std::shared_ptr<game::CakeTask1> stepAtPour(const PourRow& row) {
        auto s = hostStep<game::CakeTask1>("CakeStep1");
        s->start();
        run(1600);
        EXPECT_TRUE(s->flourPour->isEnabled());
        if (row.phase == game::CakeTask1::STEP_SUGAR) {
            pourToTheEnd(*s->flourPour, overBowl(*s));
            run(300 + 600);  // the bag leaves, the jar arrives
            EXPECT_TRUE(s->sugarPour->isEnabled());
        }
        return s;
    }
    // Holds the tool over the bowl until the pour is complete, then lets go.
    void pourToTheEnd(game::ZonePour& pour, engine::Point over) {
        dragHold(toolAt(pour), over);
        ASSERT_TRUE(h.runUntil([&] { return pour.isComplete(); }, 200));
        releaseAt(over);
    }
};

TEST_P(ZonePourTest, PourTimeCarriesAcrossHoldsAndTheLayerFollowsIt) {
    const PourRow& row = GetParam();
    auto s = stepAtPour(row);
    const engine::Point over = overBowl(*s);
    auto pour = row.pour(*s);
    const engine::Point tool = toolAt(*pour);
    auto layer = row.layer(*s);
    const int duration = pour->member().durationMs;

    dragHold(tool, over);
    EXPECT_EQ(pour->objStatus(), game::ZonePour::POURING);
    ASSERT_TRUE(pour->particles());
    EXPECT_TRUE(pour->particles()->isStarting());
    run(2000);
    const int first = pour->times();
    EXPECT_GE(first, 1900);
    EXPECT_LT(first, 2200);
    EXPECT_DOUBLE_EQ(layer->scaleX(), first / double(duration));
    EXPECT_DOUBLE_EQ(layer->scaleY(), first / double(duration));

    releaseAt(over);
    EXPECT_EQ(pour->objStatus(), game::ZonePour::HELD);
    EXPECT_TRUE(pour->particles()->isPaused());
    run(600);  // the held clip goes home
    EXPECT_EQ(pour->times(), first) << "a release keeps the time poured";
    EXPECT_DOUBLE_EQ(layer->scaleX(), first / double(duration));

    // The second hold goes on from there and ends the pour once the two
    // holds together reach the row's duration.
    h.press(tool, 1);
    EXPECT_EQ(pour->times(), first);
    h.frames(1);
    h.move(over, 1);
    EXPECT_EQ(pour->objStatus(), game::ZonePour::POURING);
    int last = first;
    ASSERT_TRUE(h.runUntil([&] {
        if (!pour->isComplete()) last = pour->times();
        return pour->isComplete();
    }, 200));
    EXPECT_LT(last, duration);
    EXPECT_GT(last, duration - 50);
    // On the last tick the layer may pass 1 by one frame's share.
    EXPECT_GE(layer->scaleX(), 1.0);
    EXPECT_LT(layer->scaleX(), 1.0 + 50.0 / duration);
    EXPECT_NE(s->step, row.phase);
}

TEST_P(ZonePourTest, LeavingTheZoneStopsTheCountAndTheFlowWithoutResettingThem) {
    const PourRow& row = GetParam();
    auto s = stepAtPour(row);
    const engine::Point over = overBowl(*s);
    auto pour = row.pour(*s);
    const engine::Point tool = toolAt(*pour);

    dragHold(tool, over);
    run(1000);
    moveTo(kBesideBowl, 1, 1);
    EXPECT_EQ(pour->objStatus(), game::ZonePour::HELD);
    EXPECT_TRUE(pour->particles()->isPaused());
    const int paused = pour->times();
    run(1000);
    EXPECT_EQ(pour->times(), paused);
    moveTo(over, 1, 1);
    EXPECT_EQ(pour->objStatus(), game::ZonePour::POURING);
    EXPECT_FALSE(pour->particles()->isPaused());
    run(500);
    EXPECT_GT(pour->times(), paused);
}

TEST_P(ZonePourTest, TheDragEndsAtTheDurationWhileTheFingerIsStillDown) {
    const PourRow& row = GetParam();
    auto s = stepAtPour(row);
    const engine::Point over = overBowl(*s);
    auto pour = row.pour(*s);
    const engine::Point tool = toolAt(*pour);
    auto held = row.held(*s);

    dragHold(tool, over);
    ASSERT_TRUE(h.runUntil([&] { return pour->isComplete(); }, 200));
    EXPECT_FALSE(pour->dragCtrller()) << "the drag ends at once, under the finger";
    EXPECT_EQ(pour->times(), 0);
    EXPECT_FALSE(pour->particles());
    // The finger goes on moving and lifts: nothing follows it any more.
    const engine::Point heldAt{held->x(), held->y()};
    moveTo(kBesideBowl, 1, 1);
    releaseAt(kBesideBowl);
    h.frames(1);
    EXPECT_NE(held->x(), kBesideBowl.x);
    EXPECT_GE(held->x(), heldAt.x) << "the held clip leaves to the right";
    run(400);
    EXPECT_TRUE(pour->hasLeft());
    EXPECT_FALSE(held->parent()) << "the pouring clip is taken out of the view";
}

INSTANTIATE_TEST_SUITE_P(CakePours, ZonePourTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<PourRow>& info) { return std::string(info.param.name); });

// The flour's clip replaces the bag under the finger and flies back to it;
// the sugar's clip shows beside the jar, and a second finger on the jar is
// refused while it shows.
TEST_F(CakePourTest, FlourClipGoesBackToTheBagAndASecondPressOnTheJarIsRefused) {
    auto s = hostStep<game::CakeTask1>("CakeStep1");
    const engine::Point over = overBowl(*s);
    s->start();
    run(1600);
    const engine::Point bag = toolAt(*s->flourPour);
    // The slide hint shows 2000 ms after the bag is there, once: a press
    // removes it and nothing asks for it again.
    auto hints = game::HintController::getInstance();
    run(2100);
    auto finger = hints->finger(game::HintController::HintKind::Slide);
    ASSERT_TRUE(finger);
    EXPECT_TRUE(finger->visible());
    h.press(bag, 1);
    EXPECT_FALSE(finger->visible());
    EXPECT_FALSE(s->mianFen->visible());
    EXPECT_TRUE(s->mianFenAni->visible());
    EXPECT_NEAR(s->mianFenAni->y(), bag.y + game::ScreenSolution::getInstance().dragYOffset, 1e-9);
    h.frames(1);
    h.release(bag, 1);
    run(600);
    EXPECT_FALSE(s->mianFenAni->visible());
    EXPECT_TRUE(s->mianFen->visible());
    run(2100);
    EXPECT_FALSE(finger->visible());
    EXPECT_EQ(hints->pendingCount(game::HintController::HintKind::Slide), 0u);

    auto& flour = *s->flourPour;
    dragHold(bag, over);
    ASSERT_TRUE(h.runUntil([&] { return flour.isComplete(); }, 200));
    releaseAt(over);
    run(900);
    ASSERT_TRUE(s->sugarPour->isEnabled());
    const engine::Point jar = toolAt(*s->sugarPour);

    dragHold(jar, over, 6, 1);
    ASSERT_TRUE(s->tangFenAni->visible());
    EXPECT_TRUE(s->sugar->visible()) << "the jar stays in its place";
    const engine::Point clipAt{s->tangFenAni->x(), s->tangFenAni->y()};
    const int poured = s->sugarPour->times();
    h.press(jar, 2);  // a second finger on the jar
    EXPECT_EQ(s->tangFenAni->x(), clipAt.x) << "the refused press does not put the clip under the new finger";
    EXPECT_EQ(s->tangFenAni->y(), clipAt.y);
    EXPECT_EQ(s->sugarPour->objStatus(), game::ZonePour::POURING);
    EXPECT_EQ(s->sugarPour->times(), poured);
}

TEST_F(CakePourTest, PressesBeforeTheFlourBagHasArrivedDoNothing) {
    auto s = hostStep<game::CakeTask1>("CakeStep1");
    const engine::Point over = overBowl(*s);
    s->start();
    run(1150);  // the bag is on its way in, on the screen
    ASSERT_LT(s->mianFen->x(), 1850);
    ASSERT_FALSE(s->flourPour->isEnabled());
    h.press({s->mianFen->x(), s->mianFen->y()}, 1);
    h.move(over, 1);
    h.frames(2);
    EXPECT_FALSE(s->mianFenAni->visible());
    EXPECT_FALSE(s->flourPour->isEnabled());
    h.release(over, 1);
}

}  // namespace
}  // namespace families_test
