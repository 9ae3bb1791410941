#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MacoFixture.hpp"
#include "game/ui/macos/MacoTask4.hpp"
#include "game/vo/GameData.hpp"

namespace maco_test {
namespace {

using game::GameData;
using game::MacoTask4;

constexpr engine::Point kPlate{960, 560};
constexpr engine::Point kDone{1700, 900};
// The bottles in the tray on the left.
engine::Point bottle(int n) { return {240, 540 + (n - 2) * 260.0}; }

class Step4Test : public MacoFixture {
protected:
    std::shared_ptr<MacoTask4> started() {
        auto s = hostStep<MacoTask4>("MacoStep4");
        s->start();
        run(1600);
        EXPECT_TRUE(s->sauce->toolsEnabled());
        return s;
    }
    // Picks bottle n and holds it over the plate for `frames` frames.
    void pourOver(int n, int frames) {
        pressAt(bottle(n));
        h.frames(1);
        moveTo(kPlate, 1, frames);
    }
    void letGo() {
        releaseAt(kPlate);
        run(600);
    }
};

struct SauceCase {
    int sauce;
    bool chili;
    bool mustard;
};

class SaucePickTest : public Step4Test, public ::testing::WithParamInterface<SauceCase> {};

TEST_P(SaucePickTest, ThePickedSauceIsTheWrapsResultAndItsFlagsAfterDone) {
    const auto c = GetParam();
    auto s = hostStep<MacoTask4>("MacoStep4");
    EXPECT_FALSE(s->coffee->visible());
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_EQ(s->jiang->currentFrame(), 4);
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    s->start();
    EXPECT_EQ(logs(), std::vector<std::string>{"墨西哥卷Step4开始"});
    run(1600);
    EXPECT_DOUBLE_EQ(s->diskView->y(), s->posObj.at("diskView").y);
    EXPECT_DOUBLE_EQ(s->diskView->alpha(), 1);
    EXPECT_DOUBLE_EQ(s->tools->alpha(), 1);
    EXPECT_EQ(s->step, 1);

    pourOver(c.sauce, 10);
    EXPECT_EQ(s->step, MacoTask4::STEP_DAO);
    EXPECT_EQ(GameData::macoType, c.sauce);
    EXPECT_EQ(GameData::hasLaJiao, c.chili);
    EXPECT_EQ(GameData::hasJieMe, c.mustard);
    EXPECT_EQ(s->jiang->currentFrame(), c.sauce);
    EXPECT_GT(s->container->numChildren(), 0);
    letGo();
    EXPECT_EQ(s->step, MacoTask4::STEP_END);
    EXPECT_TRUE(s->tools->getChildByName("t" + std::to_string(c.sauce))->visible()) << "back in the tray";

    tap(kDone);
    EXPECT_EQ(GameData::macoType, c.sauce);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 1);
    EXPECT_TRUE(s->coffee->visible());
    run(300);
    EXPECT_DOUBLE_EQ(s->coffee->x(), s->posObj.at("coffee").x);
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj.at("tools").x - 1000);
    EXPECT_EQ(logs(), (std::vector<std::string>{"墨西哥卷Step4开始", "墨西哥卷step4结束"}));
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

INSTANTIATE_TEST_SUITE_P(Sauces, SaucePickTest,
                         ::testing::Values(SauceCase{1, false, false}, SauceCase{2, true, false},
                                           SauceCase{3, false, true}));

TEST_F(Step4Test, ANewPickReplacesTheSauceAndTheLastPickWins) {
    auto s = started();
    pourOver(2, 20);
    letGo();
    ASSERT_TRUE(GameData::hasLaJiao);
    EXPECT_NEAR(s->jiang->alpha(), 0.4, 0.05);
    pressAt(bottle(1));
    h.frames(1);
    EXPECT_EQ(s->container->numChildren(), 0) << "the chili blobs are gone";
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
    EXPECT_EQ(s->jiang->currentFrame(), 1);
    EXPECT_FALSE(GameData::hasLaJiao);
    EXPECT_FALSE(GameData::hasJieMe);
    EXPECT_EQ(GameData::macoType, 1);
    letGo();
    tap(kDone);
    EXPECT_EQ(GameData::macoType, 1);
    EXPECT_FALSE(GameData::hasLaJiao);
}

TEST_F(Step4Test, ABottleHeldStillOverThePlateAddsABlobAndAlphaEveryTickAndTiltsOnlyThere) {
    auto s = started();
    pourOver(3, 5);
    const int blobs = s->container->numChildren();
    const double alpha = s->jiang->alpha();
    h.frames(10);
    EXPECT_EQ(s->container->numChildren(), blobs + 10);
    EXPECT_NEAR(s->jiang->alpha(), alpha + 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(s->dao->rotation(), 0);
    moveTo({1700, 200}, 1, 8);  // more than 510 from the plate
    EXPECT_DOUBLE_EQ(s->dao->rotation(), 88);
    EXPECT_EQ(s->container->numChildren(), blobs + 10) << "none outside";
    moveTo({960, 950}, 1, 8);  // close, but below y 900
    EXPECT_DOUBLE_EQ(s->dao->rotation(), 88);
    moveTo(kPlate, 1, 8);
    EXPECT_DOUBLE_EQ(s->dao->rotation(), 0);
    letGo();
}

TEST_F(Step4Test, DonePopsUpOnceAndEndsTheStepEvenWhileABottleIsHeld) {
    auto s = started();
    pourOver(1, 3);
    letGo();
    run(600);
    auto pulse = s->sauce->doneHint();
    pressAt(bottle(2));
    EXPECT_DOUBLE_EQ(s->btnDone->scaleX(), 1) << "no second pop-up";
    EXPECT_EQ(s->sauce->doneHint(), pulse) << "nor a second pulse";
    moveTo(kPlate, 1, 3);
    tap(kDone);
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_FALSE(s->dao->visible());
    EXPECT_EQ(s->step, MacoTask4::STEP_END);
    EXPECT_EQ(GameData::macoType, 2);
    EXPECT_TRUE(GameData::hasLaJiao);
    // The finger still holding lets go: the pour sound ends with it.
    releaseAt(kPlate);
    h.frames(1);
    EXPECT_TRUE(silent("fx_jia_jiang"));
    EXPECT_EQ(countStarted("FX_COMPLETE"), 1);
}

TEST_F(Step4Test, DestroyedWhilePouringNoBlobIsAddedAndNothingEnds) {
    auto s = started();
    pourOver(1, 3);
    s->destroy();
    const int blobs = s->container->numChildren();
    h.frames(10);
    releaseAt(kPlate);
    run(600);
    tap(kDone);
    EXPECT_EQ(s->container->numChildren(), blobs);
    EXPECT_TRUE(silent("fx_jia_jiang"));
    EXPECT_EQ(countStarted("FX_COMPLETE"), 0);
}

}  // namespace
}  // namespace maco_test
