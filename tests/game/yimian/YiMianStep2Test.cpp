/*
 * Checks the boiling step of the spaghetti from the knob to the pot leaving the stage. The helpers
 * build on each other: hosted() finds the places to press, atWater() presses the knob and lets the
 * jug in, and atBoil() pours water and salt, so a test can begin at the stage it is about. The
 * step goes through its phases in a fixed order, water, salt, boil, pasta, strainer, and the tests
 * follow it by its step value, the pour times and the clips' position, scale and alpha.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "YiMianMoves.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/yimian/YiMianTask2.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace yimian_test {
namespace {

using game::YiMianTask2;
using game::ZonePour;
using Hints = game::HintController;

// Where the finger puts each pouring tool inside its zone.
constexpr engine::Point kJugInZone{1100, 340};
constexpr engine::Point kSaltInZone{1100, 400};

// The rotation turned from a to b, the short way, in degrees.
double turned(double a, double b) { return std::remainder(b - a, 360.0); }

using test_support::dist;

class YiMianStep2Test : public test_support::KitchenFixture {
protected:
    YiMianStep2Test() : KitchenFixture({game::Constant::FOOD_YI_MIAN}) {}

    // Hosted; the places the fingers aim at read from its clips: the knob,
    // and presses on the tools at their homes (the jug's handle, 100 px right
    // of its place and 40 px below; the salt 100 px below its place; the
    // pasta and then the strainer at theirs).
    std::shared_ptr<YiMianTask2> hosted() {
        auto s = hostStep<YiMianTask2>("YiMianStep2");
        knob = stagePos(*s->switcher);
        const engine::Point jugAt = home(*s, "t_water"), saltAt = home(*s, "t_salt");
        jug = {jugAt.x + 100, jugAt.y + 40};
        salt = {saltAt.x, saltAt.y + 100};
        tool = home(*s, "t_needle");
        return s;
    }
    // posObj holds places in the view's own coordinates, while fingers press in stage coordinates,
    // hence the conversion.
    static engine::Point home(const YiMianTask2& s, const char* name) {
        const auto& p = s.posObj.at(name);
        return s.view->localToGlobal({p.x, p.y});
    }
    // Built, started, the knob pressed, the jug in.
    std::shared_ptr<YiMianTask2> atWater() {
        auto s = hosted();
        s->start();
        tap(knob);
        run(600);
        EXPECT_TRUE(s->waterPour->isEnabled());
        return s;
    }
    // Holds the pouring tool in its zone until `done` holds (frame-limited).
    void pourUntil(engine::Point press, engine::Point inZone, const std::function<bool()>& done) {
        // The finger stays down when this returns, so the caller has to release it before pressing
        // another tool.
        dragHold(press, inZone, 4);
        EXPECT_TRUE(h.runUntil(done, 400));
    }
    // Water and salt poured: the boil has started.
    std::shared_ptr<YiMianTask2> atBoil() {
        auto s = atWater();
        pourUntil(jug, kJugInZone, [&] { return s->waterPour->isComplete(); });
        releaseAt(kJugInZone);
        // Gives the empty jug time to leave and the salt time to come in before it is grabbed.
        run(1200);
        pourUntil(salt, kSaltInZone, [&] { return s->saltPour->isComplete(); });
        releaseAt(kSaltInZone);
        EXPECT_EQ(s->step, YiMianTask2::STEP_HOT_WATER);
        return s;
    }
    std::size_t pendingSlides() const { return Hints::getInstance()->pendingCount(Hints::HintKind::Slide); }
    engine::Point knob, jug, salt, tool;
};

TEST_F(YiMianStep2Test, TheKnobTakesOnePressSilentlyAndBringsTheJug) {
    auto s = hosted();
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    for (auto* o : {s->t_water.get(), s->t_salt.get(), s->t_needle.get(), s->t_loushao.get(), s->water.get(),
                    s->mian.get(), s->needle.get(), s->loushao1.get(), s->paopao.get(), s->waterAni.get(), s->saltAni.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    s->start();
    EXPECT_EQ(Hints::getInstance()->pendingCount(Hints::HintKind::Click), 1u);
    tap(knob);
    EXPECT_EQ(s->switcher->currentFrame(), 4);
    EXPECT_EQ(s->step, YiMianTask2::STEP_WATER);
    EXPECT_EQ(Hints::getInstance()->pendingCount(Hints::HintKind::Click), 0u);
    EXPECT_TRUE(s->t_water->visible());
    // Read right after the press, before the slide has advanced: the jug starts 1000 px right of
    // its place.
    EXPECT_DOUBLE_EQ(s->t_water->x(), s->posObj["t_water"].x + 1000);
    tap(knob);
    run(600);
    EXPECT_EQ(s->switcher->currentFrame(), 4);
    EXPECT_DOUBLE_EQ(s->t_water->x(), s->posObj["t_water"].x);
    EXPECT_DOUBLE_EQ(s->t_water->alpha(), 1);
    EXPECT_TRUE(soundsStarted().empty()) << "the step plays no sound of its own";
}

TEST_F(YiMianStep2Test, TheJugsTwoHintsShowOneAfterTheOtherAndAGrabRemovesBoth) {
    auto s = atWater();
    ASSERT_EQ(pendingSlides(), 2u);
    ASSERT_TRUE(h.runUntil([&] { return pendingSlides() == 1u; }, 60));
    // The same finger object serves both hints, so its y tells which one is showing: near 871 for
    // the first, near 744 for the second, with 800 and 760 as the limits between them.
    auto finger = Hints::getInstance()->finger(Hints::HintKind::Slide);
    ASSERT_TRUE(finger && finger->visible());
    EXPECT_GT(finger->y(), 800) << "first the way from (1687, 871)";
    ASSERT_TRUE(h.runUntil([&] { return pendingSlides() == 0u; }, 60));
    EXPECT_LT(finger->y(), 760) << "then the one from (1688, 744)";
    pressAt(jug);
    EXPECT_FALSE(finger->visible());
}

TEST_F(YiMianStep2Test, AGrabBeforeTheHintsShowDropsBoth) {
    auto s = atWater();
    ASSERT_EQ(pendingSlides(), 2u);
    pressAt(jug);
    EXPECT_EQ(pendingSlides(), 0u);
    releaseAt(jug);
    run(2500);
    EXPECT_FALSE(fingerShows(Hints::HintKind::Slide));
}

TEST_F(YiMianStep2Test, WaterTimeCarriesOverAReleaseAndTheWaterSpinsOnlyWhilePouring) {
    auto s = atWater();
    pressAt(jug);
    h.frames(8);  // the grab's growth ends
    dragHold(jug, kJugInZone, 4);
    ASSERT_EQ(s->waterPour->objStatus(), ZonePour::POURING);
    double r = s->water->rotation();
    h.frames(10);
    // turned() keeps the difference right when the rotation wraps: from 175 to -175 the plain
    // difference is -350, the remainder by 360 is 10.
    EXPECT_NEAR(turned(r, s->water->rotation()), 10 * YiMianTask2::WATER_SPIN, 1e-9);
    // Stopping at 4000 of the 5000 ms leaves a rest to pour after the release, which is what shows
    // the time being carried over.
    ASSERT_TRUE(h.runUntil([&] { return s->waterPour->times() >= 4000; }, 200));
    // Outside the zone, held: no time, no spin.
    moveTo({1500, 900}, 1, 1);
    const int kept = s->waterPour->times();
    r = s->water->rotation();
    h.frames(10);
    EXPECT_EQ(s->waterPour->times(), kept);
    EXPECT_DOUBLE_EQ(s->water->rotation(), r);
    releaseAt({1500, 900});
    run(1000);
    EXPECT_EQ(s->waterPour->times(), kept);
    EXPECT_NEAR(s->t_water->scaleX(), 1.1, 1e-9) << "a tool home after a grab keeps its scale";
    EXPECT_NEAR(s->t_water->x(), s->posObj["t_water"].x, 1e-9);
    // The water's scale follows the poured share: 4000 ms of 5000 give 0.8.
    EXPECT_NEAR(s->water->scaleX(), kept / 5000.0, 1e-9);

    dragHold(jug, kJugInZone, 4);
    // Read after the drag, because the jug may already pour on its way through the zone.
    const int before = s->waterPour->times();
    const double start = h.nowMs();
    ASSERT_TRUE(h.runUntil([&] { return s->waterPour->isComplete(); }, 100));
    // Only the rest may be needed: with 4000 ms kept, about 1000 more, give or take one frame.
    EXPECT_NEAR(h.nowMs() - start, 5000 - before, 42.0);
    EXPECT_EQ(s->step, YiMianTask2::STEP_SALT);
    // Held at x 1000 (the finger less the grab offset), it leaves from there.
    const double leftFrom = kJugInZone.x - (jug.x - s->posObj["t_water"].x);
    releaseAt(kJugInZone);
    run(600);
    EXPECT_DOUBLE_EQ(s->t_water->alpha(), 0);
    // With the finger at 1100 and a grab 100 px right of the jug's place, the jug leaves from 1000
    // and ends at 2000.
    EXPECT_NEAR(s->t_water->x(), leftFrom + 1000, 1e-9);
    // The leaving jug takes no more presses: a drag over it pours nothing.
    dragHold({leftFrom + 600, 340}, kJugInZone, 4);
    releaseAt(kJugInZone);
    run(600);
    EXPECT_TRUE(s->saltPour->isEnabled());
    EXPECT_EQ(s->saltPour->times(), 0) << "the salt has its own 5000 ms";
    EXPECT_EQ(s->waterPour->objStatus(), ZonePour::HELD);
}

TEST_F(YiMianStep2Test, TheBoilStartsBelowItsMarkerAndThePastaComesAfter5000MsOfItsTicks) {
    auto s = atBoil();
    ASSERT_TRUE(s->paoPaoManager);
    // Equal to the marker's index less one: the boil is drawn directly beneath the marker, which
    // itself stays hidden.
    EXPECT_EQ(s->view->getChildIndex(s->paoPaoManager.get()) + 1, s->view->getChildIndex(s->paopao.get()));
    EXPECT_DOUBLE_EQ(s->paoPaoManager->x(), 975);
    EXPECT_DOUBLE_EQ(s->paoPaoManager->y(), 474);
    EXPECT_FALSE(s->paopao->visible());
    ASSERT_TRUE(h.runUntil([&] { return s->step == YiMianTask2::STEP_NOODLE; }, 200));
    EXPECT_GE(s->paoPaoManager->times(), 5000);
    // The phase changes on the first tick that reaches 5000, so the count may overshoot by one
    // tick at most.
    EXPECT_LT(s->paoPaoManager->times(), 5000 + 42);
    EXPECT_TRUE(s->t_needle->visible());
    EXPECT_FALSE(s->paoPaoManager->isStop());
}

TEST_F(YiMianStep2Test, ThePastaAndTheStrainerDropAnywhereAndThePotSlidesAwayBeforeTheEnd) {
    auto s = atBoil();
    ASSERT_TRUE(h.runUntil([&] { return s->step == YiMianTask2::STEP_NOODLE; }, 200));
    run(600);
    dragHold(tool, {400, 300}, 4);
    releaseAt({400, 300});
    EXPECT_EQ(s->step, YiMianTask2::STEP_LOU_SHAO);
    EXPECT_FALSE(s->t_needle->visible());
    EXPECT_TRUE(s->mian->visible());
    EXPECT_FALSE(s->mianWater->visible());
    // The pasta in the pot starts from about where the tool was let go, then travels to its own
    // place in the next 350 ms.
    EXPECT_LT(dist({s->mian->x(), s->mian->y()}, {400, 300}), 80);
    run(350);
    EXPECT_NEAR(s->mian->x(), s->posObj["mian"].x, 1e-9);
    EXPECT_NEAR(s->mian->y(), s->posObj["mian"].y, 1e-9);
    ASSERT_TRUE(h.runUntil([&] { return s->strainer->state() == game::ReleaseDrop::State::Enabled; }, 200));
    EXPECT_NEAR(s->mian->alpha(), 0, 1e-9);
    EXPECT_NEAR(s->needle->alpha(), 1, 1e-9);

    tap(tool);  // released where it was taken
    EXPECT_TRUE(s->loushao1->visible());
    EXPECT_DOUBLE_EQ(s->loushaoWater->alpha(), 0);
    // The strained pasta reaching scale 1.1 marks the moment from which the wait to the end is
    // measured; the small tolerance covers rounding in the growth.
    ASSERT_TRUE(h.runUntil([&] { return s->needle->scaleX() >= 1.1 - 1e-9; }, 100));
    const double cleared = h.nowMs();
    const double potX = s->guo->x();
    EXPECT_NEAR(s->needleWater->alpha(), 0, 1e-9);
    ASSERT_TRUE(h.runUntil([&] { return countStarted("FX_COMPLETE") > 0; }, 200));
    // Both moments are noticed only after a frame has run, so each may be late by one frame.
    EXPECT_NEAR(h.nowMs() - cleared, 2500, 2 * 42.0);
    EXPECT_NEAR(s->guo->x(), potX - 1920, 1e-9);
    EXPECT_NEAR(s->paoPaoManager->alpha(), 0, 1e-9);
    // The bubbles boiled on to the end.
    EXPECT_EQ(s->paoPaoManager->items().size(), s->paoPaoManager->maxParticles());
}

TEST_F(YiMianStep2Test, DestroyedWhilePouringItCountsAndCallsNothingMore) {
    auto s = atWater();
    dragHold(jug, kJugInZone, 4);
    h.frames(5);
    // This pointer keeps the particles alive past destroy(), so that their missing parent can
    // still be checked.
    auto particles = s->waterPour->particles();
    ASSERT_TRUE(particles);
    const int poured = s->waterPour->times();
    s->destroy();
    h.frames(200);
    EXPECT_EQ(s->waterPour->times(), poured);
    EXPECT_FALSE(particles->parent());
    releaseAt(kJugInZone);
    run(1000);
    EXPECT_FALSE(s->t_salt->visible());
    EXPECT_EQ(s->step, YiMianTask2::STEP_WATER);
}

}  // namespace
}  // namespace yimian_test
