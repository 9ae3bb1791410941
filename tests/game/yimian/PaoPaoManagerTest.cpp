/*
 * Checks the boiling water's bubbles by ticking a PaoPaoManager by hand, so that the results
 * follow from the tick lengths. From start() a ramp of 5000 ms makes bubbles come faster, grow
 * larger and become more numerous; then the values hold and finished bubbles are started again in
 * place. After stop() the living bubbles run out and are removed. The manager keeps its bubbles in
 * items() and shows them as its children, so the two counts have to agree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>

#include "engine/display/Sprite.hpp"
#include "game/ui/yimian/PaoPaoManager.hpp"
#include "game/ui/yimian/WaterPaoPao.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace yimian_test {
namespace {

using game::PaoPaoManager;
using game::TickInfo;
using game::WaterPaoPao;

// The bubble effect on its own: the spaghetti's kitchen, the effect in a
// parent on the stage, ticked by hand.
class PaoPaoManagerTest : public test_support::KitchenFixture {
protected:
    PaoPaoManagerTest() : KitchenFixture({game::Constant::FOOD_YI_MIAN}) {}

    void SetUp() override {
        // The base goes first, since the library and the scene used below come from it. The bubble
        // class is bound before start(), so that the clip is known by the time a bubble is made.
        KitchenFixture::SetUp();
        WaterPaoPao::bind(h.library());
        parent = std::make_shared<engine::Sprite>();
        scene->addChild(parent);
        boil = std::make_shared<PaoPaoManager>();
        parent->addChild(boil);
        boil->start();
    }
    void ticks(int n, std::uint32_t dt) {
        for (int i = 0; i < n; ++i) boil->tick(TickInfo{dt});
    }

    std::shared_ptr<engine::Sprite> parent;
    std::shared_ptr<PaoPaoManager> boil;
};

TEST_F(PaoPaoManagerTest, TheFirstBubbleComesOnThe22ndTickOf40Ms) {
    // 21 ticks make 840 ms and 22 make 880. The first bubble comes before the 1000 ms interval of
    // a fresh start is over, as that interval shrinks while the boil goes on.
    ticks(21, 40);
    EXPECT_TRUE(boil->items().empty());
    EXPECT_EQ(boil->numChildren(), 0);
    ticks(1, 40);
    ASSERT_EQ(boil->items().size(), 1u);
    EXPECT_EQ(boil->getChildAt(0), boil->items()[0]);
    EXPECT_FALSE(h.traced("no library symbol"));
}

// The ramp ends on the values of the last tick at or before 5000 ms.
struct RampCase {
    std::uint32_t dt;
    double maxScale;
    int createInterval;
    unsigned maxParticles;
};

class PaoPaoRampTest : public PaoPaoManagerTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(PaoPaoRampTest, TheBoilHoldsTheValuesOfItsLastUpdateAndNeverExceedsItsBound) {
    const auto c = GetParam();
    std::size_t before = 0;
    // 20 s of ticks, 500 at 40 ms or 606 at 33 ms, leave about 15 s after the ramp for the bubbles
    // to fill up to the bound.
    for (int i = 0; i < 20000 / static_cast<int>(c.dt); ++i) {
        boil->tick(TickInfo{c.dt});
        // While running the number of bubbles only grows, within the bound.
        ASSERT_GE(boil->items().size(), before);
        ASSERT_LE(boil->items().size(), boil->maxParticles());
        before = boil->items().size();
    }
    EXPECT_NEAR(boil->maxScale(), c.maxScale, 1e-12);
    EXPECT_EQ(boil->createInterval(), c.createInterval);
    EXPECT_EQ(boil->maxParticles(), c.maxParticles);
    EXPECT_EQ(boil->items().size(), c.maxParticles);
    EXPECT_EQ(boil->numChildren(), static_cast<int>(c.maxParticles));
}

// 125 ticks of 40 ms hit 5000 ms exactly, so the ramp reaches its end values. At 33 ms the last
// tick inside it is the 151st, at 4983 ms: an even fall from 1000 to 50 gives 1000 - 950 * 4983 /
// 5000 = 53.2, held as 53, and the bound stops at 19.
INSTANTIATE_TEST_SUITE_P(TickLengths, PaoPaoRampTest,
                         ::testing::Values(RampCase{40, 1.0, 50, 20}, RampCase{33, 0.9983, 53, 19}),
                         [](const auto& info) { return "tick" + std::to_string(info.param.dt) + "ms"; });

TEST_F(PaoPaoManagerTest, CompleteFromTicksSumming5000Ms) {
    // Ticks of 1 ms put the sum at 4999 and then at 5000, which shows that 5000 itself already
    // counts as complete.
    ticks(4999, 1);
    EXPECT_FALSE(boil->isComplete());
    ticks(1, 1);
    EXPECT_TRUE(boil->isComplete());
    // Stopping does not take it back.
    boil->stop();
    ticks(1, 40);
    EXPECT_TRUE(boil->isComplete());
}

TEST_F(PaoPaoManagerTest, ABubbleSwellsRisesAndCollapsesOnTheTickThatReachesItsScale) {
    WaterPaoPao bubble;
    bubble.setY(100);
    bubble.start(0.5);
    // The scale grows by 0.04 a tick: 0.48 after 12 ticks, while the 13th would make 0.52 and
    // passes the limit of 0.5. That last tick still lifts the bubble, hence 10.4 px for 13 ticks
    // or 0.52 s.
    for (int i = 1; i <= 12; ++i) {
        bubble.tick(TickInfo{40});
        ASSERT_FALSE(bubble.isComplete) << "tick " << i;
    }
    EXPECT_NEAR(bubble.scaleX(), 0.48, 1e-9);
    EXPECT_DOUBLE_EQ(bubble.scaleY(), bubble.scaleX());
    bubble.tick(TickInfo{40});
    EXPECT_TRUE(bubble.isComplete);
    EXPECT_EQ(bubble.scaleX(), 0);
    EXPECT_NEAR(bubble.y(), 100 - 10.4, 1e-9);
    // A collapsed bubble stays still until it is started again.
    bubble.tick(TickInfo{40});
    EXPECT_NEAR(bubble.y(), 100 - 10.4, 1e-9);
    EXPECT_EQ(bubble.scaleX(), 0);
}

TEST_F(PaoPaoManagerTest, BubblesAreReusedInPlaceWithinTheSquareAndScaleRange) {
    ticks(250, 40);  // the ramp is over and every bubble made
    ASSERT_EQ(boil->items().size(), 20u);
    std::set<const WaterPaoPao*> first;
    for (const auto& b : boil->items()) first.insert(b.get());
    for (int i = 0; i < 100; ++i) {
        boil->tick(TickInfo{40});
        for (const auto& b : boil->items()) {
            ASSERT_TRUE(first.count(b.get())) << "a bubble was made anew";
            EXPECT_GE(b->x(), -125);
            EXPECT_LT(b->x(), 125);
            EXPECT_LT(b->y(), 125);
            // The scale grows by 1 a second, so a limit below 1.3 means less than 1.3 s of rising
            // from a start no higher than -125.
            EXPECT_GE(b->y(), -125 - 1.3 * WaterPaoPao::RISE_PER_SECOND);
            EXPECT_GE(b->maxScale, 0.7 - 1e-9);
            EXPECT_LT(b->maxScale, 1.3);
        }
    }
}

TEST_F(PaoPaoManagerTest, AfterStopNoBubbleIsMadeAndAllAreGoneWithinTheLongestLife) {
    ticks(200, 40);
    ASSERT_EQ(boil->items().size(), 20u);
    boil->stop();
    std::size_t before = boil->items().size();
    // 1.3 s is the longest life; it ends on the first tick that reaches it.
    for (int i = 0; i < 1300 / 40 + 1; ++i) {
        // Runs 33 times: 1300 / 40 is cut to 32, which makes only 1280 ms, and the added tick
        // brings the sum to 1320.
        boil->tick(TickInfo{40});
        ASSERT_LE(boil->items().size(), before);
        before = boil->items().size();
    }
    EXPECT_TRUE(boil->items().empty());
    EXPECT_EQ(boil->numChildren(), 0);
    ticks(100, 40);
    EXPECT_TRUE(boil->items().empty());
    EXPECT_EQ(boil->parent(), parent.get());
}

TEST_F(PaoPaoManagerTest, WithoutTicksTheBubblesFreeze) {
    ticks(60, 40);
    ASSERT_FALSE(boil->items().empty());
    const auto b = boil->items().back();
    const double y = b->y(), s = b->scaleX();
    // The stage runs on with the effect on it, so bubbles driven by frames instead of tick() would
    // have moved.
    h.frames(48);
    EXPECT_EQ(b->y(), y);
    EXPECT_EQ(b->scaleX(), s);
}

TEST_F(PaoPaoManagerTest, StartingAgainBeginsAFreshRunWithoutTheOldBubbles) {
    ticks(200, 40);
    boil->stop();
    boil->start();
    EXPECT_TRUE(boil->items().empty());
    EXPECT_EQ(boil->numChildren(), 0);
    EXPECT_FALSE(boil->isComplete());
    EXPECT_FALSE(boil->isStop());
    EXPECT_EQ(boil->createInterval(), 1000);
    // The same 22 ticks as on a first run. Had the short interval of the old ramp been kept, more
    // than one bubble would be there.
    ticks(22, 40);
    EXPECT_EQ(boil->items().size(), 1u);
}

}  // namespace
}  // namespace yimian_test
