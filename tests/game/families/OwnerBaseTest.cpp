#include <gtest/gtest.h>

#include <memory>

#include "FamilyViews.hpp"
#include "game/ui/families/StepFamily.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace families_test {
namespace {

// A family component whose owner helpers the test calls directly.
class Probe : public game::StepFamily {
public:
    using StepFamily::StepFamily;
    using StepFamily::delayedCall;
    using StepFamily::tweenTo;
};

// No dish's clips: a box on a bare view is all it moves.
using OwnerBaseTest = test_support::KitchenFixture;

// What a family owns is released by its destroy(), and what it is asked to
// own once destroyed is released at once: a destroyed component moves and
// calls nothing.
TEST_F(OwnerBaseTest, AFamilyReleasesWhatItOwnsAndOwnsNothingOnceDestroyed) {
    auto view = boxView(*scene);
    auto clip = box(view, 0, 0, 10, 10);
    auto probe = std::make_shared<Probe>(view);
    int called = 0;
    auto before = probe->tweenTo(clip, 1, {{"x", 100}});
    probe->delayedCall(0.5, engine::tween::Callback([&called] { ++called; }));
    run(100);
    const double x = clip->x();
    EXPECT_GT(x, 0);
    probe->destroy();
    EXPECT_FALSE(before.active());
    auto after = probe->tweenTo(clip, 1, {{"x", 500}});
    probe->delayedCall(0.1, engine::tween::Callback([&called] { ++called; }));
    EXPECT_FALSE(after.active());
    run(1500);
    EXPECT_DOUBLE_EQ(clip->x(), x);
    EXPECT_EQ(called, 0);
    probe->destroy();  // again: harmless
}

}  // namespace
}  // namespace families_test
