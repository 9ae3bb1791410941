#pragma once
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
