#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"
#include "tests/support/Looks.hpp"

namespace yimian_test {
namespace {

using test_support::Rgb;

class MeatSauceLooksTest : public test_support::KitchenFixture {
protected:
    MeatSauceLooksTest() : KitchenFixture({game::Constant::FOOD_YI_MIAN}) {}

    // The mean colour of the middle of `layer` of a new `symbol` shown alone
    // (its other children hidden) on the stage.
    Rgb middleOf(const char* symbol, const std::string& layer) {
        auto clip = h.library().createClip(symbol);
        EXPECT_TRUE(clip);
        if (!clip) return {};
        clip->setPosition(960, 540);
        for (int i = 0; i < clip->numChildren(); ++i) {
            auto c = clip->getChildAt(i);
            c->setVisible(c->name() == layer);
        }
        scene->addChild(clip);
        h.frames(1);
        auto shot = h.screenshot();
        const engine::Rect b = clip->getChildByName(layer)->getBounds(&h.stage());
        scene->removeChild(clip.get());
        if (!shot) return {};
        // The middle 70 % of its box lies inside the round or oval sauce.
        return test_support::meanRgb(*shot, {b.x + 0.15 * b.width, b.y + 0.15 * b.height, 0.7 * b.width,
                                             0.7 * b.height});
    }
};

// The meat sauce of the last step is the sauté the pan step just cooked: in
// the waiting pan and on the plate it has the sauté's red and its pieces.
TEST_F(MeatSauceLooksTest, TheMeatSauceInThePanAndOnThePlateIsTheSauteJustCooked) {
    const Rgb saute = middleOf("YiMianPanContent", "completeView");
    ASSERT_GT(saute.r, saute.g + 60) << "the sauté is red";
    EXPECT_LT(test_support::rgbDistance(middleOf("YiMianMeatPan", "jiang"), saute), 20) << "the pan";
    EXPECT_LT(test_support::rgbDistance(middleOf("YiMianPlate", "rouJiang"), saute), 20) << "the plate";
}

}  // namespace
}  // namespace yimian_test
