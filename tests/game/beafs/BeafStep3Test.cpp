#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BeafFixture.hpp"
#include "game/ui/beafs/BeafTask3.hpp"
#include "game/vo/GameData.hpp"

namespace beaf_test {
namespace {

using game::BeafTask3;
using game::GameData;

constexpr engine::Point kPlate{960, 560};
constexpr engine::Point kDone{1700, 900};
engine::Point toolAt(int n) { return {240, 540 + (n - 2) * 260.0}; }

class BeafStep3Test : public BeafFixture {
protected:
    std::shared_ptr<BeafTask3> ready() {
        auto s = hostStep<BeafTask3>("BeafStep3");
        run(2700);
        EXPECT_TRUE(s->sauce->toolsEnabled());
        return s;
    }
    // Picks sauce n, pours over the plate for a few ticks and lets go.
    void pickAndPour(int n, int ticks = 5) {
        pressAt(toolAt(n));
        h.frames(1);
        moveTo(kPlate, 1, ticks);
        releaseAt(kPlate);
    }
};

TEST_F(BeafStep3Test, TheIntroBringsThePlateAndThenTheRow) {
    auto s = hostStep<BeafTask3>("BeafStep3");
    EXPECT_DOUBLE_EQ(s->plante->y(), s->posObj["plante"].y + 1500);
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj["tools"].x - 800);
    EXPECT_FALSE(s->jiangliao->visible());
    EXPECT_EQ(s->jiangliao->currentFrame(), 4);
    EXPECT_EQ(s->dao->currentFrame(), 4);
    EXPECT_FALSE(s->btnDone->visible());
    run(2700);
    EXPECT_NEAR(s->plante->y(), s->posObj["plante"].y, 1e-9);
    EXPECT_NEAR(s->tools->x(), s->posObj["tools"].x, 1e-9);
    EXPECT_EQ(logs().back(), "牛排step3开始");
}

TEST_F(BeafStep3Test, EveryPickWritesTheSauceAndFlagsAndSendsItsLabel) {
    struct Case {
        int n;
        const char* label;
        bool chili, mustard;
    };
    auto s = ready();
    for (const Case c : {Case{3, "选择芥末酱", false, true}, Case{2, "选择辣椒酱", true, false},
                         Case{1, "选择黑椒酱", false, false}, Case{1, "选择黑椒酱", false, false}}) {
        pickAndPour(c.n);
        EXPECT_EQ(GameData::beafType, c.n) << c.label;
        EXPECT_EQ(GameData::hasLaJiao, c.chili) << c.label;
        EXPECT_EQ(GameData::hasJieMe, c.mustard) << c.label;
        EXPECT_EQ(logs().back(), c.label);
        EXPECT_EQ(s->jiangliao->currentFrame(), c.n);
        EXPECT_GT(s->jiangliao->alpha(), 0.05);
        EXPECT_GT(s->container->numChildren(), 0);
        run(600);  // the bottle flies back to its place in the row
        EXPECT_TRUE(s->sauce->toolsEnabled()) << c.label;
    }
    // A new pick of the same sauce starts the layer afresh and drops the blobs.
    pressAt(toolAt(1));
    h.frames(1);
    EXPECT_DOUBLE_EQ(s->jiangliao->alpha(), 0);
    EXPECT_EQ(s->container->numChildren(), 0);
    releaseAt(toolAt(1));
}

TEST_F(BeafStep3Test, DoneWhileTheBottleFliesBackEndsTheStepWithoutReopeningTheRow) {
    auto s = ready();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    pickAndPour(2);
    h.frames(2);
    tap(kDone);
    EXPECT_TRUE(s->sauce->isDone());
    EXPECT_EQ(logs().back(), "牛排step3结束");
    run(700);
    EXPECT_FALSE(s->sauce->toolsEnabled());
    EXPECT_DOUBLE_EQ(s->jiangliao->alpha(), 1);
    EXPECT_NEAR(s->plante->x(), s->posObj["plante"].x, 1e-9) << "the plate stays";
    EXPECT_EQ(GameData::beafType, 2);
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

}  // namespace
}  // namespace beaf_test
