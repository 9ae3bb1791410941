/*
 * The tests put the eyes clip on a stage, move the pointer, run frames and read where the pupils
 * have gone. The eyes set themselves up when they are added to the stage, follow the pointer from
 * then on and stop for good when they are removed.
 */
#include "game/ui/FollowedEyes.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/KitFixture.hpp"

namespace {

using engine::Point;

class EyesTest : public test_support::KitFixture {
protected:
    // The clip may be null here, as ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<game::FollowedEyes> makeEyes() {
        auto eyes = h.library().create<game::FollowedEyes>(game::FollowedEyes::SYMBOL);
        EXPECT_NE(eyes, nullptr);
        return eyes;
    }
};

struct EyeCase {
    const char* name;
    Point pointer;  // in the eyes clip's space
    Point left;     // where the left pupil goes (rest (-80, 0))
};

class EyesFollowTest : public EyesTest, public ::testing::WithParamInterface<EyeCase> {};

TEST_P(EyesFollowTest, PupilsMoveTowardsThePointerInProportionToItsDistance) {
    auto eyes = makeEyes();
    // Scaled and moved, so the pointer is taken into the clip's own coordinates.
    eyes->setPosition(960, 540);
    eyes->setScale(0.5);
    h.stage().addChild(eyes);
    ASSERT_EQ(eyes->eyes().size(), 2u);
    EXPECT_EQ(eyes->eyes()[0].centerPt, (Point{-80, 0}));
    EXPECT_EQ(eyes->eyes()[0].radius, 40);
    const Point p = GetParam().pointer;
    // Turns the clip point into a stage point by the scale and position set above. For
    // halfTheReach, x = 880 becomes 960 + 880 * 0.5 = 1400.
    h.press({960 + p.x * 0.5, 540 + p.y * 0.5});
    // The pupils are read after a frame has run, so that the new pointer position has been taken
    // up.
    h.frames(1);
    auto left = eyes->getChildByName("leftEye");
    EXPECT_NEAR(left->x(), GetParam().left.x, 1e-6);
    EXPECT_NEAR(left->y(), GetParam().left.y, 1e-6);
}

// A pupil moves 40 * min(d / 1920, 1) from its rest, d being the distance from there to the
// pointer. At d = 960 that is 20, so -80 becomes -60. On the slant the direction is (0.6, 0.8),
// which gives (12, 16). At 3000 the move is held at 40.
INSTANTIATE_TEST_SUITE_P(Table, EyesFollowTest,
                         ::testing::Values(EyeCase{"onTheRest", {-80, 0}, {-80, 0}},
                                           EyeCase{"halfTheReach", {-80 + 960, 0}, {-60, 0}},
                                           EyeCase{"exactlyTheReach", {-80, 1920}, {-80, 40}},
                                           EyeCase{"fartherStill40", {-80 - 3000, 0}, {-120, 0}},
                                           EyeCase{"halfOnASlant", {-80 + 576, 768}, {-80 + 12, 16}}),  // d = 960
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EyesTest, EyesStopForGoodWhenTheyLeaveTheStage) {
    auto eyes = makeEyes();
    EXPECT_TRUE(eyes->eyes().empty()) << "nothing until on the stage";
    h.stage().addChild(eyes);
    EXPECT_TRUE(eyes->isFollowing());
    h.press({1920, 0});
    h.frames(1);
    auto right = eyes->getChildByName("rightEye");
    Point moved = test_support::pos(*right);
    // The pupil must have left its rest, or standing still later would prove nothing.
    EXPECT_NE(moved, (Point{80, 0}));
    h.stage().removeChild(eyes);
    EXPECT_FALSE(eyes->isFollowing());
    h.stage().addChild(eyes);
    // The opposite corner, so an eye that still followed would clearly move.
    h.move({0, 1080});
    h.frames(2);
    EXPECT_EQ(test_support::pos(*right), moved) << "added again, the eyes stay still";
    EXPECT_FALSE(eyes->isFollowing());
}

}  // namespace
