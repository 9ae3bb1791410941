#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "engine/tween/TweenManager.hpp"
#include "tests/engine/tween/FakeTarget.hpp"

// A tween manager stepped by hand to exact engine times, and a fake view to
// move.
class TweenTest : public testing::Test {
protected:
    // Advances to the engine time t (ms).
    void at(double t) { tweens.advance(t); }
    static engine::tween::TweenOptions linear() {
        return engine::tween::TweenOptions().ease(engine::tween::Ease::linear());
    }

    engine::tween::TweenManager tweens;
    std::shared_ptr<FakeTarget> view = std::make_shared<FakeTarget>();
};
