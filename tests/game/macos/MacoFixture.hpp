#pragma once
#include <gtest/gtest.h>

#include "tests/support/DishFixture.hpp"

namespace maco_test {

using test_support::dist;

// The cake's headless kitchen with the wrap's clips, and the clips the wrap
// borrows: the steak's sauce blobs and the salad's knife and tomato splash.
class MacoFixture : public test_support::DishFixture {
protected:
    void SetUp() override {
        DishFixture::SetUp();
        loadLibraries({"beaf.json", "shala.json", "maco.json"});
    }

    // A press at `from`, a drag to `to` and the release there.
    void dragTo(engine::Point from, engine::Point to, int id = 1) {
        dragHold(from, to, 6, id);
        releaseAt(to, id);
        h.frames(1);
    }
};

}  // namespace maco_test
