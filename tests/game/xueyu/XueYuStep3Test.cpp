#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "XueYuFixture.hpp"
#include "game/ui/xueyu/XueYuTask3.hpp"
#include "game/vo/GameData.hpp"

namespace xueyu_test {
namespace {

using game::GameData;
using game::XueYuTask3;

constexpr engine::Point kPlate{960, 560};
constexpr engine::Point kDone{1700, 900};
engine::Point iconAt(int n) { return {240, 540 + (n - 2) * 260.0}; }

class XueYuStep3Test : public XueYuFixture {
protected:
    std::shared_ptr<XueYuTask3> ready() {
        auto s = hostStarted<XueYuTask3>("XueYuStep3");
        run(1600);
        EXPECT_TRUE(s->sauce->toolsEnabled());
        return s;
    }
    // Picks sauce n, pours over the plate for a few ticks and lets go.
    void pickAndPour(int n, int ticks = 5) {
        pressAt(iconAt(n));
        h.frames(1);
        moveTo(kPlate, 1, ticks);
        releaseAt(kPlate);
    }
};

TEST_F(XueYuStep3Test, ThePlateRisesFadingInAndTheTrayFollowsASecondLater) {
    auto s = hostStep<XueYuTask3>("XueYuStep3");
    for (auto* o : {s->coffee.get(), s->chazi.get(), s->tools.get(), s->btnDone.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    EXPECT_DOUBLE_EQ(s->diskView->alpha(), 0);
    EXPECT_EQ(s->jiang->currentFrame(), 4);
    EXPECT_EQ(s->dao->currentFrame(), 4);

    s->start();
    EXPECT_EQ(logs().back(), "香煎鳕鱼step3开始");
    EXPECT_DOUBLE_EQ(s->diskView->y(), s->posObj["diskView"].y + 1000);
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
    for (const Case c : {Case{2, true, false}, Case{3, false, true}, Case{1, false, false}, Case{2, true, false}}) {
        pickAndPour(c.n);
        EXPECT_EQ(GameData::xueYuType, c.n);
        EXPECT_EQ(GameData::hasLaJiao, c.chili) << c.n;
        EXPECT_EQ(GameData::hasJieMe, c.mustard) << c.n;
        EXPECT_EQ(s->jiang->currentFrame(), c.n);
        EXPECT_GT(s->jiang->alpha(), 0.05);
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

TEST_F(XueYuStep3Test, TheBottleTiltsOverThePlateAndNothingPoursAtTheBottomEdge) {
    auto s = ready();
    pressAt(iconAt(1));
    EXPECT_DOUBLE_EQ(s->dao->rotation(), 87.8);
    EXPECT_EQ(s->step, 1) << "the phase follows on the next tick";
    h.frames(1);
    EXPECT_EQ(s->step, XueYuTask3::STEP_DAO);
    EXPECT_EQ(countStarted("fx_jia_jiang"), 1);
    // Close to the plate but at y 900 or lower on screen: no pour.
    moveTo({960, 920}, 1, 6);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
    EXPECT_EQ(s->container->numChildren(), 0);
    moveTo(kPlate, 1, 6);
    EXPECT_NEAR(s->dao->rotation(), -24, 1e-9);
    EXPECT_NEAR(s->jiang->alpha(), 0.02 * s->container->numChildren(), 1e-9) << "one blob and 0.02 a tick";
    moveTo({1700, 300}, 1, 6);
    EXPECT_NEAR(s->dao->rotation(), 0, 1e-9);
    const int blobs = s->container->numChildren();
    h.frames(3);
    EXPECT_EQ(s->container->numChildren(), blobs);
    releaseAt({1700, 300});
    EXPECT_TRUE(silent("fx_jia_jiang"));
}

TEST_F(XueYuStep3Test, ATapOnABottleIsAPickAndDoneServesTheSauceFully) {
    auto s = ready();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    tap(iconAt(3));
    EXPECT_TRUE(s->btnDone->visible());
    EXPECT_DOUBLE_EQ(s->btnDone->scaleX(), 0) << "Done grows in";
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
    run(600);
    EXPECT_DOUBLE_EQ(s->btnDone->scaleX(), 1);
    GameData::xueYuType = 0;  // Done writes it again from the plate
    tap(kDone);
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
    tap(kDone);
    EXPECT_EQ(countStarted(game::SubTaskBase::COMPLETE_SOUND), 1);
}

TEST_F(XueYuStep3Test, DestroyedWhilePouringItStopsTheLoopAndPoursNoMore) {
    auto s = ready();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    pressAt(iconAt(2));
    h.frames(1);
    moveTo(kPlate, 1, 3);
    s->destroy();
    EXPECT_TRUE(silent("fx_jia_jiang"));
    const int blobs = s->container->numChildren();
    moveTo({900, 500}, 1, 4);
    releaseAt({900, 500});
    EXPECT_EQ(s->container->numChildren(), blobs);
    tap(kDone);
    run(1000);
    EXPECT_FALSE(completed);
    s->destroy();
}

}  // namespace
}  // namespace xueyu_test
