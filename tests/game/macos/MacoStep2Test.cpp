#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MacoFixture.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/macos/MacoTask2.hpp"

namespace maco_test {
namespace {

using game::CutterChop;
using game::MacoTask2;
using Hints = game::HintController;

// Horizontal swipes at these heights split the current ingredient's pieces
// once each (every ingredient is at least 260 high around y 500).
const std::vector<double> kRows = {500, 450, 550, 420, 580, 475, 525};

class Step2Test : public MacoFixture {
protected:
    std::shared_ptr<MacoTask2> started() {
        auto s = hostStep<MacoTask2>("MacoStep2");
        s->start();
        run(600);
        EXPECT_EQ(s->chop->state(), CutterChop::State::Ready);
        return s;
    }
    void chopCurrent(MacoTask2& s) {
        for (double y : kRows) {
            if (s.chop->state() != CutterChop::State::Ready) break;
            swipe({560, y}, {1320, y});
        }
    }
};

TEST_F(Step2Test, FourIngredientsInTurnWithTheirOwnSoundsAndCrumbsThenTheEnd) {
    auto s = hostStep<MacoTask2>("MacoStep2");
    EXPECT_DOUBLE_EQ(s->beaf->x(), s->posObj.at("beaf").x + 800);
    for (const auto& other : {s->fanQie, s->shengCai, s->cheese}) EXPECT_FALSE(other->visible());
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    s->start();
    EXPECT_EQ(logs(), std::vector<std::string>{"墨西哥卷step2开始"});
    run(600);
    EXPECT_EQ(Hints::getInstance()->pendingCount(Hints::HintKind::Slide), 1u);

    struct Expect {
        int phase;
        const char* sound;
        bool splash;  // the tomato's splash clip, else a burst of crumbs
    };
    const std::vector<Expect> order = {{MacoTask2::STEP_BEAF, "fx_cut", false},
                                       {MacoTask2::STEP_FAN_QIE, "fx_cut_xi_hong_shi", true},
                                       {MacoTask2::STEP_SHENG_CAI, "fx_cut", false},
                                       {MacoTask2::STEP_CHEESE, "fx_cut", false}};
    for (const auto& e : order) {
        ASSERT_TRUE(h.runUntil([&] { return s->chop->state() == CutterChop::State::Ready; }, 200)) << e.phase;
        EXPECT_EQ(s->step, e.phase);
        const int sounds = countStarted(e.sound);
        swipe({560, 500}, {1320, 500});
        EXPECT_EQ(countStarted(e.sound), sounds + 1) << e.phase;
        bool sawCrumbs = false;
        auto& layer = *s->chop->cutEffectLayer();
        for (int i = 0; i < layer.numChildren(); ++i)
            sawCrumbs = sawCrumbs || std::dynamic_pointer_cast<game::ParticleSystem>(layer.getChildAt(i)) != nullptr;
        EXPECT_EQ(sawCrumbs, !e.splash) << e.phase;
        chopCurrent(*s);
        EXPECT_GE(s->chop->cutCount(), 5);
    }
    EXPECT_EQ(Hints::getInstance()->pendingCount(Hints::HintKind::Slide), 0u) << "asked for once";
    EXPECT_EQ(logs(), (std::vector<std::string>{"墨西哥卷step2开始", "墨西哥卷Step2结束"}));
    EXPECT_GT(s->chop->container()->numChildren(), 1) << "the cheese's pieces stay";
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

TEST_F(Step2Test, DestroyedMidSwipeTheReleaseCutsNothingAndTheStepNeverEnds) {
    auto s = started();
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
