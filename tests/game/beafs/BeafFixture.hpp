#pragma once
// Kept only for the family tests that still include it
// (tests/game/families/SpatulaFryTest.cpp, SauceChoiceTest.cpp,
// OwnerBaseTest.cpp); the steak's own tests derive from KitchenFixture. It
// goes once they no longer include it.
#include <memory>

#include "game/ui/tasks/TaskBeaf.hpp"
#include "tests/support/DishFixture.hpp"

namespace beaf_test {

// The cake's headless kitchen with the steak's clips and classes added.
class BeafFixture : public test_support::DishFixture {
protected:
    void SetUp() override {
        DishFixture::SetUp();
        loadLibraries({"beaf.json"});
        game::TaskBeaf::bind(h.library());
    }

    std::shared_ptr<game::TaskBeaf> makeBeafTask() { return makeDishTask<game::TaskBeaf>(); }
};

}  // namespace beaf_test
