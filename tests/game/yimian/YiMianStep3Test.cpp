#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "YiMianFixture.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/yimian/YiMianTask3.hpp"

namespace yimian_test {
namespace {

using game::ReleaseDrop;
using game::YiMianTask3;
using Hints = game::HintController;

constexpr engine::Point kTray{1640, 800};
// The lump's place (the content's (13, -7)) and the content's pivot.
constexpr engine::Point kLump{954, 495};
constexpr engine::Point kPivot{941, 502};

class YiMianStep3Test : public YiMianFixture {
protected:
    std::shared_ptr<YiMianTask3> started() {
        auto s = hostStep<YiMianTask3>("YiMianStep3");
        s->start();
        run(600);
        EXPECT_EQ(s->tray->state(), ReleaseDrop::State::Enabled);
        return s;
    }
    // The butter dropped and poured: the melting has begun.
    std::shared_ptr<YiMianTask3> atMelting() {
        auto s = started();
        tap(kTray);
        run(1100);
        EXPECT_TRUE(s->melt->isMelting());
        return s;
    }
    // Rubs the lump round itself with `moves` moves.
    void rub(int moves, int id = 1) { rubAround(kLump, moves, id); }
    // Melted and the four loads dropped: the spatula is coming in.
    std::shared_ptr<YiMianTask3> atStirring() {
        auto s = atMelting();
        pressAt(kLump);
        rub(80);
        releaseAt(kLump);
        for (int phase = YiMianTask3::STEP_FAN_QIE; phase <= YiMianTask3::STEP_HU_LUO_BO; ++phase) {
            EXPECT_TRUE(h.runUntil([&] { return s->tray->state() == ReleaseDrop::State::Enabled; }, 100)) << phase;
            tap(kTray);
        }
        EXPECT_TRUE(h.runUntil([&] { return s->stir->isListening(); }, 100));
        return s;
    }
    // Circles the spatula about the pivot at radius r, `moves` moves of 8 degrees.
    void circle(int moves, double r = 150, double fromDeg = 0) {
        for (int i = 1; i <= moves; ++i) {
            const double a = (fromDeg + 8.0 * i) * M_PI / 180;
            moveTo({kPivot.x + r * std::cos(a), kPivot.y + r * std::sin(a)}, 1, 1);
        }
    }
};

TEST_F(YiMianStep3Test, ThePanAndTheButterTrayComeInAndTheKnobIsOnlyShown) {
    auto s = hostStep<YiMianTask3>("YiMianStep3");
    EXPECT_DOUBLE_EQ(s->guo->alpha(), 0);
    EXPECT_DOUBLE_EQ(s->guo->x(), s->posObj["guo"].x + 1000);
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
    pressAt(kTray);
    h.frames(2);
    releaseAt(kTray);  // within 0.2 s, where it was taken
    EXPECT_EQ(s->step, YiMianTask3::STEP_MELT);
    const double grown = s->tools->scaleX();
    EXPECT_GT(grown, 1);
    EXPECT_LT(grown, 1.1);
    EXPECT_FALSE(s->tools->visible());
    EXPECT_TRUE(s->butterAni->visible());
    run(350);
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
    pressAt({kLump.x + 30, kLump.y + 20});
    EXPECT_EQ(countStarted("fx_hot_butter"), 1);
    moveTo({kLump.x + 40, kLump.y + 20}, 1, 1);
    EXPECT_NEAR(s->butter->x(), lump0.x + 10, 1e-9) << "no jump under the finger";
    EXPECT_NEAR(s->butter->y(), lump0.y, 1e-9);
    releaseAt({kLump.x + 40, kLump.y + 20});
    run(3000);
    EXPECT_FALSE(fingerShows(Hints::HintKind::Circle)) << "the hint does not come back";
    EXPECT_FALSE(silent("fx_hot_butter"));
    const int plays = countStarted("fx_hot_butter");
    pressAt(kLump);
    EXPECT_EQ(countStarted("fx_hot_butter"), plays + 1) << "a new touch starts the loop again";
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
    releaseAt(kLump);
    pressAt(kLump);
    rub(10);
    releaseAt(kLump);
    EXPECT_DOUBLE_EQ(s->hotOil->scaleX(), oil);
    EXPECT_EQ(countStarted("fx_hot_butter"), sizzles);
}

TEST_F(YiMianStep3Test, EachLoadFillsItsPanLayerAndTheSpatulaComesLast) {
    auto s = atMelting();
    pressAt(kLump);
    rub(80);
    releaseAt(kLump);
    struct Load {
        int phase;
        int frame;
        std::shared_ptr<engine::DisplayObject> layer;
    };
    const Load loads[] = {{YiMianTask3::STEP_FAN_QIE, 2, s->fanQie},
                          {YiMianTask3::STEP_YANG_CONG, 3, s->yangCong},
                          {YiMianTask3::STEP_PEI_GEN, 4, s->peiGen},
                          {YiMianTask3::STEP_HU_LUO_BO, 5, s->huLuoBo}};
    for (const auto& l : loads) {
        SCOPED_TRACE(l.phase);
        ASSERT_TRUE(h.runUntil([&] { return s->tray->state() == ReleaseDrop::State::Enabled; }, 100));
        EXPECT_EQ(s->step, l.phase);
        EXPECT_EQ(s->tools->currentFrame(), l.frame);
        dragHold(kTray, {300, 900}, 3);  // far from the pan
        releaseAt({300, 900});
        run(350);
        EXPECT_EQ(s->step, l.phase + 1) << "the phase moves on when the pour clip arrives";
        run(700);
        EXPECT_NEAR(l.layer->alpha(), 1, 1e-9);
    }
    EXPECT_FALSE(s->huLuoBoAni->visible());
    ASSERT_TRUE(s->chanzi->visible());
    EXPECT_FALSE(s->stir->isListening());
    pressAt(kPivot);  // before the spatula is in
    circle(10);
    releaseAt(kPivot);
    EXPECT_EQ(s->stir->counted(), 0);
}

TEST_F(YiMianStep3Test, StirringTurnsTheContentTheShortWayAndFinishesTheSauteAt09) {
    auto s = atStirring();
    EXPECT_DOUBLE_EQ(s->chanzi->alpha(), 1);
    EXPECT_NEAR(s->chanzi->x(), s->posObj["chanzi"].x, 1e-9);
    // Across the line left of the pivot, downwards and back up.
    pressAt({kPivot.x - 150, kPivot.y - 10});
    double r = s->contentView->rotation();
    moveTo({kPivot.x - 150, kPivot.y + 10}, 1, 1);
    EXPECT_LT(std::abs(s->contentView->rotation() - r), 10);
    EXPECT_NE(s->contentView->rotation(), r);
    r = s->contentView->rotation();
    moveTo({kPivot.x - 150, kPivot.y - 10}, 1, 1);
    EXPECT_LT(std::abs(std::remainder(s->contentView->rotation() - r, 360.0)), 10);
    releaseAt({kPivot.x - 150, kPivot.y - 10});
    const int counted = s->stir->counted();
    EXPECT_EQ(counted, 2);
    EXPECT_NEAR(s->completeView->alpha(), 0.04, 1e-9);
    EXPECT_NEAR(s->fanQie->alpha(), 0.96, 1e-9);
    EXPECT_NEAR(s->paopao->alpha(), 0.04, 1e-9);

    pressAt({kPivot.x + 150, kPivot.y});
    circle(42);
    EXPECT_FALSE(s->stir->isComplete());
    circle(1, 150, 8 * 42);
    EXPECT_TRUE(s->stir->isComplete());
    EXPECT_FALSE(s->chanzi->visible());
    releaseAt(kPivot);
    ASSERT_TRUE(h.runUntil([&] { return countStarted("FX_COMPLETE") > 0; }, 60));
    EXPECT_TRUE(soundsStarted().size() >= 2);
}

TEST_F(YiMianStep3Test, DestroyedWhileMeltingNothingMoreMeltsOrSounds) {
    auto s = atMelting();
    pressAt(kLump);
    rub(20);
    const double oil = s->hotOil->scaleX();
    s->destroy();
    EXPECT_TRUE(silent("fx_hot_butter"));
    rub(80);
    releaseAt(kLump);
    run(2000);
    EXPECT_DOUBLE_EQ(s->hotOil->scaleX(), oil);
    EXPECT_EQ(s->step, YiMianTask3::STEP_MELT);
    EXPECT_FALSE(s->tools->visible());
}

}  // namespace
}  // namespace yimian_test
