#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/controller/sound/SoundCtrller.hpp"
#include "tests/support/CourseMoves.hpp"
#include "game/ui/cake/CakeTask1.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace cake_test {
namespace {

using course_moves::bowl;
using course_moves::overBowl;
using course_moves::toolHome;
using test_support::dist;

// The batter step driven to its egg: both pours done as a child does them.
class BatterStepTest : public test_support::KitchenFixture {
protected:
    BatterStepTest() : KitchenFixture({game::Constant::FOOD_CAKE}) {}

    std::shared_ptr<game::CakeTask1> stepAtEgg() {
        auto s = hostStep<game::CakeTask1>("CakeStep1");
        s->start();
        run(1600);
        for (auto* pour : {s->flourPour.get(), s->sugarPour.get()}) {
            EXPECT_TRUE(pour->isEnabled());
            dragHold(toolHome(*s), overBowl(*s));
            EXPECT_TRUE(h.runUntil([&] { return pour->isComplete(); }, 200));
            releaseAt(overBowl(*s));
            run(900);
        }
        EXPECT_EQ(s->step, game::CakeTask1::STEP_EGG);
        EXPECT_EQ(s->eggCrack->state(), game::EggCrack::State::Enabled);
        return s;
    }
    // Cracks the egg with a tap and plays the crack to its end.
    void crack(game::CakeTask1& s) {
        h.tap(toolHome(s), 1);
        ASSERT_TRUE(h.runUntil([&] { return s.eggCrack->state() == game::EggCrack::State::Done; }, 100));
    }
};

TEST_F(BatterStepTest, TheEggIsAcceptedOnAPressAndReleaseWithoutAMoveAndFliesToTheCrackClip) {
    auto s = stepAtEgg();
    const engine::Point crackAt{s->eggAni->x(), s->eggAni->y()};
    h.tap(toolHome(*s), 1);
    EXPECT_EQ(s->eggCrack->state(), game::EggCrack::State::Flying);
    // Presses on the flying egg do not take it back: it cracks once.
    h.frames(2);
    h.tap({s->egg->x(), s->egg->y()}, 2);
    run(350);
    EXPECT_EQ(s->eggCrack->state(), game::EggCrack::State::Cracking);
    EXPECT_FALSE(s->egg->parent()) << "the egg leaves the view at the crack clip";
    EXPECT_TRUE(s->eggAni->visible());
    EXPECT_TRUE(s->eggAni->isPlaying());
    EXPECT_NEAR(dist(stagePos(*s->eggAni), crackAt), 0, 1e-9);
    ASSERT_TRUE(h.runUntil([&] { return s->eggCrack->state() == game::EggCrack::State::Done; }, 100));
    EXPECT_EQ(countStarted("FX_EGG"), 1);
}

TEST_F(BatterStepTest, TheCrackClipsLastFrameShowsTheYolkAndBringsTheWhisk) {
    auto s = stepAtEgg();
    h.tap(toolHome(*s), 1);
    run(350);
    ASSERT_EQ(s->eggCrack->state(), game::EggCrack::State::Cracking);
    const int last = s->eggAni->totalFrames();
    ASSERT_GT(last, 1);
    // One frame before the end nothing has changed yet.
    ASSERT_TRUE(h.runUntil([&] { return s->eggAni->currentFrame() == last - 1; }, 100));
    EXPECT_FALSE(s->yolkLayer->visible());
    EXPECT_FALSE(s->daDanQi->visible());
    h.frames(1);
    EXPECT_EQ(s->eggCrack->state(), game::EggCrack::State::Done);
    EXPECT_FALSE(s->eggAni->isPlaying());
    EXPECT_FALSE(s->eggAni->parent());
    EXPECT_TRUE(s->yolkLayer->visible());
    EXPECT_EQ(s->step, game::CakeTask1::STEP_JIAO_BAN);
    EXPECT_TRUE(s->daDanQi->visible());
    EXPECT_TRUE(s->musicSymbol->visible()) << "the game shows while the whisk comes in";
    EXPECT_TRUE(s->musicSymbol->isStarted());
    EXPECT_FALSE(s->whisk->isListening()) << "presses wait for the whisk";
    run(1100);
    EXPECT_TRUE(s->whisk->isListening());
    EXPECT_NEAR(s->daDanQi->x(), s->posObj["daDanQi"].x, 1e-9);
}

TEST_F(BatterStepTest, TheEggsSoundWaitsBehindAnOrdinaryClip) {
    auto s = stepAtEgg();
    const double voiceMs = soundLengthMs("sd_great1");
    ASSERT_GT(voiceMs, 500);
    game::SoundCtrller::getInstance()->showFx("sd_great1", 1, {}, false);
    h.tap(toolHome(*s), 1);
    run(350);
    ASSERT_EQ(s->eggCrack->state(), game::EggCrack::State::Cracking);
    EXPECT_EQ(countStarted("FX_EGG"), 0) << "queued behind the voice";
    run(voiceMs - 350 - 100);
    EXPECT_EQ(countStarted("FX_EGG"), 0) << "still queued while the voice lasts";
    run(200);
    EXPECT_EQ(countStarted("FX_EGG"), 1) << "played as the voice ends";
}

// The angle change is taken in (-pi, pi], however the two points lie.
TEST(WhiskRingAngle, WrapsIntoOneHalfTurnEitherWay) {
    constexpr double pi = std::numbers::pi;
    struct Case {
        double d, expected;
    };
    for (const Case c : {Case{0.1, 0.1}, Case{-0.1, -0.1}, Case{pi, pi}, Case{-pi, pi}, Case{2 * pi - 0.1, -0.1},
                         Case{-(2 * pi - 0.1), 0.1}, Case{pi + 0.2, -(pi - 0.2)}}) {
        EXPECT_NEAR(game::WhiskRing::wrapAngle(c.d), c.expected, 1e-12) << c.d;
    }
    EXPECT_EQ(game::WhiskRing::wrapAngle(NAN), 0);
}

TEST_F(BatterStepTest, AMoveAcrossTheBowlsLeftSideTurnsByTheSmallAngleAndEnteringOnlyReArms) {
    auto s = stepAtEgg();
    crack(*s);
    run(1100);
    ASSERT_TRUE(s->whisk->isListening());
    auto& content = *s->productView;
    const engine::Point centre = bowl(*s);

    // A press far from the bowl, then a move onto it: the move re-arms only.
    h.press({300, 200}, 1);
    h.move({300, 220}, 1);
    EXPECT_FALSE(s->whisk->isArmed());
    h.move({centre.x - 100, centre.y + 5}, 1);
    EXPECT_TRUE(s->whisk->isArmed());
    EXPECT_EQ(content.rotation(), 0) << "the move that enters neither turns nor checks";

    // From just below the left of the centre to just above it.
    h.move({centre.x - 100, centre.y - 5}, 1);
    const double small = (std::atan2(-5.0, -100.0) - std::atan2(5.0, -100.0) + 2 * std::numbers::pi) * 180 / std::numbers::pi;
    EXPECT_NEAR(content.rotation(), small, 1e-9);
    EXPECT_LT(std::abs(content.rotation()), 10);
    // And back: the same small angle the other way.
    h.move({centre.x - 100, centre.y + 5}, 1);
    EXPECT_NEAR(content.rotation(), 0, 1e-9);

    // Moves of another finger are ignored; the release of the first ends it.
    h.press({900, 900}, 2);
    EXPECT_EQ(s->whisk->touchId(), 2) << "a new press takes the whisk";
    h.release({900, 900}, 2);
    h.move({centre.x + 50, centre.y}, 1);
    EXPECT_EQ(s->daDanQi->x(), 900);
    h.release({centre.x, centre.y}, 1);
}

}  // namespace
}  // namespace cake_test
