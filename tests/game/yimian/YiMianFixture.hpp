#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/tasks/TaskYiMian.hpp"
#include "tests/support/DishFixture.hpp"

namespace yimian_test {

using test_support::dist;

// The cake's headless kitchen with the spaghetti's clips and classes, and
// the steak's and the salad's clips it borrows (the sauce blob, the knife
// slash and the tomato splash).
class YiMianFixture : public test_support::DishFixture {
protected:
    void SetUp() override {
        DishFixture::SetUp();
        loadLibraries({"beaf.json", "shala.json", "yimian.json"});
        game::TaskYiMian::bind(h.library());
    }

    std::shared_ptr<game::TaskYiMian> makeYiMian() { return makeDishTask<game::TaskYiMian>(); }

    // Whether the finger of that kind is on screen.
    static bool fingerShows(game::HintController::HintKind kind) {
        auto f = game::HintController::getInstance()->finger(kind);
        return f && f->visible();
    }
};

}  // namespace yimian_test
