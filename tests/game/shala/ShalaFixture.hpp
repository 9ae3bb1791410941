#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "../cake/CakeFixture.hpp"
#include "game/ui/tasks/TaskShaLa.hpp"

namespace shala_test {

using cake_test::dist;

// The cake's headless kitchen with the salad's clips and classes as well.
class ShalaFixture : public cake_test::CakeFixture {
protected:
    void SetUp() override {
        CakeFixture::SetUp();
        auto errors = h.library().loadFile(engine::testing::Harness::sourceAssets() / "library" / "shala.json");
        for (auto& e : errors) ADD_FAILURE() << e;
        game::TaskShaLa::bind(h.library());
    }

    std::shared_ptr<game::TaskShaLa> makeSalad() {
        auto task = h.library().create<game::TaskShaLa>(game::TaskShaLa::SYMBOL);
        EXPECT_TRUE(task);
        if (!task) return nullptr;
        scene->addChild(task);
        host->task = task;
        return task;
    }

    // One straight swipe: press, a few moves, release.
    void swipe(engine::Point from, engine::Point to, int id = 1) {
        dragHold(from, to, 4, id);
        h.release(to, id);
        h.frames(1);
    }
};

}  // namespace shala_test
