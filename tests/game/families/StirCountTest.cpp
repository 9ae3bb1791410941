#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "../shala/ShalaFixture.hpp"
#include "DishViewFixture.hpp"
#include "game/ui/families/StirCount.hpp"

namespace families_test {
namespace {

// StirCount with the values other dishes give it, on the salad's views.
using StirCountTest = DishViewFixture<shala_test::ShalaFixture>;

// A turning stir of two phases with strict thresholds, fading and follower layers.
TEST_F(StirCountTest, StirringInTwoPhasesTurnsTheContentTheShortWay) {
    auto view = viewOf("ShaLaStep2");
    auto content = view->getChildByName("productView");
    auto* pv = dynamic_cast<engine::DisplayObjectContainer*>(content.get());
    auto spatula = std::dynamic_pointer_cast<engine::MovieClip>(view->getChildByName("chanZi"));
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
    // Around the content's origin (960, 620), crossing the line left of it.
    h.press({900, 640}, 1);
    h.move({900, 600}, 1);
    EXPECT_NEAR(first.resultLayer->alpha(), 0.25, 1e-9);
    EXPECT_NEAR(first.fadingLayers[0]->alpha(), 0.75, 1e-9);
    EXPECT_NEAR(first.followerLayers[0]->alpha(), 0.25, 1e-9);
    const double expected = 2 * std::atan2(20, 60) * 180 / std::numbers::pi;
    EXPECT_NEAR(content->rotation(), expected, 1e-6) << "a small turn, not nearly a whole one";
    h.move({900, 640}, 1);
    EXPECT_EQ(stir->phase(), 0) << "0.5 is not past the strict threshold";
    h.move({900, 600}, 1);
    EXPECT_EQ(stir->phase(), 1);
    for (int i = 0; i < 3; ++i) h.move({900.0 + i, 640}, 1);
    EXPECT_TRUE(complete);
    EXPECT_FALSE(spatula->visible());
    stir->destroy();
}

}  // namespace
}  // namespace families_test
