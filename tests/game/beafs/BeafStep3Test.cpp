/*
 * Checks the last steak step, where a bottle is picked from a row, poured over the plate and
 * confirmed with Done. Every pick writes the chosen sauce to the static GameData, restarts the
 * sauce layer and closes the row until the bottle is back. The tests therefore wait for the row to
 * open before each new pick, and one presses Done inside that wait on purpose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/PlatedSauceMoves.hpp"
#include "game/ui/beafs/BeafTask3.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace beaf_test {
namespace {

using game::BeafTask3;
using game::GameData;

class BeafStep3Test : public test_support::KitchenFixture {
protected:
    BeafStep3Test() : KitchenFixture({game::Constant::FOOD_BEAF}) {}

    // Hosted; the places the fingers aim at read from its clips.
    std::shared_ptr<BeafTask3> hosted() {
        auto s = hostStep<BeafTask3>("BeafStep3");
        at = plated_sauce_test::placesOf(*s, "plante");
        plate = at.plate;
        done = at.done;
        return s;
    }
    // Sauce n's bottle in the row.
    engine::Point toolAt(int n) const { return at.bottle(n); }
    // No start() call is needed here: running the time is enough for the plate and the row to come
    // in.
    std::shared_ptr<BeafTask3> ready() {
        auto s = hosted();
        run(2700);
        EXPECT_TRUE(s->sauce->toolsEnabled());
        return s;
    }
    // Picks sauce n, pours over the plate for a few ticks and lets go.
    void pickAndPour(int n, int ticks = 5) {
        plated_sauce_test::pourOver(h, toolAt(n), plate, ticks);
    }

    // Filled by hosted(); plate and done are copies taken from it there.
    plated_sauce_test::SaucePlaces at;
    engine::Point plate, done;
};

TEST_F(BeafStep3Test, TheIntroBringsThePlateAndThenTheRow) {
    auto s = hosted();
    EXPECT_DOUBLE_EQ(s->plante->y(), s->posObj["plante"].y + 1500);
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj["tools"].x - 800);
    EXPECT_FALSE(s->jiangliao->visible());
    // A pick shows the frame of its sauce number, 1 to 3, so frame 4 belongs to no sauce.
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
    // The order makes each pick undo the one before: after 3 sets the mustard flag, 2 must clear
    // it and set chili, and 1 must clear both. The repeated 1 shows that picking the same sauce
    // again still works.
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

TEST_F(BeafStep3Test, ShortPoursDuringAPraiseVoiceSoundTheSauceLoopOnlyWhilePouring) {
    auto s = ready();
    const engine::Point bottle = toolAt(1);
    // The finger is left down over the plate here, because the release belongs to the second
    // function.
    expectLoopOnlyWhilePouring(
        "fx_jia_jiang", [&] { plated_sauce_test::pourOver(h, bottle, plate, 1, false); },
        [&] {
            releaseAt(plate);
            // The next press finds its bottle only once the row is open again.
            EXPECT_TRUE(h.runUntil([&] { return s->sauce->toolsEnabled(); }, 60));
        });
}

TEST_F(BeafStep3Test, DoneWhileTheBottleFliesBackEndsTheStepWithoutReopeningTheRow) {
    auto s = ready();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    pickAndPour(2);
    h.frames(2);
    tap(done);
    EXPECT_TRUE(s->sauce->isDone());
    EXPECT_EQ(logs().back(), "牛排step3结束");
    // Longer than the 600 ms in which a bottle gets home, so a row reopened by its landing would
    // show here.
    run(700);
    EXPECT_FALSE(s->sauce->toolsEnabled());
    // Five ticks of pouring leave the layer only partly visible; Done brings it to full.
    EXPECT_DOUBLE_EQ(s->jiangliao->alpha(), 1);
    EXPECT_NEAR(s->plante->x(), s->posObj["plante"].x, 1e-9) << "the plate stays";
    EXPECT_EQ(GameData::beafType, 2);
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

}  // namespace
}  // namespace beaf_test
