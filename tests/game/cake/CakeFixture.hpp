#pragma once
// A stand-in kept only for tests/game/families/ZonePourTest.cpp and
// PourDropVariantsTest.cpp, which still include it: the cake's tests cook in
// test_support::KitchenFixture directly. It goes once families/ no longer
// include it.
#include <memory>

#include "game/ui/tasks/TaskCake.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace cake_test {

using test_support::dist;

// The kitchen with the cake's clips and classes.
class CakeFixture : public test_support::KitchenFixture {
protected:
    CakeFixture() : KitchenFixture({game::Constant::FOOD_CAKE}) {}

    // The cake's dish task, on the stage.
    std::shared_ptr<game::TaskCake> makeTask() { return makeDishTask<game::TaskCake>(); }
};

}  // namespace cake_test
