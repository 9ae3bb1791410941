/*
 * Drives the sauce step alone, from its entrance through a pick and a pour to Done, and reads the
 * result both from the step's clips and from the static GameData. A press on a bottle picks the
 * sauce, holding it over the plate pours, letting go ends the pour, and Done closes the step. The
 * tests stop between those moments, because the step number, the sauce clip and the flags change
 * at different ones. The helpers aim at places that hosted() fills in, so it has to run first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/PlatedSauceMoves.hpp"
#include "game/ui/macos/MacoTask4.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace maco_test {
namespace {

using game::GameData;
using game::MacoTask4;

// The wrap's own sauce step; what it shares with the cod's is in
// PlatedSauceCourseTest.cpp.
class Step4Test : public test_support::KitchenFixture {
protected:
    Step4Test() : KitchenFixture({game::Constant::FOOD_MACO}) {}

    // Hosted; the places the fingers aim at read from its clips.
    std::shared_ptr<MacoTask4> hosted() {
        auto s = hostStep<MacoTask4>("MacoStep4");
        at = plated_sauce_test::placesOf(*s, "diskView");
        plate = at.plate;
        done = at.done;
        return s;
    }
    // The bottles in the tray on the left.
    engine::Point bottle(int n) const { return at.bottle(n); }
    std::shared_ptr<MacoTask4> started() {
        auto s = hosted();
        s->start();
        // Lets the entrance finish: the bottles must be enabled before a press can pick one.
        run(1600);
        EXPECT_TRUE(s->sauce->toolsEnabled());
        return s;
    }
    // Picks bottle n and holds it over the plate for `frames` frames.
    void pourOver(int n, int frames) {
        plated_sauce_test::pourOver(h, bottle(n), plate, frames, false);
    }
    void letGo() {
        releaseAt(plate);
        run(600);
    }

    // Set by hosted(); bottle(), pourOver() and letGo() have no real target before that.
    plated_sauce_test::SaucePlaces at;
    engine::Point plate, done;
};

// A bottle number with the flags it must leave: 2 sets only chili, 3 only mustard, and 1 neither.
struct SauceCase {
    int sauce;
    bool chili;
    bool mustard;
};

class SaucePickTest : public Step4Test, public ::testing::WithParamInterface<SauceCase> {};

TEST_P(SaucePickTest, ThePickedSauceIsTheWrapsResultAndItsFlagsAfterDone) {
    const auto c = GetParam();
    auto s = hosted();
    EXPECT_FALSE(s->coffee->visible());
    EXPECT_FALSE(s->btnDone->visible());
    // Frame 4 lies outside the 1 to 3 that the picks select, so the frame check after the pour
    // can't pass on a leftover.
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

    // The bottle is still held after this, which is why the step reads STEP_DAO here and STEP_END
    // only after letGo().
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

    tap(done);
    EXPECT_EQ(GameData::macoType, c.sauce);
    // Ten frames of pouring don't bring the sauce to full alpha (twenty give about 0.4 in the next
    // test), so the 1 here comes from Done.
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
                                           SauceCase{3, false, true}),
                         [](const auto& info) { return "sauce" + std::to_string(info.param.sauce); });

TEST_F(Step4Test, ANewPickReplacesTheSauceAndTheLastPickWins) {
    auto s = started();
    pourOver(2, 20);
    letGo();
    ASSERT_TRUE(GameData::hasLaJiao);
    // Partly faded in, so the drop to 0 at the next press is a visible change.
    EXPECT_NEAR(s->jiang->alpha(), 0.4, 0.05);
    // Only a press, with no move to the plate: the pick alone must clear the old blobs, alpha and
    // flags and set the new type.
    pressAt(bottle(1));
    h.frames(1);
    EXPECT_EQ(s->container->numChildren(), 0) << "the chili blobs are gone";
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
    EXPECT_EQ(s->jiang->currentFrame(), 1);
    EXPECT_FALSE(GameData::hasLaJiao);
    EXPECT_FALSE(GameData::hasJieMe);
    EXPECT_EQ(GameData::macoType, 1);
    letGo();
    tap(done);
    EXPECT_EQ(GameData::macoType, 1);
    EXPECT_FALSE(GameData::hasLaJiao);
}

TEST_F(Step4Test, DonePopsUpOnceAndEndsTheStepEvenWhileABottleIsHeld) {
    auto s = started();
    pourOver(1, 3);
    letGo();
    // The first pop-up has to be over, or its own scaling would upset the check for scale 1 below.
    run(600);
    auto pulse = s->sauce->doneHint();
    pressAt(bottle(2));
    EXPECT_DOUBLE_EQ(s->btnDone->scaleX(), 1) << "no second pop-up";
    EXPECT_EQ(s->sauce->doneHint(), pulse) << "nor a second pulse";
    moveTo(plate, 1, 3);
    tap(done);
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_FALSE(s->dao->visible());
    EXPECT_EQ(s->step, MacoTask4::STEP_END);
    // Bottle 2 counts from its press, so it replaces sauce 1 although it was not let go before
    // Done.
    EXPECT_EQ(GameData::macoType, 2);
    EXPECT_TRUE(GameData::hasLaJiao);
    // The finger still holding lets go: the pour sound ends with it.
    releaseAt(plate);
    h.frames(1);
    EXPECT_TRUE(silent("fx_jia_jiang"));
    EXPECT_EQ(countStarted("FX_COMPLETE"), 1);
}

}  // namespace
}  // namespace maco_test
