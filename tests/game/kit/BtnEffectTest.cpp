/*
 * Drives a half-size button and a pair of eyes with simulated pointers and checks the scale and
 * position they show frame by frame. For the button, the saved scale is the fixed point: hovering
 * swells from it, a press snaps to it and pops, and every tween ends on it. Hover and press treat
 * the owner's own tweens differently, the first stopping them and the second completing them. Both
 * effects end when their view leaves the stage; a button can be given a new one, while the eyes
 * stay still even when added again.
 */
#include "game/effect/BtnEffect.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/ui/FollowedEyes.hpp"
#include "tests/game/kit/KitFixture.hpp"

namespace {

using engine::Point;
using game::BtnEffect;

// Every test gets a fresh button that already has a scale of 0.5, so a result of 0.5 proves a
// return to the saved scale and not to a plain 1.
class BtnEffectTest : public kit_test::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        button = box(h.stage(), 800, 500, 200, 100);
        button->setScale(0.5);  // 100 x 50 on screen: (800..900, 500..550)
    }
    static constexpr Point kOn{850, 525};
    // The centre of the button where it stands now.
    Point onButton() const { return {button->x() + 50, button->y() + 25}; }
    // Well outside the button, so moving here rolls the pointer off it.
    static constexpr Point kOff{100, 100};
    std::shared_ptr<engine::Sprite> button;
};

// The pop climbs from 0.5 to at most 0.6, dips below 0.5 on the way back and settles at 0.5 within
// 24 frames. Listeners on the button and on the stage must both still hear the press.
TEST_F(BtnEffectTest, APressSnapsToTheInitialScaleAndPopsWithoutConsumingThePress) {
    BtnEffect::create(button);
    EXPECT_TRUE(button->buttonMode);
    int heard = 0, stageHeard = 0;
    auto down = game::MouseTouch::eventName(engine::MouseEvent::MOUSE_DOWN);
    button->addEventListener(down, [&](engine::Event&) { ++heard; });
    h.stage().addEventListener(down, [&](engine::Event&) { ++stageHeard; });
    h.press(kOn);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(stageHeard, 1) << "the press still bubbles";
    EXPECT_EQ(button->scaleX(), 0.5);
    double peak = 0, low = 1;
    for (int i = 0; i < 24; ++i) {
        h.frames(1);
        peak = std::max(peak, button->scaleX());
        // The lowest scale is tracked only once the peak is nearly reached, so that it measures
        // the return and not the climb.
        if (peak > 0.59) low = std::min(low, button->scaleX());
        EXPECT_EQ(button->scaleX(), button->scaleY());
    }
    EXPECT_GT(peak, 0.58);
    EXPECT_LE(peak, 0.6 + 1e-9);
    EXPECT_LT(low, 0.5) << "the return eases back out past the initial scale";
    EXPECT_NEAR(button->scaleX(), 0.5, 1e-9);
}

// Rolling over the view kills the owner's slide: it stops in place and its onComplete never runs.
// The press then finishes the swell at once before snapping the scale back, so no tween is left
// pulling at it.
TEST_F(BtnEffectTest, HoverKillsTheOwnersTweensWhereTheyStandAndPressCompletesThem) {
    useTouch(false);
    BtnEffect::create(button);
    bool landed = false;
    engine::tween::to(button, 2, {{"x", 900}}, engine::tween::TweenOptions().onComplete([&] { landed = true; }));
    h.advanceMs(500);
    h.move(kOn);  // the pointer rolls onto the view
    double x = button->x();
    h.frames(8);
    EXPECT_EQ(button->x(), x) << "the owner's slide stopped where it stood";
    EXPECT_FALSE(landed);
    EXPECT_NEAR(button->scaleX(), 0.5 * BtnEffect::OVER_SCALE, 1e-9);
    h.move(kOff);
    h.frames(8);
    EXPECT_NEAR(button->scaleX(), 0.5, 1e-9);

    engine::tween::to(button, 2, {{"x", 1000}}, engine::tween::TweenOptions().onComplete([&] { landed = true; }));
    h.advanceMs(100);
    // The first slide stopped partway and the second has moved the button on, so the fixed kOn may
    // no longer hit its centre.
    h.move(onButton());
    h.advanceMs(100);  // swelling, not yet at 1.05 x
    h.press(onButton());
    EXPECT_EQ(button->scaleX(), 0.5) << "the swell was finished, then the scale snapped back";
    // The owner's second slide was killed by the roll-over, not completed.
    EXPECT_FALSE(landed);
}

TEST_F(BtnEffectTest, APressFinishesARunningSlideOfTheOwner) {
    useTouch(false);
    BtnEffect::create(button);
    // With the pointer already there, the later slide meets no roll-over that would kill it, so
    // only the press can act on it. It jumps to y = 520 and its callback runs.
    h.move(kOn);  // already over the view when the owner starts its tween
    bool landed = false;
    engine::tween::to(button, 2, {{"y", 520}}, engine::tween::TweenOptions().onComplete([&] { landed = true; }));
    h.frames(2);
    h.press(onButton());
    EXPECT_TRUE(landed);
    EXPECT_EQ(button->y(), 520);
    EXPECT_EQ(button->scaleX(), 0.5);
}

