/*
 * Plays the spaghetti's last step with simulated fingers: the plate rises, the meat sauce pan is
 * emptied over it, the tray of bottles comes in, and a sauce is picked, poured and served with
 * Done. The helpers build on each other, hosted() giving the step before its start, started() the
 * pan ready to be taken and choosing() the bottles ready to be pressed. Picks are read from static
 * GameData fields, while the pouring is judged by the sauce layer's alpha, the blobs in the
 * container and the looping sound. The last test ends the step in the middle of a pour.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/PlatedSauceMoves.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/yimian/YiMianTask4.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace yimian_test {
namespace {

using game::GameData;
using game::SauceChoice;
using game::YiMianTask4;
using Hints = game::HintController;

class YiMianStep4Test : public test_support::KitchenFixture {
protected:
    YiMianStep4Test() : KitchenFixture({game::Constant::FOOD_YI_MIAN}) {}

    // Hosted; the places the fingers aim at read from its clips: the meat
    // sauce pan's handle (152 px right of its place), the plate, Done and
    // the bottles.
    std::shared_ptr<YiMianTask4> hosted() {
        auto s = hostStep<YiMianTask4>("YiMianStep4");
        const engine::Point meatPan = home(*s, "rouJiangAni");
        pan = {meatPan.x + 152, meatPan.y};
        at = plated_sauce_test::placesOf(*s, "diskView");
        plate = at.plate;
        done = at.done;
        return s;
    }
    static engine::Point home(const YiMianTask4& s, const char* name) {
        // posObj holds the resting places in the view's own coordinates, while fingers press in
        // stage coordinates. The clip's present position would not do, because before start()
        // clips can stand away from their resting places.
        const auto& p = s.posObj.at(name);
        return s.view->localToGlobal({p.x, p.y});
    }
    engine::Point bottle(int n) const { return at.bottle(n); }
    std::shared_ptr<YiMianTask4> started() {
        auto s = hosted();
        s->start();
        // 600 ms for the plate to rise and 2000 ms more until the meat sauce pan is in place.
        run(2600);
        EXPECT_EQ(s->meatSauce->state(), game::ReleaseDrop::State::Enabled);
        return s;
    }
    // The meat sauce on the plate, the tray in: the bottles take presses.
    std::shared_ptr<YiMianTask4> choosing() {
        auto s = started();
        // A tap is enough, because the pan needs no aiming: it pours wherever it is let go.
        tap(pan);
        EXPECT_TRUE(h.runUntil([&] { return s->sauce->toolsEnabled(); }, 100));
        return s;
    }
    // Picks bottle n, pours over the plate for ten frames, lets go and waits
    // for the bottle to be back.
    void pour(YiMianTask4& s, int n) {
        plated_sauce_test::pourOver(h, bottle(n), plate, 10);
        // The next pick depends on this wait, since a press counts only while the bottles answer.
        EXPECT_TRUE(h.runUntil([&] { return s.sauce->toolsEnabled(); }, 60));
    }

    // Filled by hosted(), so the helpers that aim at a place need a hosted step first.
    plated_sauce_test::SaucePlaces at;
    engine::Point pan, plate, done;
};

TEST_F(YiMianStep4Test, ThePlateRisesAndTheMeatSaucePanComesTwoSecondsLater) {
    auto s = hosted();
    for (auto* o : {s->coffee.get(), s->chazi.get(), s->btnDone.get(), s->rouJiangAni.get(), s->tools.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    EXPECT_FALSE(s->rouJiang->visible());
    EXPECT_EQ(s->jiang->currentFrame(), SauceChoice::NONE_FRAME);
    EXPECT_DOUBLE_EQ(s->diskView->y(), s->posObj["diskView"].y + 1000);
    EXPECT_DOUBLE_EQ(s->diskView->alpha(), 0);
    s->start();
    run(600);
    EXPECT_NEAR(s->diskView->y(), s->posObj["diskView"].y, 1e-9);
    EXPECT_DOUBLE_EQ(s->rouJiangAni->alpha(), 0);
    run(2000);
    EXPECT_NEAR(s->rouJiangAni->x(), s->posObj["rouJiangAni"].x, 1e-9);
    EXPECT_EQ(Hints::getInstance()->pendingCount(Hints::HintKind::Slide), 1u);
    EXPECT_TRUE(logs().empty()) << "no event at the start";
}

TEST_F(YiMianStep4Test, ThePanPoursWhereverItIsLetGoThenTheTrayFadesInAndOnlyThenTheBottlesAnswer) {
    auto s = started();
    // Far from the plate on purpose. Let go here, the pan still has to fly to its pouring place at
    // (1236, 113).
    dragHold(pan, {300, 300}, 3);
    EXPECT_EQ(Hints::getInstance()->pendingCount(Hints::HintKind::Slide), 0u);
    EXPECT_DOUBLE_EQ(s->rouJiangAni->scaleX(), 1) << "the pan neither grows";
    EXPECT_DOUBLE_EQ(s->rouJiangAni->rotation(), 0) << "nor tilts";
    releaseAt({300, 300});
    run(550);
    EXPECT_NEAR(s->rouJiangAni->x(), 1236, 1e-9);
    EXPECT_NEAR(s->rouJiangAni->y(), 113, 1e-9);
    EXPECT_TRUE(s->rouJiang->visible());
    pressAt(bottle(1));  // the tray is not in yet
    releaseAt(bottle(1));
    EXPECT_EQ(s->sauce->choice(), 0);
    ASSERT_TRUE(h.runUntil([&] { return !s->rouJiangAni->visible(); }, 40));
    EXPECT_NEAR(s->rouJiang->alpha(), 1, 1e-9);
    EXPECT_TRUE(s->tools->visible());
    // The pan has just vanished and the tray is still fading in; the 550 ms below bring it to its
    // place and to full alpha.
    EXPECT_LT(s->tools->alpha(), 1);
    run(550);
    EXPECT_NEAR(s->tools->x(), s->posObj["tools"].x, 1e-9);
    EXPECT_NEAR(s->tools->alpha(), 1, 1e-9);
    EXPECT_TRUE(s->sauce->toolsEnabled());
}

struct Pick {
    int n;
    bool chili;
    bool mustard;
};

class YiMianSaucePick : public YiMianStep4Test, public ::testing::WithParamInterface<Pick> {};

TEST_P(YiMianSaucePick, APickWritesTheSauceAndItsFlagsAndPoursOverThePlate) {
    const auto p = GetParam();
    auto s = choosing();
    // The press alone makes the pick: the data, the frames, the turn of the bottle and the sound
    // are all checked before the finger moves or lifts.
    pressAt(bottle(p.n));
    EXPECT_EQ(GameData::yimianType, p.n);
    EXPECT_EQ(GameData::hasLaJiao, p.chili);
    EXPECT_EQ(GameData::hasJieMe, p.mustard);
    EXPECT_EQ(s->jiang->currentFrame(), p.n);
    EXPECT_EQ(s->dao->currentFrame(), p.n);
    EXPECT_DOUBLE_EQ(s->dao->rotation(), 87.8);
    EXPECT_EQ(countStarted("fx_jia_jiang"), 1);
    h.frames(1);
    moveTo(plate, 1, 10);
    // Ten steps of 0.02 make 0.2. One step more or less is allowed, so 0.18 to 0.22 passes.
    EXPECT_NEAR(s->jiang->alpha(), 0.02 * 10, 0.02 + 1e-9);
    EXPECT_GT(s->container->numChildren(), 5);
    releaseAt(plate);
    EXPECT_TRUE(silent("fx_jia_jiang"));
}

INSTANTIATE_TEST_SUITE_P(Sauces, YiMianSaucePick,
                         ::testing::Values(Pick{1, false, false}, Pick{2, true, false}, Pick{3, false, true}),
                         [](const auto& info) { return "sauce" + std::to_string(info.param.n); });

TEST_F(YiMianStep4Test, ShortPoursDuringAPraiseVoiceSoundTheSauceLoopOnlyWhilePouring) {
    auto s = choosing();
    // The closing false leaves the finger down after one tick of pouring, so that letting go is
    // left to the second function.
    expectLoopOnlyWhilePouring(
        "fx_jia_jiang", [&] { plated_sauce_test::pourOver(h, bottle(2), plate, 1, false); },
        [&] {
            releaseAt(plate);
            // Waits until the bottles answer, so that another pour can follow at once.
            EXPECT_TRUE(h.runUntil([&] { return s->sauce->toolsEnabled(); }, 60));
        });
}

TEST_F(YiMianStep4Test, TheLastPickWinsAndClearsTheEarlierSauce) {
    auto s = choosing();
    pour(*s, 2);
    // Without blobs from sauce 2 the empty container after the next press would prove nothing.
    ASSERT_GT(s->container->numChildren(), 0);
    // Pressing another bottle is enough to clear the plate. The blobs, the layer's alpha and the
    // chili flag go before a drop of sauce 1 is poured.
    pressAt(bottle(1));
    EXPECT_EQ(s->container->numChildren(), 0);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
    EXPECT_EQ(GameData::yimianType, 1);
    EXPECT_FALSE(GameData::hasLaJiao);
    EXPECT_FALSE(GameData::hasJieMe);
    releaseAt(bottle(1));
}

TEST_F(YiMianStep4Test, NearThePlateButAtY900OrBelowNothingPours) {
    auto s = choosing();
    pressAt(bottle(3));
    h.frames(1);
    // Straight below the plate's centre, which lies at y 560, so the height alone rules the pour
    // out. The limit is exclusive: at exactly 900 nothing falls.
    moveTo({plate.x, 900}, 1, 10);  // 340 from the plate's centre
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
    EXPECT_EQ(s->container->numChildren(), 0);
    EXPECT_NEAR(s->dao->rotation(), 87.8, 1e-9) << "it turns only inside the area";
    releaseAt({plate.x, 900});
}

TEST_F(YiMianStep4Test, DoneFinishesTheSauceServesCoffeeAndForkAndEndsTheStep) {
    auto s = choosing();
    pressAt(bottle(2));
    releaseAt(bottle(2));  // a pick without pouring: the sauce is still invisible
    EXPECT_TRUE(s->btnDone->visible());
    ASSERT_TRUE(h.runUntil([&] { return s->sauce->toolsEnabled(); }, 60));
    run(600);
    tap(done);
    EXPECT_FALSE(s->btnDone->visible());
    // Done brings the layer to full alpha however little was poured, here from 0.
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 1);
    EXPECT_EQ(GameData::yimianType, 2);
    EXPECT_TRUE(GameData::hasLaJiao);
    // Comparing the whole list also shows that neither the start nor the pick has logged an event.
    EXPECT_EQ(logs(), std::vector<std::string>{"意面step4结束"});
    EXPECT_TRUE(s->coffee->visible());
    run(500);
    EXPECT_NEAR(s->coffee->x(), s->posObj["coffee"].x, 1e-9);
    EXPECT_NEAR(s->chazi->x(), s->posObj["chazi"].x, 1e-9);
    EXPECT_NEAR(s->tools->alpha(), 0, 1e-9);
    EXPECT_NEAR(s->tools->x(), s->posObj["tools"].x - 1000, 1e-9);
    // The stored place is where the bottle stood while the tray was in, so this presses the spot
    // it has left.
    pressAt(bottle(1));
    EXPECT_EQ(GameData::yimianType, 2) << "the tray is gone";
    ASSERT_TRUE(h.runUntil([&] { return countStarted("FX_COMPLETE") > 0; }, 60));
}

TEST_F(YiMianStep4Test, DestroyedWithABottleInHandItStopsTheLoopAndPoursNoMore) {
    auto s = choosing();
    pressAt(bottle(1));
    h.frames(1);
    moveTo(plate, 1, 3);
    // Taken while the pour is still running, so that growth after destroy() would show as a
    // difference.
    const int blobs = s->container->numChildren();
    const double alpha = s->jiang->alpha();
    s->destroy();
    EXPECT_TRUE(silent("fx_jia_jiang"));
    // Still over the plate but 50 px to the right. A live step would go on pouring here and move
    // the bottle along.
    moveTo({plate.x + 50, plate.y}, 1, 10);
    EXPECT_EQ(s->container->numChildren(), blobs);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), alpha);
    EXPECT_NEAR(s->dao->x(), plate.x, 1e-9) << "the pourer follows no finger";
    releaseAt(plate);
    // Leaves time for anything still pending to act, then tries Done as well: neither may log the
    // end or play the completion sound.
    run(1000);
    tap(done);
    EXPECT_TRUE(logs().empty());
    EXPECT_EQ(countStarted("FX_COMPLETE"), 0);
}

}  // namespace
}  // namespace yimian_test
