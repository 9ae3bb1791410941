#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/tasks/TaskShaLa.hpp"
#include "tests/support/DishFixture.hpp"

namespace shala_test {

using test_support::dist;

// The cake's headless kitchen with the salad's clips and classes as well.
class ShalaFixture : public test_support::DishFixture {
protected:
    void SetUp() override {
        DishFixture::SetUp();
        loadLibraries({"shala.json"});
        game::TaskShaLa::bind(h.library());
    }

    std::shared_ptr<game::TaskShaLa> makeSalad() { return makeDishTask<game::TaskShaLa>(); }
};

}  // namespace shala_test
