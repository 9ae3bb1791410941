/*
 * Plays the custard step alone: three eggs cracked in turn, then milk, cream, vanilla and sugar
 * poured, then the whisking that ends it. The helpers started(), atMilk() and atWhisk() each go on
 * from the one before, and crack() and pourAll() wait for the state to change instead of for a set
 * time. One parameterised test runs the same three holds for each ingredient, taking what differs
 * from its PourCase row. The other tests cover the eggs, the sugar's flight back, the whisking and
 * a step destroyed in mid-pour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <array>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "BuDingMoves.hpp"
#include "game/ui/buding/BuDingStep3.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace buding_test {
namespace {

using game::BuDingStep3;

// Where the held bottle and bag pour, in their zones.
constexpr engine::Point kBottleInZone{1180, 400};
constexpr engine::Point kSugarInZone{1100, 500};

// The four pours, one row each.
struct PourCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    // A function, since the rows are made before any step exists. It returns the step's own
    // object, which the test compares by address.
    std::function<game::ZonePour&(BuDingStep3&)> pour;
    // How much of the ingredient shows in the bowl, from 0 to 1: a scale for milk and sugar, an
    // alpha for cream and vanilla.
    std::function<double(BuDingStep3&)> growth;
    std::function<engine::Point(const BuDingStep3&)> grab;
    engine::Point inZone;
    // Leaves the zone along one axis: sideways at x 1740 for milk and cream, downwards for vanilla
    // and sugar.
    engine::Point outside;
    // The held clip's rotation in degrees while it pours; 0 for the sugar, which does not turn.
    double tilt;
};

// The parameter interface sits on the shared fixture so that plain and parameterised tests use the
// same helpers. GetParam() is valid only in the TEST_P ones, which run under the alias
// CustardPourTest.
class CustardStepTest : public test_support::KitchenFixture, public ::testing::WithParamInterface<PourCase> {
protected:
    CustardStepTest() : KitchenFixture({game::Constant::FOOD_BU_DING}) {}

    // A press at `from`, a straight drag to `to` and the release there.
    void dragTo(engine::Point from, engine::Point to, int steps = 6, int id = 1) {
        dragHold(from, to, steps, id);
        releaseAt(to, id);
    }
    // The step built, and its eggs and bowl read from its clips.
    std::shared_ptr<BuDingStep3> built() {
        auto s = hostStep<BuDingStep3>("BuDingStep3");
        // eggAt() reads where an egg stands now, so the places are taken before any drag; egg n
        // goes to index n - 1.
        for (int n = 1; n <= 3; ++n) eggs_[n - 1] = eggAt(*s, n);
        bowl_ = homeOf(*s, "productView");
        return s;
    }
    std::shared_ptr<BuDingStep3> started() {
        auto s = built();
        s->start();
        run(600);
        return s;
    }
    // Drags the due egg from `from` to `to` and waits for its crack to end.
    void crack(BuDingStep3& s, engine::Point from, engine::Point to) {
        // The step number moves on only when the crack has ended, so a change in it is the signal
        // to wait for.
        const int due = s.step;
        dragTo(from, to);
        ASSERT_TRUE(h.runUntil([&] { return s.step != due; }, 100));
    }
    std::shared_ptr<BuDingStep3> atMilk() {
        auto s = started();
        for (const auto& p : eggs_) crack(*s, p, {1000, 500});
        run(600);
        EXPECT_TRUE(s->milkPour->isEnabled());
        return s;
    }
    // Pours the running ingredient to its end, from its grab point.
    void pourAll(BuDingStep3& s, engine::Point grab, engine::Point inZone) {
        auto* pour = s.currentPour();
        // Null means that no pour is running; leaving here keeps the lines below from using it.
        ASSERT_TRUE(pour);
        dragHold(grab, inZone);
        ASSERT_TRUE(h.runUntil([&] { return pour->isComplete(); }, 200));
        releaseAt(inZone);
        // Gives the next tool time to come in, so that the following grab does not fall too early.
        run(600);
    }
    std::shared_ptr<BuDingStep3> atWhisk() {
        auto s = atMilk();
        // Milk, cream and vanilla wait at one place, so one grab point serves three pours; the
        // sugar comes last and has its own.
        for (int i = 0; i < 3; ++i) pourAll(*s, bottleGrab(*s), kBottleInZone);
        pourAll(*s, sugarGrab(*s), kSugarInZone);
        EXPECT_EQ(s->step, BuDingStep3::STEP_JIAOBAN);
        return s;
    }

    std::array<engine::Point, 3> eggs_;
    engine::Point bowl_;
};

TEST_F(CustardStepTest, TheDueEggMovesWhereverTheHolderIsPressedAndAnyReleaseCracksIt) {
    auto s = built();
    const std::vector<const engine::DisplayObject*> hidden = {s->t_eggs.get(), s->t_milk.get(),   s->t_sugar.get(),
                                                              s->daDanQi.get(), s->musicSymbol.get(), s->eggAni.get(),
                                                              s->sugarAni.get()};
    for (const auto* o : hidden)
        EXPECT_FALSE(o->visible()) << o->name();
    s->start();
    run(200);
    // The holder is still coming in 200 ms after the start; the 400 ms below complete the 600 that
    // started() waits.
    dragTo(eggs_[0], {1000, 500});
    run(400);
    EXPECT_EQ(s->eggs[0]->state(), game::EggCrack::State::Enabled) << "no press before the holder is there";

    auto egg1 = s->t_eggs->getChildByName("egg1");
    auto egg3 = s->t_eggs->getChildByName("egg3");
    const double x3 = egg3->x();
    dragHold(eggs_[2], {eggs_[2].x - 100, eggs_[2].y - 50});
    EXPECT_NEAR(egg1->x(), -420 - 100, 1e-6) << "egg 1 is due: it moves, not egg 3";
    EXPECT_DOUBLE_EQ(egg3->x(), x3);
    releaseAt({eggs_[2].x - 100, eggs_[2].y - 50});
    // After the release the egg goes to one fixed place in the holder, (-1023, -621), and grows to
    // 1.24; it is then hidden and eggAni shows the crack.
    run(520);
    EXPECT_FALSE(egg1->visible());
    EXPECT_NEAR(egg1->x(), -1023, 1e-6);
    EXPECT_NEAR(egg1->y(), -621, 1e-6);
    EXPECT_NEAR(egg1->scaleX(), 1.24, 1e-9);
    EXPECT_TRUE(s->eggAni->visible());
    EXPECT_EQ(countStarted("FX_EGG"), 1);

    // During the crack the next egg cannot be dragged.
    const double x2 = s->t_eggs->getChildByName("egg2")->x();
    dragTo(eggs_[1], {1000, 300});
    EXPECT_DOUBLE_EQ(s->t_eggs->getChildByName("egg2")->x(), x2);
    ASSERT_TRUE(h.runUntil([&] { return s->step == BuDingStep3::STEP_EGG2; }, 40));
    EXPECT_FALSE(s->eggAni->visible());
    EXPECT_DOUBLE_EQ(s->bowlEggs[0]->alpha(), 1);
    EXPECT_DOUBLE_EQ(s->bowlEggs[1]->alpha(), 0);

    // A release at (200, 200) and one where the finger has not moved at all both crack the egg.
    crack(*s, eggs_[1], {200, 200});
    crack(*s, eggs_[2], {eggs_[2].x, eggs_[2].y});
    EXPECT_EQ(s->step, BuDingStep3::STEP_MILK);
    EXPECT_FALSE(s->t_eggs->parent()) << "the holder leaves after the third egg";
    EXPECT_TRUE(s->t_milk->visible());
    EXPECT_EQ(countStarted("FX_EGG"), 3);
}

using CustardPourTest = CustardStepTest;

TEST_P(CustardPourTest, ThreeHoldsOfASecondPourTheIngredientAndTheToolVanishesUnderTheFinger) {
    const auto& row = GetParam();
    auto s = atMilk();
    // Run the earlier pours of the list to reach this one.
    for (int guard = 0; guard < 4 && &row.pour(*s) != s->currentPour(); ++guard) {
        const bool sugar = s->step == BuDingStep3::STEP_SUGAR;
        pourAll(*s, sugar ? sugarGrab(*s) : bottleGrab(*s), sugar ? kSugarInZone : kBottleInZone);
    }
    auto& pour = row.pour(*s);
    // The loop runs no pour for milk and three for sugar; this stops the test if the guard of 4
    // ended it before the row's turn.
    ASSERT_EQ(&pour, s->currentPour());
    ASSERT_TRUE(pour.particles()) << "made when the tool is enabled";
    const auto& held = pour.held();

    // One second held still in the zone, then out: the pour waits.
    dragHold(row.grab(*s), row.inZone);
    EXPECT_EQ(pour.objStatus(), game::ZonePour::POURING);
    run(350);
    EXPECT_NEAR(held->rotation(), row.tilt, 1e-9);
    ASSERT_TRUE(h.runUntil([&] { return pour.times() >= 1000; }, 100));
    moveTo(row.outside, 1, 1);
    const int t1 = pour.times();
    // Growth is the poured time over 3000 ms, at most 1; 1200 ms would give 0.4.
    EXPECT_NEAR(row.growth(*s), std::min(1.0, t1 / 3000.0), 1e-9);
    run(400);
    EXPECT_EQ(pour.times(), t1) << "outside the zone nothing pours";
    EXPECT_NEAR(held->rotation(), 0, 1e-9);
    // Back in for another second, then released inside the zone: it stops at once.
    moveTo(row.inZone, 1, 1);
    ASSERT_TRUE(h.runUntil([&] { return pour.times() >= 2000; }, 100));
    releaseAt(row.inZone);
    EXPECT_EQ(pour.objStatus(), game::ZonePour::HELD);
    const int t2 = pour.times();
    run(550);
    EXPECT_EQ(pour.times(), t2);
    // Home is looked up by the tool's name even when another clip is held; such a clip comes to
    // rest 100 px above the tool's home.
    const auto& home = s->posObj[pour.member().hold.tool->name()];
    EXPECT_NEAR(held->x(), home.x, 1e-9) << "home in 0.5 s";
    EXPECT_NEAR(held->y(), home.y + (held == pour.member().hold.tool ? 0 : -100), 1e-9);
    // The third second ends it while the finger is still down.
    dragHold(row.grab(*s), row.inZone);
    // The 2000 ms of the first two holds are kept, so about 1000 remain.
    ASSERT_TRUE(h.runUntil([&] { return pour.isComplete(); }, 100));
    EXPECT_FALSE(pour.member().hold.tool->visible());
    EXPECT_FALSE(pour.member().hold.tool->parent()) << "the tool is taken away";
    EXPECT_NEAR(row.growth(*s), 1, 0.02);
    // The finger is still down with nothing in it; moving and lifting it must not bring the pour
    // back.
    moveTo(row.outside, 1, 1);
    releaseAt(row.outside);
    EXPECT_TRUE(pour.particles() == nullptr);
    // The sounds started equal the eggs' sounds in number, so neither this pour nor the earlier
    // ones played any.
    EXPECT_TRUE(soundsStarted().size() == static_cast<std::size_t>(countStarted("FX_EGG"))) << "the pours are silent";
}

// Each row runs as a test of its own on a new step, so the later rows repeat the earlier pours
// first.
INSTANTIATE_TEST_SUITE_P(
    Ingredients, CustardPourTest,
    ::testing::Values(
        PourCase{"milk", [](BuDingStep3& s) -> game::ZonePour& { return *s.milkPour; },
                 [](BuDingStep3& s) { return s.milk->scaleX(); }, bottleGrab, kBottleInZone, {1740, 400}, -68},
        PourCase{"cream", [](BuDingStep3& s) -> game::ZonePour& { return *s.creamPour; },
                 [](BuDingStep3& s) { return s.cream->alpha(); }, bottleGrab, kBottleInZone, {1740, 400}, -68},
        PourCase{"vanilla", [](BuDingStep3& s) -> game::ZonePour& { return *s.vanillaPour; },
                 [](BuDingStep3& s) { return s.vanilla->alpha(); }, bottleGrab, kBottleInZone, {1180, 980}, -68},
        PourCase{"sugar", [](BuDingStep3& s) -> game::ZonePour& { return *s.sugarPour; },
                 [](BuDingStep3& s) { return s.sugar->scaleX(); }, sugarGrab, kSugarInZone, {1100, 900}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(CustardStepTest, ThePouringSugarIsRefusedWhileItFliesBack) {
    auto s = atMilk();
    for (int i = 0; i < 3; ++i) pourAll(*s, bottleGrab(*s), kBottleInZone);
    ASSERT_EQ(s->step, BuDingStep3::STEP_SUGAR);
    // Released right after the drag, so the pour is unfinished and the bag flies back; the grab
    // 200 ms later falls within that flight.
    dragTo(sugarGrab(*s), kSugarInZone);
    run(200);
    dragHold(sugarGrab(*s), {1000, 400});
    EXPECT_FALSE(s->sugarPour->dragCtrller()->isDragging());
    releaseAt({1000, 400});
    run(400);
    EXPECT_FALSE(s->sugarAni->visible());
}

TEST_F(CustardStepTest, WhiskingFollowsTheNoteGameAndEndsWithTheBowlTurnedBack) {
    auto s = atWhisk();
    auto done = completions(*s);
    EXPECT_TRUE(s->musicSymbol->visible());
    EXPECT_DOUBLE_EQ(s->completeView->alpha(), 0);

    // Pressed beside the bowl; the first move over it counts.
    pressAt({200, 200});
    h.frames(1);
    moveTo({bowl_.x, bowl_.y + 160});
    EXPECT_GT(s->completeView->alpha(), 0) << "the first target lies below the centre";
    // 90 degrees is straight below the centre, since y grows downwards, and so matches where the
    // finger already is.
    double a = 90;
    // The condition also does the work: each check moves the finger up to 3 x 5 = 15 degrees, and
    // time passes between checks so that the note game can go on.
    ASSERT_TRUE(h.runUntil(
        [&] {
            for (int i = 0; i < 3 && !s->whisk->isComplete(); ++i) {
                a += 5;
                const double r = a * std::numbers::pi / 180;
                moveTo({bowl_.x + 160 * std::cos(r), bowl_.y + 160 * std::sin(r)});
                // Compared only while the whisking runs, since the move that completes it may
                // leave the two values apart.
                if (!s->whisk->isComplete()) {
                    EXPECT_NEAR(s->completeView->alpha(), s->musicSymbol->getProgress(), 1e-9);
                }
            }
            return s->whisk->isComplete();
        },
        800));
    EXPECT_EQ(starsOn(*s->view), (std::vector<engine::Point>{bowl_}));
    EXPECT_EQ(logs().back(), "布丁Step3结束");
    run(600);
    EXPECT_NEAR(s->productView->rotation(), 0, 1e-9);
    EXPECT_NEAR(s->daDanQi->alpha(), 0, 1e-9);
    // A quarter turn round the bowl, which would turn it if the whisk still listened.
    moveTo({bowl_.x + 100, bowl_.y});
    moveTo({bowl_.x, bowl_.y + 100});
    EXPECT_NEAR(s->productView->rotation(), 0, 1e-9) << "after the end whisk moves do nothing";
    releaseAt(bowl_);
    run(1300);
    EXPECT_EQ(*done, 1);
}

TEST_F(CustardStepTest, DestroyedMidPourNothingOfItRunsAgain) {
    auto s = atMilk();
    auto done = completions(*s);
    dragHold(bottleGrab(*s), kBottleInZone);
    // About a third of the pour; the 3000 ms after destroy() would be enough for a living step to
    // finish it and bring the cream.
    run(1000);
    s->destroy();
    const double milk = s->milk->scaleX();
    run(3000);
    releaseAt(kBottleInZone);
    run(600);
    EXPECT_DOUBLE_EQ(s->milk->scaleX(), milk);
    EXPECT_FALSE(s->t_cream->visible()) << "the cream never comes";
    EXPECT_EQ(*done, 0);
}

}  // namespace
}  // namespace buding_test
