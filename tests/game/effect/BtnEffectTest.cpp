#include "game/effect/BtnEffect.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "tests/support/KitFixture.hpp"

namespace {

using engine::Point;
using game::BtnEffect;

class BtnEffectTest : public test_support::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        button = box(h.stage(), 800, 500, 200, 100);
        button->setScale(0.5);  // 100 x 50 on screen: (800..900, 500..550)
    }
    static constexpr Point ON{850, 525};
    // The centre of the button where it stands now.
    Point onButton() const { return {button->x() + 50, button->y() + 25}; }
    static constexpr Point OFF{100, 100};
    std::shared_ptr<engine::Sprite> button;
};

TEST_F(BtnEffectTest, APressSnapsToTheInitialScaleAndPopsWithoutConsumingThePress) {
    BtnEffect::create(button);
    EXPECT_TRUE(button->buttonMode);
    int heard = 0, stageHeard = 0;
    auto down = game::MouseTouch::eventName(engine::MouseEvent::MOUSE_DOWN);
    button->addEventListener(down, [&](engine::Event&) { ++heard; });
    h.stage().addEventListener(down, [&](engine::Event&) { ++stageHeard; });
    h.press(ON);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(stageHeard, 1) << "the press still bubbles";
    EXPECT_EQ(button->scaleX(), 0.5);
    double peak = 0, low = 1;
    for (int i = 0; i < 24; ++i) {
        h.frames(1);
        peak = std::max(peak, button->scaleX());
        if (peak > 0.59) low = std::min(low, button->scaleX());
        EXPECT_EQ(button->scaleX(), button->scaleY());
    }
    EXPECT_GT(peak, 0.58);
    EXPECT_LE(peak, 0.6 + 1e-9);
    EXPECT_LT(low, 0.5) << "the return eases back out past the initial scale";
    EXPECT_NEAR(button->scaleX(), 0.5, 1e-9);
}

TEST_F(BtnEffectTest, HoverKillsTheOwnersTweensWhereTheyStandAndPressCompletesThem) {
    useTouch(false);
    BtnEffect::create(button);
    bool landed = false;
    engine::tween::to(button, 2, {{"x", 900}}, engine::tween::TweenOptions().onComplete([&] { landed = true; }));
    h.advanceMs(500);
    h.move(ON);  // the pointer rolls onto the view
    double x = button->x();
    h.frames(8);
    EXPECT_EQ(button->x(), x) << "the owner's slide stopped where it stood";
    EXPECT_FALSE(landed);
    EXPECT_NEAR(button->scaleX(), 0.5 * BtnEffect::OVER_SCALE, 1e-9);
    h.move(OFF);
    h.frames(8);
    EXPECT_NEAR(button->scaleX(), 0.5, 1e-9);

    engine::tween::to(button, 2, {{"x", 1000}}, engine::tween::TweenOptions().onComplete([&] { landed = true; }));
    h.advanceMs(100);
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
    h.move(ON);  // already over the view when the owner starts its tween
    bool landed = false;
    engine::tween::to(button, 2, {{"y", 520}}, engine::tween::TweenOptions().onComplete([&] { landed = true; }));
    h.frames(2);
    h.press(onButton());
    EXPECT_TRUE(landed);
    EXPECT_EQ(button->y(), 520);
    EXPECT_EQ(button->scaleX(), 0.5);
}

TEST_F(BtnEffectTest, OneEffectPerViewWithTheScaleOfTheFirstCreate) {
    BtnEffect::create(button);
    button->setScale(0.8);
    BtnEffect::create(button);
    ASSERT_NE(BtnEffect::effectOf(button), nullptr);
    EXPECT_EQ(BtnEffect::effectOf(button)->initScaleX(), 0.5);
    // This point lies inside the button both at 0.8 (800..960, 500..580) and at 0.5 (800..900,
    // 500..550).
    h.press({880, 540});
    h.frames(24);
    EXPECT_NEAR(button->scaleX(), 0.5, 1e-9) << "every tween returns to the first saved scale";
}

TEST_F(BtnEffectTest, LeavingTheStageDetachesUntilCreatedAgain) {
    BtnEffect::create(button);
    h.stage().removeChild(button);
    EXPECT_EQ(BtnEffect::effectOf(button), nullptr);
    h.stage().addChild(button);
    h.press(ON);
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
        auto tmp = box(h.stage(), 0, 0);
        BtnEffect::create(tmp);
        gone = tmp;
        // With the stage's reference gone and tmp leaving scope, only a strong reference held by
        // the effect could keep the view alive.
        h.stage().removeChild(tmp);
    }
    EXPECT_TRUE(gone.expired());
    auto other = box(h.stage(), 0, 0);
    BtnEffect::create(other);
    BtnEffect::remove(other);
    // The second remove finds no effect and has to do nothing.
    BtnEffect::remove(other);
}

}  // namespace
