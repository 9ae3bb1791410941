// Tweens on real display objects.
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/tween/TweenManager.hpp"

using engine::tween::Ease;
using engine::tween::TweenManager;
using engine::tween::TweenOptions;

namespace {

TEST(DisplayTweens, AViewRemovedFromTheStageWhileFlyingStillLands) {
    TweenManager tweens;
    auto stage = std::make_shared<engine::Stage>();
    auto view = std::make_shared<engine::Sprite>();
    stage->addChild(view);
    // The callback below gets this weak pointer as its receiver. A strong one would keep the view
    // alive and hide whether the tween does.
    std::weak_ptr<engine::Sprite> weak = view;
    double landedAt = -1;
    tweens.advance(0);
    tweens.to(view, 0.5, {{"x", 1920}, {"alpha", 0}},
              TweenOptions().ease(Ease::linear()).onComplete({weak, [&](engine::Sprite& s) { landedAt = s.x(); }}));
    // Half of 0.5 s on a linear ease: 1920 / 2 = 960.
    tweens.advance(250);
    EXPECT_DOUBLE_EQ(view->x(), 960);
    stage->removeChild(view);
    view.reset();  // the tween alone holds it now
    EXPECT_FALSE(weak.expired());
    // The tween lands, runs onComplete while it still holds the view, and lets go of it before
    // advance returns.
    tweens.advance(500);
    EXPECT_DOUBLE_EQ(landedAt, 1920);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
