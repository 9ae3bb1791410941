#pragma once
#include <memory>
#include <string>

#include "../cake/CakeFixture.hpp"
#include "game/ui/tasks/TaskBeaf.hpp"

namespace beaf_test {

// The cake's headless kitchen with the steak's clips and classes added.
class BeafFixture : public cake_test::CakeFixture {
protected:
    void SetUp() override {
        CakeFixture::SetUp();
        auto errors = h.library().loadFile(engine::testing::Harness::sourceAssets() / "library" / "beaf.json");
        for (auto& e : errors) ADD_FAILURE() << e;
        game::TaskBeaf::bind(h.library());
    }

    std::shared_ptr<game::TaskBeaf> makeBeafTask() {
        auto task = h.library().create<game::TaskBeaf>(game::TaskBeaf::SYMBOL);
        EXPECT_TRUE(task);
        if (!task) return nullptr;
        scene->addChild(task);
        host->task = task;
        return task;
    }

    // Whether every start of that sound has been stopped or has ended.
    bool silent(const std::string& id) const {
        int n = 0;
        for (auto kind : {engine::sound::SoundEvent::Kind::Stopped, engine::sound::SoundEvent::Kind::Ended})
            for (const auto& s : sound_->log().ids(kind)) n += s == id;
        return n >= countStarted(id);
    }

    // A tap (press and release) at a stage point.
    void tap(engine::Point p) {
        pressAt(p);
        releaseAt(p);
    }
};

}  // namespace beaf_test
