/*
 * Destroys the wrap's chopping step while a swipe is still down, then lets the finger go and runs
 * on, to show that a destroyed step counts no cut, plays no cut sound and does not complete.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/macos/MacoTask2.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace maco_test {
namespace {

using game::CutterChop;
using game::MacoTask2;

// The wrap's own chopping; what it shares with the spaghetti's is in
// tests/game/families/ChopCourseTest.cpp.
class Step2Test : public test_support::KitchenFixture {
protected:
    Step2Test() : KitchenFixture({game::Constant::FOOD_MACO}) {}

    std::shared_ptr<MacoTask2> started() {
        auto s = hostStep<MacoTask2>("MacoStep2");
        s->start();
        run(600);
        EXPECT_EQ(s->chop->state(), CutterChop::State::Ready);
        return s;
    }
};

TEST_F(Step2Test, DestroyedMidSwipeTheReleaseCutsNothingAndTheStepNeverEnds) {
    auto s = started();
    // The finger stays down here, so its release reaches a step that is already destroyed.
    dragHold({560, 500}, {1320, 500}, 4);
    s->destroy();
    h.release({1320, 500}, 1);
    run(3000);
    EXPECT_EQ(s->chop->cutCount(), 0);
    EXPECT_EQ(countStarted("fx_cut"), 0);
    EXPECT_EQ(countStarted("FX_COMPLETE"), 0);
}

}  // namespace
}  // namespace maco_test
