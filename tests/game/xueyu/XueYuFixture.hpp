#pragma once
#include <memory>

#include "../beafs/BeafFixture.hpp"
#include "game/ui/tasks/TaskXueYu.hpp"

namespace xueyu_test {

// The steak's headless kitchen (its library holds the sauce blobs the cod
// pours too) with the cod's clips and classes added.
class XueYuFixture : public beaf_test::BeafFixture {
protected:
    void SetUp() override {
        BeafFixture::SetUp();
        loadLibraries({"xueyu.json"});
        game::TaskXueYu::bind(h.library());
    }

    std::shared_ptr<game::TaskXueYu> makeXueYuTask() { return makeDishTask<game::TaskXueYu>(); }
    // A step hosted on its own view and started, as the cod's dish task starts
    // every step it builds.
    template <class T>
    std::shared_ptr<T> hostStarted(const char* symbol) {
        auto s = hostStep<T>(symbol);
        if (s) s->start();
        return s;
    }
};

}  // namespace xueyu_test
