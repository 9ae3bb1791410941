// ChopCourse: the spaghetti's (YiMianTask1) and the wrap's (MacoTask2) chopping step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/controller/HintController.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/families/ChopCourse.hpp"
#include "game/ui/macos/MacoTask2.hpp"
#include "game/ui/yimian/YiMianTask1.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace chop_course_test {
namespace {

using game::ChopCourse;
using game::CutterChop;
using Hints = game::HintController;

struct Ingredient {
    int step;
    const char* name;
    const char* sound;
    bool splash;  // the tomato's splash clip, else a burst of crumbs
};

struct ChopDish {
    const char* name;  // for the test's name
    std::string_view food;
    const char* symbol;
    const char* startLabel;
    const char* endLabel;
    // The first ingredient comes from this far right of its place.
    double slideDx;
    std::vector<Ingredient> order;
    // Horizontal swipes across the board at these heights split the current
    // ingredient's pieces once each.
    std::vector<double> rows;
};

const ChopDish kSpaghetti{"Spaghetti",
                          game::Constant::FOOD_YI_MIAN,
                          "YiMianStep1",
                          "意面step1开始",
                          "意面step1结束",
                          960,
                          {{game::YiMianTask1::STEP_FAN_QIE, "fanQie", "fx_cut_xi_hong_shi", true},
                           {game::YiMianTask1::STEP_YANG_CONG, "yangCong", "fx_cut", false},
                           {game::YiMianTask1::STEP_PEI_GEN, "peiGen", "fx_cut", false},
                           {game::YiMianTask1::STEP_HU_LUO_BO, "huLuoBo", "fx_cut", false}},
                          {500, 440, 560, 470, 530, 410, 590}};
// Every one of the wrap's ingredients is at least 260 high around y 500.
const ChopDish kWrap{"Wrap",
                     game::Constant::FOOD_MACO,
                     "MacoStep2",
                     "墨西哥卷step2开始",
                     "墨西哥卷Step2结束",
                     800,
                     {{game::MacoTask2::STEP_BEAF, "beaf", "fx_cut", false},
                      {game::MacoTask2::STEP_FAN_QIE, "fanQie", "fx_cut_xi_hong_shi", true},
                      {game::MacoTask2::STEP_SHENG_CAI, "shengCai", "fx_cut", false},
                      {game::MacoTask2::STEP_CHEESE, "cheese", "fx_cut", false}},
                     {500, 450, 550, 420, 580, 475, 525}};

class ChopCourseTest : public test_support::KitchenFixture, public ::testing::WithParamInterface<ChopDish> {
protected:
    ChopCourseTest() : KitchenFixture({GetParam().food}) {}

    std::shared_ptr<ChopCourse> hosted() {
        if (GetParam().food == game::Constant::FOOD_MACO) return hostStep<game::MacoTask2>(GetParam().symbol);
        return hostStep<game::YiMianTask1>(GetParam().symbol);
    }
    void swipeRow(double y) { swipe({560, y}, {1320, y}); }
    // Swipes row after row until the current ingredient is finished.
    void chopCurrent(const ChopCourse& s) {
        for (double y : GetParam().rows) {
            if (s.chop->state() != CutterChop::State::Ready) return;
            swipeRow(y);
        }
    }
    static std::size_t pendingSlides() { return Hints::getInstance()->pendingCount(Hints::HintKind::Slide); }
};

TEST_P(ChopCourseTest, EachIngredientInTurnCutsWithItsSoundAndCrumbsTheHintComesOnceThenTheEnd) {
    const ChopDish& d = GetParam();
    auto s = hosted();
    // Only the first ingredient shows, off to the right and clear; it slides
    // in to its place as it fades in.
    const auto first = s->view->getChildByName(d.order.front().name);
    ASSERT_TRUE(first);
    const auto& home = s->posObj.at(d.order.front().name);
    EXPECT_DOUBLE_EQ(first->x(), home.x + d.slideDx);
    EXPECT_DOUBLE_EQ(first->alpha(), 0);
    for (std::size_t i = 1; i < d.order.size(); ++i) EXPECT_FALSE(s->view->getChildByName(d.order[i].name)->visible());
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    s->start();
    EXPECT_EQ(logs(), std::vector<std::string>{d.startLabel});
    run(600);
    EXPECT_DOUBLE_EQ(first->x(), home.x);
    EXPECT_DOUBLE_EQ(first->alpha(), 1);
    EXPECT_EQ(pendingSlides(), 1u);

    int cutSounds = 0;
    for (const auto& e : d.order) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(h.runUntil([&] { return s->chop->state() == CutterChop::State::Ready; }, 200));
        EXPECT_EQ(s->step, e.step);
        if (e.step > d.order.front().step) {
            EXPECT_EQ(pendingSlides(), 0u) << "the hint is for the first ingredient only";
        }
        const int before = countStarted(e.sound);
        swipeRow(d.rows.front());
        EXPECT_EQ(countStarted(e.sound), before + 1);
        // The cut's effects lie in the layer right above the pieces.
        auto& layer = *s->chop->cutEffectLayer();
        EXPECT_GT(layer.numChildren(), 0);
        bool sawCrumbs = false;
        for (int i = 0; i < layer.numChildren(); ++i)
            sawCrumbs = sawCrumbs || std::dynamic_pointer_cast<game::ParticleSystem>(layer.getChildAt(i)) != nullptr;
        EXPECT_EQ(sawCrumbs, !e.splash);
        chopCurrent(*s);
        EXPECT_GE(s->chop->cutCount(), 5);
        cutSounds += countStarted(e.sound) - before;
    }
    EXPECT_GE(cutSounds, 20);
    EXPECT_EQ(pendingSlides(), 0u) << "asked for once";
    EXPECT_EQ(logs(), (std::vector<std::string>{d.startLabel, d.endLabel}));
    EXPECT_GT(s->chop->container()->numChildren(), 1) << "the last ingredient's pieces stay";
    // The star bursts of the four ingredients, then the step's end.
    EXPECT_EQ(countStarted("FX_COMPLETE"), 1);
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

INSTANTIATE_TEST_SUITE_P(Dishes, ChopCourseTest, ::testing::Values(kSpaghetti, kWrap),
                         [](const ::testing::TestParamInfo<ChopDish>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chop_course_test
