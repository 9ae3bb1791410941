/*
 * Drives one StirCount through two phases with simulated touches and checks layer alphas, content
 * rotation, phase changes and the completion callback. The stir must be listening before the first
 * press, and each later check relies on the progress left by the moves before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "FamilyViews.hpp"
#include "game/ui/families/StirCount.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace families_test {
namespace {

// StirCount with the values other dishes give it, on the salad's views.
class StirCountTest : public test_support::KitchenFixture {
protected:
    StirCountTest() : KitchenFixture({game::Constant::FOOD_SHALA}) {}
};

// A turning stir of two phases with strict thresholds, fading and follower layers.
TEST_F(StirCountTest, StirringInTwoPhasesTurnsTheContentTheShortWay) {
    auto view = viewOf(h.library(), *scene, "ShaLaStep2");
    ASSERT_TRUE(view);
    auto content = view->getChildByName("productView");
    auto* pv = dynamic_cast<engine::DisplayObjectContainer*>(content.get());
    auto spatula = child(*view, "chanZi");
    game::StirCountMember m;
    m.tool = spatula;
    m.hitMc = spatula->getChildByName("hitMc");
    m.content = content;
    m.turns = true;
    m.entry.home = {spatula->x(), spatula->y(), 0};
    game::StirCountMember::Phase first;
    first.resultLayer = pv->getChildByName("salt");
    first.fadingLayers = {pv->getChildByName("shengCai")};
    first.followerLayers = {pv->getChildByName("fanQie")};
    first.step = 0.25;
    first.threshold = 0.5;
    first.strict = true;
    // The copy keeps the step of 0.25 and the strict 0.5 threshold; only the layers differ.
    game::StirCountMember::Phase second = first;
    second.resultLayer = pv->getChildByName("ganLanYou");
    second.fadingLayers.clear();
    second.followerLayers.clear();
    m.phases = {first, second};
    bool complete = false;
    auto stir = game::StirCount::create(view, m, {}, [&] { complete = true; });
    stir->begin();
    run(600);
    ASSERT_TRUE(stir->isListening());
    // Around the content's origin, crossing the line left of it: 60 to its
    // left, 20 below and 20 above.
    const engine::Point centre = stagePos(*content);
    // The two points straddle the line where atan2 jumps between 180 and -180 degrees, so a plain
    // difference of angles would be about 323 degrees.
    const engine::Point below{centre.x - 60, centre.y + 20}, above{centre.x - 60, centre.y - 20};
    h.press(below, 1);
    h.move(above, 1);
    EXPECT_NEAR(first.resultLayer->alpha(), 0.25, 1e-9);
    EXPECT_NEAR(first.fadingLayers[0]->alpha(), 0.75, 1e-9);
    EXPECT_NEAR(first.followerLayers[0]->alpha(), 0.25, 1e-9);
    // Twice atan2(20, 60) is about 36.87 degrees, the short way between the points.
    const double expected = 2 * std::atan2(20, 60) * 180 / std::numbers::pi;
    EXPECT_NEAR(content->rotation(), expected, 1e-6) << "a small turn, not nearly a whole one";
    h.move(below, 1);
    EXPECT_EQ(stir->phase(), 0) << "0.5 is not past the strict threshold";
    // The third move brings the progress to 0.75, which is past 0.5.
    h.move(above, 1);
    EXPECT_EQ(stir->phase(), 1);
    // Phase two also needs three moves (0.25, 0.5, 0.75); shifts of one pixel are enough to count.
    for (int i = 0; i < 3; ++i) h.move({below.x + i, below.y}, 1);
    EXPECT_TRUE(complete);
    EXPECT_FALSE(spatula->visible());
    stir->destroy();
}

}  // namespace
}  // namespace families_test
