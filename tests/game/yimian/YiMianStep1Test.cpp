#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "YiMianMoves.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/yimian/YiMianTask1.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace yimian_test {
namespace {

using game::CutterChop;
using game::YiMianTask1;
using Hints = game::HintController;

// Horizontal swipes across the board at these heights split the current
// ingredient's pieces once each.
const std::vector<double> kRows = {500, 440, 560, 470, 530, 410, 590};

// The spaghetti's own chopping; what it shares with the wrap's (the tomato's
// entry among it) is the chop course's table, tests/game/families/ChopCourseTest.cpp.
class YiMianStep1Test : public test_support::KitchenFixture {
protected:
    YiMianStep1Test() : KitchenFixture({game::Constant::FOOD_YI_MIAN}) {}

    std::shared_ptr<YiMianTask1> startedStep() {
        auto s = hostStep<YiMianTask1>("YiMianStep1");
        s->start();
        run(600);
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a function
        // without a return value.
        EXPECT_EQ(s->chop->state(), CutterChop::State::Ready);
        return s;
    }
    void swipeRow(double y, int id = 1) { swipe({560, y}, {1320, y}, id); }
    // Swipes row after row until the current ingredient is finished.
    void chopCurrent(YiMianTask1& s) {
        // Runs out quietly when the rows do not suffice, so a caller has to check the resulting
        // state itself.
        for (double y : kRows) {
            if (s.chop->state() != CutterChop::State::Ready) return;
            swipeRow(y);
        }
    }
    std::size_t pendingSlides() const { return Hints::getInstance()->pendingCount(Hints::HintKind::Slide); }
};

TEST_F(YiMianStep1Test, APressBeforeTheHintsDelayCancelsItAndAShortSwipeCountsNothing) {
    auto s = startedStep();
    ASSERT_EQ(pendingSlides(), 1u);
    // 30 px of travel is no cut, yet the touch alone is enough to drop the waiting hint.
    swipe({900, 500}, {930, 500});  // too short to cut
    EXPECT_EQ(pendingSlides(), 0u);
    EXPECT_EQ(s->chop->cutCount(), 0);
    EXPECT_EQ(countStarted("fx_cut_xi_hong_shi"), 0);
    run(1500);
    EXPECT_FALSE(fingerShows(Hints::HintKind::Slide));
}

TEST_F(YiMianStep1Test, DestroyedMidSwipeItFollowsNoPointerAndEndsNothing) {
    auto s = startedStep();
    chopCurrent(*s);
    ASSERT_EQ(s->chop->state(), CutterChop::State::Finishing);
    dragHold({560, 500}, {900, 500}, 3);
    s->destroy();
    releaseAt({1320, 500});
    run(3000);
    // Left alone, Finishing would lead to the next ingredient; the state standing still shows that
    // the destroyed step's pending work no longer runs.
    EXPECT_EQ(s->chop->state(), CutterChop::State::Finishing);
    EXPECT_FALSE(s->yangCong->visible()) << "no next ingredient after destroy";
    EXPECT_EQ(countStarted("FX_COMPLETE"), 0);
}

}  // namespace
}  // namespace yimian_test
