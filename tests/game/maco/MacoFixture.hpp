#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../cake/CakeFixture.hpp"

namespace maco_test {

using cake_test::dist;

// The cake's headless kitchen with the wrap's clips, and the clips the wrap
// borrows: the steak's sauce blobs and the salad's knife and tomato splash.
class MacoFixture : public cake_test::CakeFixture {
protected:
    void SetUp() override {
        CakeFixture::SetUp();
        for (const char* file : {"beaf.json", "shala.json", "maco.json"}) {
            auto errors = h.library().loadFile(engine::testing::Harness::sourceAssets() / "library" / file);
            for (auto& e : errors) ADD_FAILURE() << e;
        }
    }

    // Whether every start of that sound has been stopped or has ended.
    bool silent(const std::string& id) const {
        int n = 0;
        for (auto kind : {engine::sound::SoundEvent::Kind::Stopped, engine::sound::SoundEvent::Kind::Ended})
            for (const auto& s : sound_->log().ids(kind)) n += s == id;
        return n >= countStarted(id);
    }
    // A tap (press and release) at a stage point.
    void tap(engine::Point p, int id = 1) {
        pressAt(p, id);
        releaseAt(p, id);
    }
    // One straight swipe: press, a few moves, release.
    void swipe(engine::Point from, engine::Point to, int id = 1) {
        dragHold(from, to, 4, id);
        h.release(to, id);
        h.frames(1);
    }
    // A press at `from`, a drag to `to` and the release there.
    void dragTo(engine::Point from, engine::Point to, int id = 1) {
        dragHold(from, to, 6, id);
        releaseAt(to, id);
        h.frames(1);
    }
};

}  // namespace maco_test
