#include <gtest/gtest.h>

#include "game/ui/beafs/BeafTask2.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"
#include "tests/support/Looks.hpp"

namespace beaf_test {
namespace {

class SteakInPanTest : public test_support::KitchenFixture {
protected:
    SteakInPanTest() : KitchenFixture({game::Constant::FOOD_BEAF}) {}
};

// The frying pushes the steak anywhere in its box and turns it any way:
// even at a corner of the box, the steak lies in the pan, never over its
// edge.
TEST_F(SteakInPanTest, TheSteakStaysInThePanWhereverTheFryingPushesIt) {
    auto s = hostStep<game::BeafTask2>("BeafStep2");
    const auto& box = s->fry->member().bounds;
    auto pan = s->luZi->getChildByName("pan");
    ASSERT_TRUE(pan);
    const engine::Rect round = pan->getBounds(&h.stage());
    const engine::Point centre{round.x + round.width / 2, round.y + round.height / 2};
    for (const double x : {box.minX, box.maxX})
        for (const double y : {box.minY, box.maxY})
            for (const double turn : {0.0, 30.0, 60.0, 90.0, 120.0, 150.0}) {
                s->food->setPosition(x, y);
                s->food->setRotation(turn);
                EXPECT_LT(test_support::reachFrom(*s->food, centre), round.width / 2)
                    << "the steak at (" << x << ", " << y << ") turned " << turn;
            }
}

}  // namespace
}  // namespace beaf_test
