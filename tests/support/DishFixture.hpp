#pragma once
// The kitchen with the cake's clips loaded beside the dish's own: a dish's
// fixture derives from DishFixture and adds its own clips, classes and moves.
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace test_support {

class DishFixture : public KitchenFixture {
protected:
    DishFixture() : KitchenFixture({game::Constant::FOOD_CAKE}) {}
};

}  // namespace test_support
