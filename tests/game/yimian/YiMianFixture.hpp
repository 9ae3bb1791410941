#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../cake/CakeFixture.hpp"
#include "game/ui/tasks/TaskYiMian.hpp"

namespace yimian_test {

using cake_test::dist;

// The cake's headless kitchen with the spaghetti's clips and classes, and
// the steak's and the salad's clips it borrows (the sauce blob, the knife
// slash and the tomato splash).
class YiMianFixture : public cake_test::CakeFixture {
protected:
    void SetUp() override {
        CakeFixture::SetUp();
        for (const char* file : {"beaf.json", "shala.json", "yimian.json"}) {
            auto errors = h.library().loadFile(engine::testing::Harness::sourceAssets() / "library" / file);
            for (auto& e : errors) ADD_FAILURE() << e;
        }
        game::TaskYiMian::bind(h.library());
    }

    std::shared_ptr<game::TaskYiMian> makeYiMian() {
        auto task = h.library().create<game::TaskYiMian>(game::TaskYiMian::SYMBOL);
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
    // A tap (press and release) at a design point.
    void tap(engine::Point p, int id = 1) {
        pressAt(p, id);
        releaseAt(p, id);
    }
    // Whether the finger of that kind is on screen.
    static bool fingerShows(game::HintController::HintKind kind) {
        auto f = game::HintController::getInstance()->finger(kind);
        return f && f->visible();
    }
    // Whether every start of that sound has been stopped or has ended.
    bool silent(const std::string& id) const {
        int n = 0;
        for (auto kind : {engine::sound::SoundEvent::Kind::Stopped, engine::sound::SoundEvent::Kind::Ended})
            for (const auto& s : sound_->log().ids(kind)) n += s == id;
        return n >= countStarted(id);
    }
};

}  // namespace yimian_test
