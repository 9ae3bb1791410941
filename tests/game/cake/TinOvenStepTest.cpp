/*
 * Drives the two middle steps of the cake: the bowl of batter emptied into the tin, and the tin
 * baked in the oven under a spoken countdown. The tin test follows ReleaseDrop through its states,
 * Waiting, Enabled, Flying, Transferring and Done, and checks the clips at each stage. The oven
 * test takes the step away from its host and ticks it by hand, so the tick length is exact. A last
 * test checks the two ways of rounding seconds on which the countdown's text and voices rest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/CourseMoves.hpp"
#include "game/ui/cake/CakeTask2.hpp"
#include "game/ui/cake/CakeTask3.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace cake_test {
namespace {

using course_moves::starsOn;

class TinStepTest : public test_support::KitchenFixture {
protected:
    TinStepTest() : KitchenFixture({game::Constant::FOOD_CAKE}) {}
};

// The bowl is accepted wherever it is let go, also without a move.
TEST_F(TinStepTest, TheBowlIsAcceptedOnAnyReleaseAndPoursTheBatterIntoTheTin) {
    struct Case {
        const char* name;
        engine::Point releaseAt;
        int moves;
    };
    for (const Case c : {Case{"where it was grabbed", {}, 0}, Case{"far off", {200, 950}, 6}}) {
        SCOPED_TRACE(c.name);
        // The logs are compared as whole lists below, so entries left from the previous pass would
        // fail the second one.
        h.clearTrace();
        auto s = hostStep<game::CakeTask2>("CakeStep2");
        const auto home = s->posObj["pen"];
        EXPECT_EQ(s->pen->rotation(), 24);
        EXPECT_EQ(s->pen->x(), home.x + 1000);
        run(800);
        // Presses during the entry do nothing.
        h.tap({s->pen->x(), s->pen->y()}, 1);
        // Only half of the entry has run, so the bowl is on screen but must not react yet.
        EXPECT_EQ(s->drop->state(), game::ReleaseDrop::State::Waiting);
        run(800);
        ASSERT_EQ(s->drop->state(), game::ReleaseDrop::State::Enabled);
        EXPECT_EQ(s->pen->rotation(), 24) << "it arrives tilted";
        EXPECT_EQ(logs(), std::vector<std::string>{"蛋糕step2开始"});

        const engine::Point grab{s->pen->x(), s->pen->y()};
        // With no moves, releaseAt is ignored and the bowl is let go where it was pressed. The
        // loop below then runs zero times, so nothing is divided by zero.
        const engine::Point at = c.moves ? c.releaseAt : grab;
        h.press(grab, 1);
        for (int i = 1; i <= c.moves; ++i) h.move({grab.x + (at.x - grab.x) * i / c.moves, grab.y + (at.y - grab.y) * i / c.moves}, 1);
        h.release(at, 1);
        EXPECT_EQ(s->drop->state(), game::ReleaseDrop::State::Flying);
        EXPECT_FALSE(s->drop->dragCtrller());
        run(350);
        ASSERT_EQ(s->drop->state(), game::ReleaseDrop::State::Transferring);
        EXPECT_NEAR(s->pen->x(), home.x, 1e-9);
        EXPECT_NEAR(s->pen->y(), home.y, 1e-9);
        EXPECT_NEAR(s->pen->rotation(), 0, 1e-9);
        ASSERT_TRUE(s->drop->particles());
        EXPECT_EQ(s->drop->particles()->x(), 1260);
        EXPECT_EQ(s->drop->particles()->y(), 392);

        run(1500);
        // The share is read from the drop's own clock, not taken as 1500 / 3000, because ticks
        // need not add up to exactly 1500. At 1500 it would be 0.5: the bowl's batter at scale
        // 0.5, the tin's at 0.5 and its y at -134 - 17 = -151.
        const double f = s->drop->times() / 3000.0;
        EXPECT_DOUBLE_EQ(s->penBatter->scaleX(), 1 - f);
        EXPECT_DOUBLE_EQ(s->tinBatter->scaleY(), f);
        EXPECT_DOUBLE_EQ(s->tinBatter->y(), -134 - 34 * f);
        ASSERT_TRUE(h.runUntil([&] { return s->drop->state() == game::ReleaseDrop::State::Done; }, 100));
        EXPECT_TRUE(s->drop->particles()->isStopped());
        EXPECT_EQ(starsOn(*s->view), (std::vector<engine::Point>{engine::Point{904, 572}}));
        EXPECT_EQ(logs(), (std::vector<std::string>{"蛋糕step2开始", "蛋糕step2结束"}));
        run(400);
        EXPECT_NEAR(s->pen->x(), home.x + 1000, 1e-9) << "the bowl leaves";
        // The step is ended, its view taken off and the host's reference dropped, so the next pass
        // starts with one fresh step.
        s->destroy();
        s->view->removeFromParent();
        host->step.reset();
    }
}

class OvenStepTest : public test_support::KitchenFixture {
protected:
    OvenStepTest() : KitchenFixture({game::Constant::FOOD_CAKE}) {}
};

// The countdown by tick length: voices at each change of the whole seconds
// left and the seconds rounded up in the text, with no "-0".
TEST_F(OvenStepTest, TheCountdownIsSpokenAndShownWhateverTheTickLength) {
    struct Case {
        std::uint32_t dt;
        int voices;
        std::vector<std::string> texts;
    };
    // The countdown starts at 5000. With ticks of 1500 it goes 3500, 2000, 500, -1000: the text
    // rounds up to 4, 2, 1, 0, and the whole seconds go 3, 2, 0, -1, four changes and so four
    // voices. With 7000 the first tick ends it, giving one voice and "0".
    const Case cases[] = {
        {16, 5, {"5", "4", "3", "2", "1", "0"}},
        {41, 5, {"5", "4", "3", "2", "1", "0"}},
        {1000, 5, {"4", "3", "2", "1", "0"}},
        // A frame longer than a second speaks once for that frame; a long last
        // frame still shows 0, not a negative count.
        {1500, 4, {"4", "2", "1", "0"}},
        {7000, 1, {"0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        auto s = hostStep<game::CakeTask3>("CakeStep3");
        host->step.reset();  // the test gives the ticks itself
        run(1600);
        h.tap({s->cake->x(), s->cake->y()}, 1);
        run(600);
        ASSERT_TRUE(s->oven->switchListening());
        // The count of started sounds grows over all cases, so only the difference belongs to this
        // one.
        const int before = countStarted("sd_countdown");
        h.tap(s->switcher->localToGlobal({0, 0}), 1);
        ASSERT_EQ(s->oven->phase(), game::OvenBake::STEP_FIRE);
        std::vector<std::string> texts;
        // The limit keeps a countdown that never ends from hanging the test. The shortest tick,
        // 16, needs 313 rounds.
        for (int i = 0; i < 1000 && s->oven->phase() == game::OvenBake::STEP_FIRE; ++i) {
            s->tick({c.dt});
            h.frames(1);
            // Only changes are kept, so many ticks showing the same second give one entry.
            if (texts.empty() || texts.back() != s->timeTxt->text()) texts.push_back(s->timeTxt->text());
        }
        EXPECT_EQ(countStarted("sd_countdown") - before, c.voices);
        EXPECT_EQ(texts, c.texts);
        // The last tick may overshoot, so the time left can end below zero, for example at -8 with
        // ticks of 16.
        EXPECT_LE(s->oven->times(), 0);
        EXPECT_GE(s->bakedLayer->alpha(), 1.0);
        s->destroy();
        s->view->removeFromParent();
    }
}

// The text rounds up and stops at 0, while whole seconds are cut towards zero. So 4984 shows 5 but
// counts as 4, which makes the first voice come with the first tick. Below zero, -999 still counts
// as 0 and -1000 as -1, so a small overshoot does not add a voice.
TEST(OvenBakeSeconds, TheTextRoundsUpInWholeNumbersAndNeverGoesBelowZero) {
    struct Case {
        int ms, shown, whole;
    };
    for (const Case c : {Case{5000, 5, 5}, Case{4984, 5, 4}, Case{4000, 4, 4}, Case{1, 1, 0}, Case{0, 0, 0}, Case{-8, 0, 0},
                         Case{-999, 0, 0}, Case{-1000, 0, -1}, Case{-2500, 0, -2}}) {
        EXPECT_EQ(game::OvenBake::secondsShown(c.ms), c.shown) << c.ms;
        EXPECT_EQ(game::OvenBake::wholeSeconds(c.ms), c.whole) << c.ms;
    }
}

}  // namespace
}  // namespace cake_test
