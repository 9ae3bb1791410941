#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace shala_test {
namespace {

// How colourful the screen is over `area`: the mean of max(r, g, b) -
// min(r, g, b) over its pixels, 0 for grey, white or black.
double colourfulness(const engine::BitmapData& shot, const engine::Rect& area) {
    double sum = 0;
    int n = 0;
    const int x0 = std::max(0, int(area.left())), x1 = std::min(shot.width(), int(area.right()));
    const int y0 = std::max(0, int(area.top())), y1 = std::min(shot.height(), int(area.bottom()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = shot.getPixel32(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            sum += std::max({r, g, b}) - std::min({r, g, b});
            ++n;
        }
    return n ? sum / n : 0;
}

// Salting the salad scatters grains over it: with the salt layer fully in,
// the lettuce, onion and tomato keep most of their colour where the salt
// lies (a white film over them would wash them out).
class SaltArtTest : public test_support::KitchenFixture {
protected:
    SaltArtTest() : KitchenFixture({game::Constant::FOOD_SHALA}) {}
};

TEST_F(SaltArtTest, SaltFallsAsGrainsThatLeaveTheSaladsColours) {
    auto bowl = h.library().createClip("ShaLaMixBowl");
    ASSERT_TRUE(bowl);
    bowl->setPosition(960, 620);
    scene->addChild(bowl);
    for (const char* layer : {"shengCai", "yangCong", "fanQie"}) bowl->getChildByName(layer)->setVisible(true);
    for (const char* layer : {"ganLanYou", "completeView"}) bowl->getChildByName(layer)->setVisible(false);
    auto salt = bowl->getChildByName("salt");
    ASSERT_TRUE(salt);
    const engine::Rect area = salt->getBounds(&h.stage());
    ASSERT_FALSE(area.isEmpty());

    salt->setAlpha(0);
    h.frames(1);
    auto before = h.screenshot();
    salt->setAlpha(1);
    h.frames(1);
    auto after = h.screenshot();
    ASSERT_TRUE(before && after);
    const double unsalted = colourfulness(*before, area);
    ASSERT_GT(unsalted, 20);
    EXPECT_GT(colourfulness(*after, area), 0.75 * unsalted);
}

}  // namespace
}  // namespace shala_test
