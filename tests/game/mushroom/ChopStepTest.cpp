/*
 * Plays the soup's chopping step, where three mushrooms slide in one after another and are split
 * by swipes. The tests follow the chop's state: Ready takes swipes, Finishing ignores them until
 * the next mushroom has arrived, and Done ends the board after the third. SoupPlayer makes the row
 * swipes, while single presses and moves go straight to the harness where the order of fingers
 * matters. Most checks read the cut count, which starts again at 0 for the second mushroom, and
 * the slide hint.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MushroomMoves.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/mushroom/MushroomTask1.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace mushroom_test {
namespace {

using game::CutterChop;
using game::MushroomTask1;
using Hints = game::HintController;

class ChopStepTest : public test_support::KitchenFixture {
protected:
    ChopStepTest() : KitchenFixture({game::Constant::FOOD_MUSHROOM_SOAP}) {}
    // Built on the fixture's own harness, which exists by now because base classes are constructed
    // first; its swipes and the tests' presses reach the same stage.
    SoupPlayer soup{h};
    std::shared_ptr<MushroomTask1> startedStep() {
        auto s = hostStep<MushroomTask1>("MushroomStep1");
        s->start();
        // Covers the second's wait and the slide in, so callers get a board that already takes
        // swipes.
        run(1600);
        EXPECT_EQ(s->chop->state(), CutterChop::State::Ready);
        return s;
    }
    // A point dy below where the mushrooms lie on the board (each spans 140
    // above to 160 below that place): 180 above to 200 below crosses one.
    static engine::Point below(const MushroomTask1& s, double dy) {
        const engine::Point at = homeOf(s, "mushroom1");
        return {at.x, at.y + dy};
    }
    bool slideHintShows() const {
        // There may be no finger at all, which counts as the hint not showing.
        auto f = Hints::getInstance()->finger(Hints::HintKind::Slide);
        return f && f->visible();
    }
};

TEST_F(ChopStepTest, TheFirstMushroomWaitsFarRightThenSlidesInAfterOneSecond) {
    auto s = hostStep<MushroomTask1>("MushroomStep1");
    const auto& home = s->posObj.at("mushroom1");
    EXPECT_TRUE(s->mushroom1->visible());
    EXPECT_DOUBLE_EQ(s->mushroom1->x(), home.x + 1900);
    EXPECT_DOUBLE_EQ(s->mushroom1->alpha(), 1);
    EXPECT_FALSE(s->mushroom2->visible());
    EXPECT_FALSE(s->mushroom3->visible());
    EXPECT_EQ(s->step, MushroomTask1::STEP_1);

    s->start();
    EXPECT_EQ(logs(), std::vector<std::string>{"马蘑菇汤step1开始"});
    run(900);
    EXPECT_DOUBLE_EQ(s->mushroom1->x(), home.x + 1900) << "a second's wait";
    soup.swipeRow(560);
    EXPECT_EQ(s->chop->cutCount(), 0) << "no cutting before it has arrived";
    run(600);
    EXPECT_DOUBLE_EQ(s->mushroom1->x(), home.x);
    EXPECT_EQ(s->mushroom1->parent(), s->chop->container().get());
    // The hint is only pending here; it shows within the next 1100 ms.
    EXPECT_EQ(Hints::getInstance()->pendingCount(Hints::HintKind::Slide), 1u);
    run(1100);
    EXPECT_TRUE(slideHintShows());
    pressAt({300, 300});
    EXPECT_FALSE(slideHintShows()) << "any press on the view removes it";
    releaseAt({300, 300});
}

TEST_F(ChopStepTest, EverySplitShowsAKnifeSlashAndNothingElse) {
    auto s = startedStep();
    soup.swipeRow(560);
    ASSERT_EQ(s->chop->cutCount(), 1);
    EXPECT_EQ(countStarted("fx_cut"), 1);
    EXPECT_EQ(s->chop->cutEffectLayer()->numChildren(), 1) << "the slash, no crumbs";
    // Starts 40 above the mushroom and ends 40 below it. The row swipe left two halves and this
    // one splits both, so the count goes from 1 to 3, with one slash for each split.
    swipe(below(*s, -180), below(*s, 200));  // across both halves
    EXPECT_EQ(s->chop->cutCount(), 3);
    EXPECT_EQ(s->chop->cutEffectLayer()->numChildren(), 3);
    run(600);
    EXPECT_EQ(s->chop->cutEffectLayer()->numChildren(), 0) << "slashes go after 0.5 s";
}

TEST_F(ChopStepTest, AnyFingersReleaseEndsTheSwipeThatTheLatestPressBegan) {
    auto s = startedStep();
    h.press({kChopFromX, 560}, 1);
    h.frames(1);
    const engine::Point top = below(*s, -180), bottom = below(*s, 200);
    h.press(top, 2);  // restarts the swipe from its own point
    EXPECT_EQ(s->chop->touchedPt(), top);
    h.move(below(*s, -60), 1);  // the first finger's move carries the trail too
    EXPECT_EQ(emitterOf(*s->chop->cutParticle()), below(*s, -60));
    // The cut runs from the latest press, top, to this release, although another finger made that
    // press. Finger 2 is still down, but the swipe has ended, so its own release at the same point
    // adds no cut.
    h.release(bottom, 1);
    h.frames(1);
    EXPECT_EQ(s->chop->cutCount(), 1) << "one vertical cut from the second finger's press to the first finger's release";
    EXPECT_FALSE(s->chop->isPressed());
    EXPECT_TRUE(s->chop->cutParticle()->isPaused());
    h.release(bottom, 2);
    EXPECT_EQ(s->chop->cutCount(), 1) << "the swipe is over";
}

TEST_F(ChopStepTest, ThreeMushroomsInTurnWithStarsAfterEachAndTheHintLaterThenTheEnd) {
    auto s = startedStep();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });

    // chopCurrent() stops swiping once the state is no longer Ready, so the state read below is
    // the one the last needed cut led to.
    soup.chopCurrent(*s);
    EXPECT_GE(s->chop->cutCount(), 5);
    EXPECT_EQ(s->chop->state(), CutterChop::State::Finishing);
    EXPECT_EQ(starVoices(soundsStarted()), 1);
    const int count = s->chop->cutCount();
    soup.swipeRow(560);
    EXPECT_EQ(s->chop->cutCount(), count) << "presses are not heard between two mushrooms";
    // Stops on the first Ready frame, so the waits below count from the second mushroom's arrival:
    // no hint at 2.8 s, and the hint there at 3.2 s.
    ASSERT_TRUE(h.runUntil([&] { return s->chop->state() == CutterChop::State::Ready; }, 120));
    EXPECT_EQ(s->step, MushroomTask1::STEP_2);
    EXPECT_EQ(s->chop->cutCount(), 0);
    EXPECT_EQ(s->mushroom2->parent(), s->chop->container().get());
    EXPECT_EQ(s->chop->container()->numChildren(), 1) << "the first one's pieces are gone";
    run(2800);
    EXPECT_FALSE(slideHintShows());
    run(400);
    EXPECT_TRUE(slideHintShows()) << "3 s after the second one has arrived";

    soup.chopCurrent(*s);
    EXPECT_EQ(starVoices(soundsStarted()), 2);
    run(3100);
    ASSERT_EQ(s->chop->state(), CutterChop::State::Ready);
    EXPECT_EQ(s->step, MushroomTask1::STEP_3);
    EXPECT_TRUE(s->mushroom3->visible());

    // The last mushroom goes straight to Done, with no Finishing state left to wait through.
    soup.chopCurrent(*s);
    EXPECT_EQ(s->chop->state(), CutterChop::State::Done);
    EXPECT_TRUE(s->chop->cutParticle()->isStopped()) << "the star trail stops at the end";
    EXPECT_EQ(logs(), (std::vector<std::string>{"马蘑菇汤step1开始", "马蘑菇汤step1结束"}));
    EXPECT_EQ(countStarted("FX_COMPLETE"), 1);
    const int last = s->chop->cutCount();
    soup.swipeRow(560);
    EXPECT_EQ(s->chop->cutCount(), last) << "the board takes no more swipes";
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

TEST_F(ChopStepTest, DestroyedWhileTheBoardSlidesNothingOfItRunsAgain) {
    auto s = startedStep();
    soup.chopCurrent(*s);
    // Long enough for the slide to have begun and too short for it to end, so destroy() hits a
    // move in progress.
    run(2200);  // the container is sliding out
    auto trail = s->chop->cutParticle();
    s->destroy();
    EXPECT_FALSE(trail->parent());
    // The test's own pointer keeps the step alive after destroy(), so its fields can still be
    // read. The 3 s that follow would move the container on and bring in the second mushroom if a
    // tween or timer were still running.
    const double x = s->chop->container()->x();
    const int count = s->chop->cutCount();
    run(3000);
    EXPECT_DOUBLE_EQ(s->chop->container()->x(), x);
    EXPECT_FALSE(s->mushroom2->visible());
    soup.swipeRow(560);
    EXPECT_EQ(s->chop->cutCount(), count);
    EXPECT_EQ(countStarted("FX_COMPLETE"), 0);
}

}  // namespace
}  // namespace mushroom_test
