/*
 * Plays the first pizza step with simulated drags: flour, oil and sugar are poured over the bowl
 * in turn, then a whisk mixes them. The step number moves on once a finished pour has been let go
 * and its tool has left, so a test must carry out the earlier pours before it can reach a later
 * one. Progress is read from each pour's time count and from the scale or alpha of the layers in
 * the bowl. Waits are either fixed spans or runs with an upper limit that end when a condition
 * holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PizzaMoves.hpp"
#include "game/ui/pizza/PizzaTask1.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace pizza_test {
namespace {

using game::PizzaTask1;

class DoughStepTest : public test_support::KitchenFixture {
protected:
    DoughStepTest() : KitchenFixture({game::Constant::FOOD_PIZZA}) {}

    // A child pours from the waiting tool over the bowl until the pour is
    // done, lets go and waits for the next tool.
    void pourOver(const game::PizzaTask1& s, game::ZonePour& pour) { pourFrom(pour, toolHome(s), overBowl(s)); }
    // Circles the whisk around the bowl's centre until `done`.
    template <class Done>
    void whiskInCircles(const game::PizzaTask1& s, Done done, double radius = 160, int maxTurns = 10) {
        whiskRound(bowl(s), done, radius, maxTurns);
    }
    // Returns the step with the flour bag ready to be taken: 1600 ms covers the bag's one-second
    // wait and its slide to the table.
    std::shared_ptr<PizzaTask1> started() {
        auto s = hostStep<PizzaTask1>("PizzaStep1");
        s->start();
        run(1600);
        return s;
    }
};

TEST_F(DoughStepTest, BuiltOnlyTheFlourBagShowsFarRightAndSlidesInOnStart) {
    auto s = hostStep<PizzaTask1>("PizzaStep1");
    EXPECT_TRUE(s->mianFen->visible());
    // posObj holds the resting place, so the bag is expected a fixed offset away from it until the
    // slide begins.
    EXPECT_DOUBLE_EQ(s->mianFen->x(), s->posObj["t_mianFen"].x + PizzaTask1::FLOUR_START_DX);
    for (const engine::DisplayObject* o : std::initializer_list<const engine::DisplayObject*>{s->ganLanYou.get(), s->sugar.get(), s->sugarAni.get(), s->mianFenAni.get(),
                    s->ganLanYouAni.get(), s->daDanQi.get(), s->flourLayer.get(), s->oilLayer.get(),
                    s->completeView.get(), s->jiaoBanView.get(), s->sugarLayer.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    EXPECT_TRUE(logs().empty());
    s->start();
    EXPECT_EQ(logs(), std::vector<std::string>{"披萨step1开始"});
    run(900);
    EXPECT_FALSE(s->flourPour->isEnabled()) << "the bag waits a second before it slides in";
    run(700);
    EXPECT_TRUE(s->flourPour->isEnabled());
    EXPECT_DOUBLE_EQ(s->mianFen->x(), s->posObj["t_mianFen"].x);
    EXPECT_DOUBLE_EQ(s->mianFen->rotation(), PizzaTask1::FLOUR_REST);
}

// The three pours in their order: what grows, how the tool rests and that
// the next tool comes when the pour has left.
struct PourCase {
    int subStep;
    double restRotation;  // < 0: no tilt
    bool scaleGrows;      // else the alpha grows (or nothing, for sugar)
};

TEST_F(DoughStepTest, EachPourGrowsItsLayerStraightensInTheZoneAndHandsOverToTheNextTool) {
    auto s = started();
    // The order matters, because one step object goes through all rows and each pass expects the
    // step number that the previous hand-over left behind. The -1 for sugar skips both rotation
    // checks.
    const PourCase cases[] = {
        {PizzaTask1::STEP_MIAN_FEN, PizzaTask1::FLOUR_REST, true},
        {PizzaTask1::STEP_GAN_LAN_YOU, PizzaTask1::OIL_REST, false},
        {PizzaTask1::STEP_SUGAR, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subStep);
        ASSERT_EQ(s->step, c.subStep);
        auto pour = s->currentPour();
        ASSERT_TRUE(pour && pour->isEnabled());
        auto tool = std::static_pointer_cast<engine::DisplayObject>(
            c.subStep == PizzaTask1::STEP_MIAN_FEN ? s->mianFen
            : c.subStep == PizzaTask1::STEP_GAN_LAN_YOU ? s->ganLanYou : s->sugar);
        if (c.restRotation >= 0) { EXPECT_DOUBLE_EQ(tool->rotation(), c.restRotation); }
        dragHold(toolHome(*s), overBowl(*s));
        // Long enough for the tool to straighten, yet short enough that the pour is still running
        // when its status is read.
        run(400);
        EXPECT_EQ(pour->objStatus(), game::ZonePour::POURING);
        if (c.restRotation >= 0) { EXPECT_NEAR(tool->rotation(), 0, 1e-9) << "straight inside the zone"; }
        ASSERT_TRUE(h.runUntil([&] { return pour->isComplete(); }, 250));
        if (c.subStep == PizzaTask1::STEP_MIAN_FEN) { EXPECT_NEAR(s->flourLayer->scaleX(), 1, 0.03); }
        if (c.subStep == PizzaTask1::STEP_GAN_LAN_YOU) { EXPECT_NEAR(s->oilLayer->alpha(), 1, 0.03); }
        releaseAt(overBowl(*s));
        run(600);
        EXPECT_FALSE(tool->parent()) << "the tool leaves and is removed";
        // Time for the next tool to arrive; the next pass needs its pour to be enabled at once.
        run(600);
    }
    EXPECT_EQ(s->step, PizzaTask1::STEP_JIAO_BAN);
    EXPECT_FALSE(s->sugarAni->visible());
    EXPECT_FALSE(s->sugarLayer->visible()) << "sugar has no layer of its own";
}

TEST_F(DoughStepTest, APourGoesOnFromWhereItStoppedAfterALetGoOutsideTheZone) {
    auto s = started();
    dragHold(toolHome(*s), overBowl(*s));
    // A full flour pour takes 3000 ms, so stopping at 2000 should leave the layer at 2000 / 3000
    // of its size. The tolerance of 0.03 equals 90 ms, which absorbs the overshoot of the last
    // frame.
    h.runUntil([&] { return s->flourPour->times() >= 2000; }, 200);
    const double scale = s->flourLayer->scaleX();
    EXPECT_NEAR(scale, 2.0 / 3, 0.03);
    // Out of the zone: the bag tilts back, the time stops.
    moveTo({1700, 900}, 1, 1);
    run(400);
    EXPECT_EQ(s->flourPour->objStatus(), game::ZonePour::HELD);
    EXPECT_NEAR(s->mianFen->rotation(), PizzaTask1::FLOUR_REST, 1e-9);
    // Taken after the bag has tilted back, so that the next 300 ms can show the count standing
    // still while the bag is held.
    const int held = s->flourPour->times();
    run(300);
    EXPECT_EQ(s->flourPour->times(), held);
    releaseAt({1700, 900});
    run(500);
    EXPECT_NEAR(s->mianFen->x(), s->posObj["t_mianFen"].x, 1e-9) << "the bag went home";
    // Taken again: it rests tilted until it is over the bowl, then goes on.
    dragHold(toolHome(*s), {1600, 900}, 2);
    EXPECT_NEAR(s->mianFen->rotation(), PizzaTask1::FLOUR_REST, 1e-9);
    // Taking the bag again must not restart the layer from nothing.
    EXPECT_DOUBLE_EQ(s->flourLayer->scaleX(), scale);
    moveTo(overBowl(*s), 1, 1);
    // About 1000 ms were left: far fewer frames than a fresh 3000 ms pour.
    EXPECT_TRUE(h.runUntil([&] { return s->flourPour->isComplete(); }, 90));
}

TEST_F(DoughStepTest, APressOnTheSugarWhileItsProxyFliesBackIsRefused) {
    auto s = started();
    pourOver(*s, *s->flourPour);
    pourOver(*s, *s->oilPour);
    ASSERT_EQ(s->step, PizzaTask1::STEP_SUGAR);
    dragHold(toolHome(*s), overBowl(*s));
    run(300);
    // Read while the sugar is still held over the bowl, so the later comparison also shows that
    // letting go adds no time.
    const int poured = s->sugarPour->times();
    releaseAt(overBowl(*s));
    // Two frames are enough for the proxy to appear and too few for it to get home, so the second
    // press falls within the flight.
    h.frames(2);
    ASSERT_TRUE(s->sugarAni->visible());
    dragHold(toolHome(*s), overBowl(*s), 3, 2);
    run(200);
    EXPECT_EQ(s->sugarPour->times(), poured) << "the second press did not pour";
    releaseAt(overBowl(*s), 2);
    run(400);
    EXPECT_FALSE(s->sugarAni->visible());
    // The pour was only begun, so the tool must remain available for another try.
    EXPECT_TRUE(s->sugar->visible()) << "the sugar tool stays on the table";
}

TEST_F(DoughStepTest, WhiskingMixesTheDoughAndEndsTheStep) {
    auto s = started();
    // The pours are listed in the order the step offers them; a pour whose tool is not out yet
    // could not be made.
    for (auto* p : {s->flourPour.get(), s->oilPour.get(), s->sugarPour.get()}) pourOver(*s, *p);
    ASSERT_EQ(s->step, PizzaTask1::STEP_JIAO_BAN);
    EXPECT_FALSE(s->musicSymbol->visible()) << "the game waits for the whisk";
    run(1100);
    EXPECT_TRUE(s->musicSymbol->visible());
    EXPECT_TRUE(s->completeView->visible());
    // Kept for comparison after the whisking: the flour layer fades to 0 and the finished dough to
    // 1, but the oil layer must keep its alpha.
    const double oil = s->oilLayer->alpha();
    bool completed = false;
    // Registered before the whisking begins, so the event cannot slip past unheard.
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    whiskInCircles(*s, [&] { return s->whisk->isComplete(); });
    // The whisking helper is also given a limit of 10 turns, so its return alone does not prove
    // that the mixing is done.
    ASSERT_TRUE(s->whisk->isComplete());
    EXPECT_NEAR(s->completeView->alpha(), 1, 1e-9);
    EXPECT_NEAR(s->flourLayer->alpha(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(s->oilLayer->alpha(), oil);
    EXPECT_FALSE(s->daDanQi->visible());
    EXPECT_EQ(logs().back(), "披萨step1结束");
    // The closing log line is expected as soon as the whisk is done, while COMPLETE may come later
    // and is therefore waited for.
    EXPECT_TRUE(h.runUntil([&] { return completed; }, 400));
}

}  // namespace
}  // namespace pizza_test
