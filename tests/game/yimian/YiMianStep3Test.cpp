/*
 * Checks the frying step of the spaghetti: butter is dropped and rubbed until it melts, four loads
 * go into the pan, and a spatula stirs them until they are done. hosted(), started(), atMelting()
 * and atStirring() each carry the step one stage further, and the tests aim at the tray, lump and
 * pivot points that hosted() reads. The same tray serves the butter and the four loads, so a tap
 * on it has to wait until it is enabled again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "YiMianMoves.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/yimian/YiMianTask3.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace yimian_test {
namespace {

using game::ReleaseDrop;
using game::YiMianTask3;
using Hints = game::HintController;

class YiMianStep3Test : public test_support::KitchenFixture {
protected:
    YiMianStep3Test() : KitchenFixture({game::Constant::FOOD_YI_MIAN}) {}

    // Hosted; the places the fingers aim at read from its clips: the tray's
    // home, the butter lump's place in the pan's content and the content's
    // pivot.
    std::shared_ptr<YiMianTask3> hosted() {
        auto s = hostStep<YiMianTask3>("YiMianStep3");
        const auto& home = s->posObj.at("tools");
        tray = s->view->localToGlobal({home.x, home.y});
        lump = stagePos(*s->butter);
        pivot = stagePos(*s->contentView);
        return s;
    }
    std::shared_ptr<YiMianTask3> started() {
        auto s = hosted();
        s->start();
        run(600);
        EXPECT_EQ(s->tray->state(), ReleaseDrop::State::Enabled);
        return s;
    }
    // The butter dropped and poured: the melting has begun.
    std::shared_ptr<YiMianTask3> atMelting() {
        auto s = started();
        tap(tray);
        // Covers the butter clip's flight to the pan and its pouring, after which the lump can be
        // rubbed.
        run(1100);
        EXPECT_TRUE(s->melt->isMelting());
        return s;
    }
    // Rubs the lump round itself with `moves` moves.
    void rub(int moves, int id = 1) { rubAround(lump, moves, id); }
    // Melted and the four loads dropped: the spatula is coming in.
    std::shared_ptr<YiMianTask3> atStirring() {
        auto s = atMelting();
        pressAt(lump);
        // Each move melts 0.01 and the melting ends on the 80th, so with fewer the tray would not
        // come back with its loads.
        rub(80);
        releaseAt(lump);
        // Counting through the phases relies on the four load phases having consecutive values.
        for (int phase = YiMianTask3::STEP_FAN_QIE; phase <= YiMianTask3::STEP_HU_LUO_BO; ++phase) {
            EXPECT_TRUE(h.runUntil([&] { return s->tray->state() == ReleaseDrop::State::Enabled; }, 100)) << phase;
            tap(tray);
        }
        EXPECT_TRUE(h.runUntil([&] { return s->stir->isListening(); }, 100));
        return s;
    }
    // Circles the spatula about the pivot at radius r, `moves` moves of 8 degrees.
    void circle(int moves, double r = 150, double fromDeg = 0) {
        // Starts at 1, since the press already stands at fromDeg: the first move goes to 8
        // degrees, and y grows downwards, so the circle runs clockwise.
        for (int i = 1; i <= moves; ++i) {
            const double a = (fromDeg + 8.0 * i) * M_PI / 180;
            moveTo({pivot.x + r * std::cos(a), pivot.y + r * std::sin(a)}, 1, 1);
        }
    }
    engine::Point tray, lump, pivot;
};

TEST_F(YiMianStep3Test, ThePanAndTheButterTrayComeInAndTheKnobIsOnlyShown) {
    auto s = hosted();
    EXPECT_DOUBLE_EQ(s->guo->alpha(), 0);
    EXPECT_DOUBLE_EQ(s->guo->x(), s->posObj["guo"].x + 1000);
    // The list needs one common element type, so the two clips of other classes are cast to their
    // base.
    for (const engine::DisplayObject* o : {s->hotOil.get(), s->butter.get(), s->fanQie.get(), s->yangCong.get(),
                                           s->peiGen.get(), s->huLuoBo.get(), s->completeView.get(), s->paopao.get(),
                                           static_cast<engine::DisplayObject*>(s->butterAni.get()),
                                           static_cast<engine::DisplayObject*>(s->chanzi.get())})
        EXPECT_FALSE(o->visible()) << o->name();
    EXPECT_EQ(s->switcher->currentFrame(), 5);
    EXPECT_FALSE(s->switcher->mouseEnabled());
    s->start();
    EXPECT_EQ(s->tools->currentFrame(), 1);
    run(600);
    EXPECT_DOUBLE_EQ(s->guo->x(), s->posObj["guo"].x);
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj["tools"].x);
    EXPECT_DOUBLE_EQ(s->tools->alpha(), 1);
}

TEST_F(YiMianStep3Test, AQuickReleaseLeavesTheTrayPartlyGrownAndTheButterPoursWhereverItWasLet) {
    auto s = started();
    pressAt(tray);
    // Two frames are less than the 0.2 s of growth, so the tray's scale stops between 1 and 1.1.
    h.frames(2);
    releaseAt(tray);  // within 0.2 s, where it was taken
    EXPECT_EQ(s->step, YiMianTask3::STEP_MELT);
    const double grown = s->tools->scaleX();
    EXPECT_GT(grown, 1);
    EXPECT_LT(grown, 1.1);
    EXPECT_FALSE(s->tools->visible());
    EXPECT_TRUE(s->butterAni->visible());
    run(350);
    // The pouring place is fixed and does not depend on where the tray was let go.
    EXPECT_NEAR(s->butterAni->x(), 1362, 1e-9);
    EXPECT_NEAR(s->butterAni->y(), 240, 1e-9);
    run(800);
    EXPECT_FALSE(s->butterAni->parent());
    EXPECT_TRUE(s->butter->visible());
    EXPECT_TRUE(s->hotOil->visible());
    EXPECT_DOUBLE_EQ(s->hotOil->scaleX(), 0);
    EXPECT_DOUBLE_EQ(s->tools->scaleX(), grown) << "nothing scales the tray back";
}

TEST_F(YiMianStep3Test, TheLumpKeepsItsGrabOffsetAndTheSizzleLoopsAcrossReleasesUntilMelted) {
    auto s = atMelting();
    const engine::Point lump0{s->butter->x(), s->butter->y()};
    pressAt({lump.x + 30, lump.y + 20});
    EXPECT_EQ(countStarted("fx_hot_butter"), 1);
    // The grab was 30 px right and 20 below the lump's place; a finger move of 10 px has to shift
    // the lump by 10, not by 40.
    moveTo({lump.x + 40, lump.y + 20}, 1, 1);
    EXPECT_NEAR(s->butter->x(), lump0.x + 10, 1e-9) << "no jump under the finger";
    EXPECT_NEAR(s->butter->y(), lump0.y, 1e-9);
    releaseAt({lump.x + 40, lump.y + 20});
    run(3000);
    EXPECT_FALSE(fingerShows(Hints::HintKind::Circle)) << "the hint does not come back";
    EXPECT_FALSE(silent("fx_hot_butter"));
    const int plays = countStarted("fx_hot_butter");
    pressAt(lump);
    EXPECT_EQ(countStarted("fx_hot_butter"), plays + 1) << "a new touch starts the loop again";
    // 1 + 78 moves make 0.79 and the lump still melts; the 80th brings 0.80 and ends it, which
    // also stops the loop.
    rub(78);  // with the first touch's move, 79 of 0.01
    EXPECT_TRUE(s->melt->isMelting());
    rub(1);
    EXPECT_FALSE(s->melt->isMelting());
    EXPECT_TRUE(silent("fx_hot_butter"));
    EXPECT_FALSE(s->butter->visible());
    EXPECT_EQ(s->step, YiMianTask3::STEP_FAN_QIE);
    // The melting is over: more rubbing changes nothing.
    const double oil = s->hotOil->scaleX();
    const int sizzles = countStarted("fx_hot_butter");
    rub(10);
    releaseAt(lump);
    pressAt(lump);
    rub(10);
    releaseAt(lump);
    EXPECT_DOUBLE_EQ(s->hotOil->scaleX(), oil);
    EXPECT_EQ(countStarted("fx_hot_butter"), sizzles);
}

TEST_F(YiMianStep3Test, EachLoadFillsItsPanLayerAndTheSpatulaComesLast) {
    auto s = atMelting();
    pressAt(lump);
    rub(80);
    releaseAt(lump);
    struct Load {
        int phase;
        int frame;
        std::shared_ptr<engine::DisplayObject> layer;
    };
    // Tray frame 1 was the butter, so the loads run from frame 2 to 5 in the order of their
    // phases.
    const Load loads[] = {{YiMianTask3::STEP_FAN_QIE, 2, s->fanQie},
                          {YiMianTask3::STEP_YANG_CONG, 3, s->yangCong},
                          {YiMianTask3::STEP_PEI_GEN, 4, s->peiGen},
                          {YiMianTask3::STEP_HU_LUO_BO, 5, s->huLuoBo}};
    for (const auto& l : loads) {
        SCOPED_TRACE(l.phase);
        ASSERT_TRUE(h.runUntil([&] { return s->tray->state() == ReleaseDrop::State::Enabled; }, 100));
        EXPECT_EQ(s->step, l.phase);
        EXPECT_EQ(s->tools->currentFrame(), l.frame);
        dragHold(tray, {300, 900}, 3);  // far from the pan
        releaseAt({300, 900});
        // The clip needs this long to reach the pan; the layer then fades in during the 700 ms
        // that follow.
        run(350);
        EXPECT_EQ(s->step, l.phase + 1) << "the phase moves on when the pour clip arrives";
        run(700);
        EXPECT_NEAR(l.layer->alpha(), 1, 1e-9);
    }
    EXPECT_FALSE(s->huLuoBoAni->visible());
    ASSERT_TRUE(s->chanzi->visible());
    EXPECT_FALSE(s->stir->isListening());
    pressAt(pivot);  // before the spatula is in
    circle(10);
    releaseAt(pivot);
    EXPECT_EQ(s->stir->counted(), 0);
}

TEST_F(YiMianStep3Test, StirringTurnsTheContentTheShortWayAndFinishesTheSauteAt09) {
    auto s = atStirring();
    EXPECT_DOUBLE_EQ(s->chanzi->alpha(), 1);
    EXPECT_NEAR(s->chanzi->x(), s->posObj["chanzi"].x, 1e-9);
    // Across the line left of the pivot, downwards and back up.
    pressAt({pivot.x - 150, pivot.y - 10});
    double r = s->contentView->rotation();
    moveTo({pivot.x - 150, pivot.y + 10}, 1, 1);
    // Left of the pivot the angle jumps between 180 and -180: from about -176.2 to 176.2 the plain
    // difference is 352.4, while the short way is 7.6, hence the limit of 10.
    EXPECT_LT(std::abs(s->contentView->rotation() - r), 10);
    EXPECT_NE(s->contentView->rotation(), r);
    r = s->contentView->rotation();
    moveTo({pivot.x - 150, pivot.y - 10}, 1, 1);
    EXPECT_LT(std::abs(std::remainder(s->contentView->rotation() - r, 360.0)), 10);
    releaseAt({pivot.x - 150, pivot.y - 10});
    const int counted = s->stir->counted();
    // The press counts nothing, the two moves do, and each shifts the fade from raw to done by
    // 0.02.
    EXPECT_EQ(counted, 2);
    EXPECT_NEAR(s->completeView->alpha(), 0.04, 1e-9);
    EXPECT_NEAR(s->fanQie->alpha(), 0.96, 1e-9);
    EXPECT_NEAR(s->paopao->alpha(), 0.04, 1e-9);

    pressAt({pivot.x + 150, pivot.y});
    // 2 + 42 = 44 counted moves make 0.88; the 45th reaches 0.90 and completes the stir. It goes
    // on from 8 * 42 = 336 degrees to 344, so the circle has no jump.
    circle(42);
    EXPECT_FALSE(s->stir->isComplete());
    circle(1, 150, 8 * 42);
    EXPECT_TRUE(s->stir->isComplete());
    EXPECT_FALSE(s->chanzi->visible());
    releaseAt(pivot);
    ASSERT_TRUE(h.runUntil([&] { return countStarted("FX_COMPLETE") > 0; }, 60));
    EXPECT_TRUE(soundsStarted().size() >= 2);
}

TEST_F(YiMianStep3Test, DestroyedWhileMeltingNothingMoreMeltsOrSounds) {
    auto s = atMelting();
    pressAt(lump);
    rub(20);
    const double oil = s->hotOil->scaleX();
    s->destroy();
    EXPECT_TRUE(silent("fx_hot_butter"));
    // Together with the 20 before, enough moves to finish a melting that was still alive.
    rub(80);
    releaseAt(lump);
    run(2000);
    EXPECT_DOUBLE_EQ(s->hotOil->scaleX(), oil);
    EXPECT_EQ(s->step, YiMianTask3::STEP_MELT);
    EXPECT_FALSE(s->tools->visible());
}

}  // namespace
}  // namespace yimian_test
