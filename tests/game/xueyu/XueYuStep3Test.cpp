/*
 * Plays the cod's sauce step with simulated fingers and checks the clips, the sauce written to
 * GameData and the log as time is run on. A test calls hosted() to look at the step before it
 * starts, or ready() to get it with the tray in and the bottles answering. Both record where the
 * plate, Done and the bottles are, so one of them has to run before iconAt() or pickAndPour(). The
 * picks are read from static GameData fields, not from the step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/PlatedSauceMoves.hpp"
#include "game/ui/xueyu/XueYuTask3.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace xueyu_test {
namespace {

using game::GameData;
using game::XueYuTask3;

// The cod's own sauce step; what it shares with the wrap's is in
// tests/game/families/PlatedSauceCourseTest.cpp.
class XueYuStep3Test : public test_support::KitchenFixture {
protected:
    XueYuStep3Test() : KitchenFixture({game::Constant::FOOD_XUE_YU}) {}

    // Hosted; the places the fingers aim at read from its clips.
    std::shared_ptr<XueYuTask3> hosted() {
        auto s = hostStep<XueYuTask3>("XueYuStep3");
        at = plated_sauce_test::placesOf(*s, "diskView");
        plate = at.plate;
        done = at.done;
        return s;
    }
    std::shared_ptr<XueYuTask3> ready() {
        auto s = hosted();
        s->start();
        // The plate takes 600 ms and the tray is in 1000 ms after that, so by 1600 ms the bottles
        // must answer.
        run(1600);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result does not allow.
        EXPECT_TRUE(s->sauce->toolsEnabled());
        return s;
    }
    engine::Point iconAt(int n) const { return at.bottle(n); }
    // Picks sauce n, pours over the plate for a few ticks and lets go.
    void pickAndPour(int n, int ticks = 5) {
        plated_sauce_test::pourOver(h, iconAt(n), plate, ticks);
    }

    plated_sauce_test::SaucePlaces at;
    engine::Point plate, done;
};

TEST_F(XueYuStep3Test, ThePlateRisesFadingInAndTheTrayFollowsASecondLater) {
    auto s = hosted();
    for (auto* o : {s->coffee.get(), s->chazi.get(), s->tools.get(), s->btnDone.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    EXPECT_DOUBLE_EQ(s->diskView->alpha(), 0);
    EXPECT_EQ(s->jiang->currentFrame(), 4);
    EXPECT_EQ(s->dao->currentFrame(), 4);

    s->start();
    EXPECT_EQ(logs().back(), "香煎鳕鱼step3开始");
    EXPECT_DOUBLE_EQ(s->diskView->y(), s->posObj["diskView"].y + 1000);
    // Visible already, but transparent and 1000 px to the left, so visibility alone does not tell
    // that the tray is in.
    EXPECT_TRUE(s->tools->visible());
    EXPECT_DOUBLE_EQ(s->tools->alpha(), 0);
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj["tools"].x - 1000);
    run(600);
    EXPECT_DOUBLE_EQ(s->diskView->y(), s->posObj["diskView"].y);
    EXPECT_DOUBLE_EQ(s->diskView->alpha(), 1);
    EXPECT_DOUBLE_EQ(s->tools->alpha(), 0) << "the tray waits its second";
    tap(iconAt(2));
    EXPECT_EQ(GameData::xueYuType, 0) << "no pick before the tray is in";
    run(1000);
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj["tools"].x);
    EXPECT_DOUBLE_EQ(s->tools->alpha(), 1);
    EXPECT_TRUE(s->sauce->toolsEnabled());
    EXPECT_FALSE(s->btnDone->visible()) << "Done waits for the first pick";
    EXPECT_EQ(s->step, XueYuTask3::STEP_READY);
}

// Every pick writes the sauce and both flags; the last pick wins and the
// plate shows only its sauce.
TEST_F(XueYuStep3Test, EveryPickWritesTheSauceAndTheFlagsAndTheLastOneWins) {
    struct Case {
        int n;
        bool chili, mustard;
    };
    auto s = ready();
    // Each later pick has something to undo: 3 after 2 must drop the chili flag, 1 after 3 the
    // mustard flag, and the closing 2 shows that an earlier sauce can be chosen again.
    for (const Case c : {Case{2, true, false}, Case{3, false, true}, Case{1, false, false}, Case{2, true, false}}) {
        pickAndPour(c.n);
        EXPECT_EQ(GameData::xueYuType, c.n);
        EXPECT_EQ(GameData::hasLaJiao, c.chili) << c.n;
        EXPECT_EQ(GameData::hasJieMe, c.mustard) << c.n;
        EXPECT_EQ(s->jiang->currentFrame(), c.n);
        EXPECT_GT(s->jiang->alpha(), 0.05);
        // An empty container would let the loop below pass without looking at a single blob.
        ASSERT_GT(s->container->numChildren(), 0);
        for (int i = 0; i < s->container->numChildren(); ++i) {
            auto blob = std::dynamic_pointer_cast<engine::MovieClip>(s->container->getChildAt(i));
            ASSERT_TRUE(blob);
            EXPECT_EQ(blob->currentFrame(), c.n) << "only the last sauce's blobs stay";
        }
        h.frames(1);
        EXPECT_EQ(s->step, XueYuTask3::STEP_END) << "released";
        run(600);  // the bottle flies back to its icon
        EXPECT_TRUE(s->sauce->toolsEnabled()) << c.n;
        EXPECT_EQ(s->dao->currentFrame(), 4);
        EXPECT_NEAR(s->dao->rotation(), 88, 1e-9);
    }
}

TEST_F(XueYuStep3Test, ATapOnABottleIsAPickAndDoneServesTheSauceFully) {
    auto s = ready();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    // Nothing is poured in this test. The sauce layer stays at alpha 0, so the alpha of 1 further
    // down can come from Done alone.
    tap(iconAt(3));
    EXPECT_TRUE(s->btnDone->visible());
    EXPECT_DOUBLE_EQ(s->btnDone->scaleX(), 0) << "Done grows in";
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
    run(600);
    EXPECT_DOUBLE_EQ(s->btnDone->scaleX(), 1);
    GameData::xueYuType = 0;  // Done writes it again from the plate
    tap(done);
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_EQ(GameData::xueYuType, 3);
    EXPECT_TRUE(GameData::hasJieMe);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 1);
    EXPECT_FALSE(s->dao->visible());
    EXPECT_EQ(logs().back(), "香煎鳕鱼step3结束");
    EXPECT_EQ(s->step, XueYuTask3::STEP_END);
    EXPECT_TRUE(s->coffee->visible());
    EXPECT_DOUBLE_EQ(s->coffee->alpha(), 0);
    EXPECT_DOUBLE_EQ(s->chazi->x(), s->posObj["chazi"].x + 800);
    // At 100 ms the cup is on its way while the fork still waits. 400 ms later both are home, so
    // the fork, setting off at 200 ms, has at most 300 ms for its flight.
    run(100);
    EXPECT_LT(s->coffee->x(), s->posObj["coffee"].x + 800);
    EXPECT_DOUBLE_EQ(s->chazi->x(), s->posObj["chazi"].x + 800) << "the fork comes 0.2 s after the cup";
    run(400);
    EXPECT_DOUBLE_EQ(s->coffee->x(), s->posObj["coffee"].x);
    EXPECT_DOUBLE_EQ(s->coffee->alpha(), 1);
    EXPECT_DOUBLE_EQ(s->chazi->x(), s->posObj["chazi"].x);
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj["tools"].x - 1000);
    EXPECT_DOUBLE_EQ(s->tools->alpha(), 0);
    tap(iconAt(1));
    EXPECT_EQ(GameData::xueYuType, 3) << "no pick after Done";
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
    // Another tap on Done after completion must not end the step again, which would bring the
    // sound count to 2.
    tap(done);
    EXPECT_EQ(countStarted(game::SubTaskBase::COMPLETE_SOUND), 1);
}

}  // namespace
}  // namespace xueyu_test
