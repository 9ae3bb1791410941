/*
 * Finger swipes are played onto a hosted chopping step, and the outcome is read from cut counts,
 * effect children, sounds and log labels. Hosting builds the step and start sets the tomato
 * moving, so a case has to run the clock past the entry before a swipe can cut. An ingredient is
 * cut while the state is Ready, goes to Finishing at the release that brings enough cuts, and
 * gives way to the next one after a wait and a slide. The last ingredient ends in Done instead,
 * and the step's COMPLETE event is awaited after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShalaMoves.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/shala/ShaLaTask1.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace shala_test {
namespace {

using game::CutterChop;
using game::ShaLaTask1;
using Hints = game::HintController;

class ChopStepTest : public test_support::KitchenFixture {
protected:
    ChopStepTest() : KitchenFixture({game::Constant::FOOD_SHALA}) {}
    // The 600 ms outlast the tomato's entry. EXPECT is used because gtest's ASSERT macros need a
    // function that returns void.
    std::shared_ptr<ShaLaTask1> startedStep() {
        auto s = hostStep<ShaLaTask1>("ShaLaStep1");
        s->start();
        run(600);
        EXPECT_EQ(s->chop->state(), CutterChop::State::Ready);
        return s;
    }
    void swipeRow(double y, int id = 1) { swipe({kChopFromX, y}, {kChopToX, y}, id); }
    // A point dx, dy from where the ingredients lie on the board (each is
    // about 400 high round that place): a vertical swipe 360 above to 360
    // below crosses all of the current one.
    static engine::Point onBoard(const ShaLaTask1& s, double dx, double dy) {
        const auto& at = s.posObj.at("fanQie");
        return s.view->localToGlobal({at.x + dx, at.y + dy});
    }
    // Swipes row after row until the current ingredient is finished.
    int chopCurrent(ShaLaTask1& s) {
        // Swiping stops as soon as the state leaves Ready, so no later row falls into the wait. If
        // the rows run out first, the ingredient is still Ready on return, which callers notice by
        // checking the state.
        int swipes = 0;
        for (double y : kChopRows) {
            if (s.chop->state() != CutterChop::State::Ready) break;
            swipeRow(y);
            ++swipes;
        }
        return swipes;
    }
    std::size_t pendingSlides() const { return Hints::getInstance()->pendingCount(Hints::HintKind::Slide); }
};

TEST_F(ChopStepTest, BuiltWithTheTomatoOutOfSightAndNothingTakesAPressBeforeItHasArrived) {
    auto s = hostStep<ShaLaTask1>("ShaLaStep1");
    const auto& home = s->posObj.at("fanQie");
    // Hosted but not yet started: the tomato waits 800 to the right of its place and fully
    // transparent.
    EXPECT_DOUBLE_EQ(s->fanQie->x(), home.x + 800);
    EXPECT_DOUBLE_EQ(s->fanQie->alpha(), 0);
    EXPECT_FALSE(s->yangCong->visible());
    EXPECT_FALSE(s->shengCai->visible());
    // The container and the effect layer lie right above the board.
    EXPECT_EQ(s->view->getChildIndex(s->chop->container().get()), 1);
    EXPECT_EQ(s->view->getChildIndex(s->chop->cutEffectLayer().get()), 2);
    swipeRow(500);
    EXPECT_TRUE(logs().empty());

    s->start();
    EXPECT_EQ(logs(), std::vector<std::string>{"沙拉step1开始"});
    h.frames(2);
    swipeRow(500);  // during the intro
    EXPECT_EQ(s->chop->cutCount(), 0);
    run(600);
    EXPECT_DOUBLE_EQ(s->fanQie->x(), home.x);
    EXPECT_DOUBLE_EQ(s->fanQie->alpha(), 1);
    EXPECT_EQ(s->fanQie->parent(), s->chop->container().get());
    ASSERT_TRUE(s->chop->cutParticle());
    // The order is checked again after the entry, this time relative to the container, because the
    // effects must stay directly above the pieces.
    EXPECT_EQ(s->view->getChildIndex(s->chop->cutEffectLayer().get()),
              s->view->getChildIndex(s->chop->container().get()) + 1);
    // The hint has been asked for but is not shown yet; it still waits out its delay.
    EXPECT_EQ(pendingSlides(), 1u);
}

TEST_F(ChopStepTest, ASwipeThatSplitsNothingCountsNothingAndPlaysNoSound) {
    auto s = startedStep();
    // This swipe lies on the tomato but is only 30 long, while the next one is long enough and
    // misses. Both must leave the effects untouched.
    swipe(onBoard(*s, -40, 0), onBoard(*s, -10, 0));  // too short
    swipeRow(60);                     // above the tomato
    EXPECT_EQ(s->chop->cutCount(), 0);
    EXPECT_EQ(countStarted("fx_cut_xi_hong_shi"), 0);
    EXPECT_EQ(s->chop->cutEffectLayer()->numChildren(), 0);
    EXPECT_TRUE(s->chop->cutParticle()->isPaused());
}

TEST_F(ChopStepTest, EachSplitPieceShowsASlashAndASplashButTheSwipePlaysOneSound) {
    auto s = startedStep();
    swipeRow(500);
    EXPECT_EQ(s->chop->cutCount(), 1);
    EXPECT_EQ(countStarted("fx_cut_xi_hong_shi"), 1);
    EXPECT_EQ(s->chop->cutEffectLayer()->numChildren(), 2) << "knife slash and splash";
    // A vertical swipe across both halves splits each of them.
    swipe(onBoard(*s, 0, -360), onBoard(*s, 0, 360));
    // Cuts are counted by pieces split, not by swipes: 1 from the first swipe and 2 from this one
    // make 3. Each split adds a slash and a splash, hence 6 effects, yet only the second sound.
    EXPECT_EQ(s->chop->cutCount(), 3);
    EXPECT_EQ(countStarted("fx_cut_xi_hong_shi"), 2);
    EXPECT_EQ(s->chop->cutEffectLayer()->numChildren(), 6);
    // The slash runs along the swipe and is removed after 0.5 s; the splash
    // fades for another second.
    run(600);
    EXPECT_EQ(s->chop->cutEffectLayer()->numChildren(), 3) << "the three splashes";
    run(1100);
    EXPECT_EQ(s->chop->cutEffectLayer()->numChildren(), 0);
}

TEST_F(ChopStepTest, TheIngredientEndsOnlyAtTheReleaseOfTheSwipeThatReachesFive) {
    auto s = startedStep();
    // The rows lie at four different heights, so each crosses just one of the bands left by those
    // before it. The count rises by one a swipe and stops one short of five.
    for (double y : {500.0, 420.0, 580.0, 460.0}) swipeRow(y);
    ASSERT_EQ(s->chop->cutCount(), 4);
    // Two pieces split by one swipe: 4 -> 6, and the end waits for the release.
    dragHold(onBoard(*s, -40, -360), onBoard(*s, -40, 360), 4);
    EXPECT_EQ(s->chop->state(), CutterChop::State::Ready);
    h.release(onBoard(*s, -40, 360), 1);
    // A swipe may split several pieces at once, so the count can jump past five and is only
    // bounded from below.
    EXPECT_GE(s->chop->cutCount(), 6);
    EXPECT_EQ(s->chop->state(), CutterChop::State::Finishing);
    EXPECT_EQ(s->step, ShaLaTask1::STEP_FAN_QIE) << "the onion is the phase once it is on the board";
    // Presses during the wait and the slide are ignored.
    const int count = s->chop->cutCount();
    swipeRow(500);
    EXPECT_EQ(s->chop->cutCount(), count);
}

TEST_F(ChopStepTest, ASecondFingerRestartsTheSwipeAndTheFirstFingersReleaseIsIgnored) {
    auto s = startedStep();
    h.press({kChopFromX, 500}, 1);
    h.frames(1);
    const engine::Point top = onBoard(*s, 0, -360);
    h.press(top, 2);
    // The second press replaces the stored start of the swipe. Were the first finger's release
    // taken, a cut would already be counted below, before the second finger lifts.
    EXPECT_EQ(s->chop->touchedPt(), top);
    h.release({kChopToX, 500}, 1);
    h.frames(1);
    EXPECT_EQ(s->chop->cutCount(), 0);
    EXPECT_TRUE(s->chop->isPressed());
    h.release(onBoard(*s, 0, 360), 2);
    EXPECT_EQ(s->chop->cutCount(), 1) << "one vertical cut from the second finger's press";
}

TEST_F(ChopStepTest, ThreeIngredientsInTurnThenTheEndLabelAndTheStepsCompletion) {
    auto s = startedStep();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    // The entry is over by now, and this further 1.1 s lets the hint's delay run out so that its
    // finger appears.
    run(1100);
    ASSERT_TRUE(Hints::getInstance()->finger(Hints::HintKind::Slide));
    EXPECT_TRUE(Hints::getInstance()->finger(Hints::HintKind::Slide)->visible());

    chopCurrent(*s);
    EXPECT_FALSE(Hints::getInstance()->finger(Hints::HintKind::Slide)->visible());
    auto tomatoPieces = s->chop->container()->numChildren();
    EXPECT_GT(tomatoPieces, 1);
    // A wait of 2 s and then about half a second for the slide out. At this moment the container
    // has been emptied and refilled with the onion alone, still on its way in.
    run(2000 + 520);
    // Slid out: the pieces are gone and the onion comes in from the right.
    EXPECT_EQ(s->chop->container()->numChildren(), 1);
    EXPECT_EQ(s->yangCong->parent(), s->chop->container().get());
    EXPECT_TRUE(s->yangCong->visible());
    run(520);
    EXPECT_DOUBLE_EQ(s->chop->container()->x(), 0);
    EXPECT_EQ(s->chop->state(), CutterChop::State::Ready);
    EXPECT_EQ(pendingSlides(), 0u) << "the hint is shown for the tomato only";

    chopCurrent(*s);
    EXPECT_GE(countStarted("fx_cut"), 1);
    // Covers the whole change in one go: the 2000 ms wait and two slides of up to 520 ms come to
    // 3040.
    run(3100);
    EXPECT_EQ(s->chop->current(), 2);
    EXPECT_EQ(s->step, ShaLaTask1::STEP_SHENG_CAI);
    ASSERT_EQ(s->chop->state(), CutterChop::State::Ready);

    chopCurrent(*s);
    // The last ingredient has nothing to make room for, so Done and the end label are there
    // straight after the swipes, without the wait the others have.
    EXPECT_EQ(s->chop->state(), CutterChop::State::Done);
    EXPECT_EQ(logs(), (std::vector<std::string>{"沙拉step1开始", "沙拉step1结束"}));
    EXPECT_GT(s->chop->container()->numChildren(), 1) << "the lettuce's pieces stay";
    EXPECT_EQ(countStarted("FX_COMPLETE"), 1);
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

}  // namespace
}  // namespace shala_test