// A second create() on the same view keeps the existing effect and its saved scale. The button is
// at 0.8 when pressed, yet it settles at 0.5.
TEST_F(BtnEffectTest, OneEffectPerViewWithTheScaleOfTheFirstCreate) {
    BtnEffect::create(button);
    button->setScale(0.8);
    BtnEffect::create(button);
    ASSERT_NE(BtnEffect::effectOf(button), nullptr);
    EXPECT_EQ(BtnEffect::effectOf(button)->initScaleX(), 0.5);
    h.press({880, 540});
    h.frames(24);
    EXPECT_NEAR(button->scaleX(), 0.5, 1e-9) << "every tween returns to the first saved scale";
}

// Removal from the stage drops the effect together with its saved scale. Adding the view back does
// not restore it; a new create() does, and saves 0.4 because that is the scale at that moment.
TEST_F(BtnEffectTest, LeavingTheStageDetachesUntilCreatedAgain) {
    BtnEffect::create(button);
    h.stage().removeChild(button);
    EXPECT_EQ(BtnEffect::effectOf(button), nullptr);
    h.stage().addChild(button);
    h.press(kOn);
    h.frames(4);
    EXPECT_EQ(button->scaleX(), 0.5) << "no effect after coming back";
    button->setScale(0.4);
    BtnEffect::create(button);
    EXPECT_EQ(BtnEffect::effectOf(button)->initScaleX(), 0.4) << "a fresh effect saves the scale of now";

    BtnEffect::remove(button);
    EXPECT_EQ(BtnEffect::effectOf(button), nullptr);
}

TEST_F(BtnEffectTest, TheTableDoesNotKeepAViewAlive) {
    std::weak_ptr<engine::DisplayObject> gone;
    {
        // The inner block ends the test's own strong pointer, and the stage has let go too, so an
        // entry that owned the view would be the only thing keeping it alive.
        auto tmp = box(h.stage(), 0, 0);
        BtnEffect::create(tmp);
        gone = tmp;
        h.stage().removeChild(tmp);
    }
    EXPECT_TRUE(gone.expired());
    auto other = box(h.stage(), 0, 0);
    BtnEffect::create(other);
    BtnEffect::remove(other);
    // Removing an effect that is already gone must do nothing.
    BtnEffect::remove(other);
}

// ---- Eyes

class EyesTest : public kit_test::KitFixture {
protected:
    // Returned without a parent, so a test can look at the eyes before they join the stage.
    std::shared_ptr<game::FollowedEyes> makeEyes() {
        auto eyes = h.library().create<game::FollowedEyes>(game::FollowedEyes::SYMBOL);
        EXPECT_NE(eyes, nullptr);
        return eyes;
    }
};

struct EyeCase {
    Point pointer;  // in the eyes clip's space
    Point left;     // where the left pupil goes (rest (-80, 0))
};

class EyesFollowTest : public EyesTest, public ::testing::WithParamInterface<EyeCase> {};

// Each pupil moves from its rest position towards the pointer by 40 times distance / 1920, and by
// no more than 40. For the slanted case the offset (576, 768) has length 960, half the reach, so
// the pupil moves 20 along (0.6, 0.8), which is (12, 16).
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
    // Turns the clip's coordinates into stage ones: with x = 880 the press lands at 960 + 440 =
    // 1400.
    h.press({960 + p.x * 0.5, 540 + p.y * 0.5});
    h.frames(1);
    auto left = eyes->getChildByName("leftEye");
    EXPECT_NEAR(left->x(), GetParam().left.x, 1e-6);
    EXPECT_NEAR(left->y(), GetParam().left.y, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Table, EyesFollowTest,
                         ::testing::Values(EyeCase{{-80, 0}, {-80, 0}},           // on the rest position
                                           EyeCase{{-80 + 960, 0}, {-60, 0}},     // half the reach
                                           EyeCase{{-80, 1920}, {-80, 40}},       // exactly the reach
                                           EyeCase{{-80 - 3000, 0}, {-120, 0}},   // farther: still 40
                                           EyeCase{{-80 + 576, 768}, {-80 + 12, 16}}));  // d = 960 on a slant

TEST_F(EyesTest, EyesStopForGoodWhenTheyLeaveTheStage) {
    auto eyes = makeEyes();
    EXPECT_TRUE(eyes->eyes().empty()) << "nothing until on the stage";
    h.stage().addChild(eyes);
    EXPECT_TRUE(eyes->isFollowing());
    h.press({1920, 0});
    h.frames(1);
    auto right = eyes->getChildByName("rightEye");
    Point moved = kit_test::pos(*right);
    // The pupil must have left its rest position first, or staying still later would prove
    // nothing.
    EXPECT_NE(moved, (Point{80, 0}));
    h.stage().removeChild(eyes);
    EXPECT_FALSE(eyes->isFollowing());
    h.stage().addChild(eyes);
    h.move({0, 1080});
    h.frames(2);
    EXPECT_EQ(kit_test::pos(*right), moved) << "added again, the eyes stay still";
    EXPECT_FALSE(eyes->isFollowing());
}

}  // namespace
