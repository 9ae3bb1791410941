/*
 * Checks how an AutoResize anchor places and scales a sprite when the screen size changes, and
 * when it stops doing so. Sizes are fed to the ScreenSolution singleton, and the tests read the
 * result from the sprite. An anchor works while its target is on the stage and someone holds the
 * anchor; the later tests end it by removing the target, removing an ancestor or dropping the
 * anchor.
 */
#include "game/controller/AutoResize.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/system/Clock.hpp"
#include "game/controller/ScreenSolution.hpp"

namespace {

using game::AutoResize;
using game::ScreenSolution;

// A bar at the stage origin (unscaled, as the top button bar sits) and a
// button placed in the design layout 120 px left of the right edge.
class AutoResizeFixture : public ::testing::Test {
protected:
    // ScreenSolution is shared by the whole process, so each test starts from a fresh one whose
    // screen equals the 1920 x 1080 design, where no scaling applies.
    void SetUp() override {
        ScreenSolution::resetForTests();
        ScreenSolution::getInstance().init(1920, 1080);
        ScreenSolution::getInstance().update(1920, 1080);
        engine = std::make_unique<engine::Engine>(std::make_shared<engine::system::ManualClock>());
        bar = std::make_shared<engine::Sprite>();
        engine->stage().addChild(bar);
        button = std::make_shared<engine::Sprite>();
        button->setPosition(1800, 50);
        // A scale other than 1 shows that the anchor multiplies the sprite's own scale instead of
        // replacing it: at twice the design, 0.5 becomes 1.0.
        button->setScale(0.5);
    }
    void TearDown() override { ScreenSolution::resetForTests(); }

    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<engine::Sprite> bar;
    std::shared_ptr<engine::Sprite> button;
};

TEST_F(AutoResizeFixture, PlacesATargetAddedLaterWithThePoliciesSetAfterConstruction) {
    ScreenSolution::getInstance().update(2340, 1080);  // 420 wider: scale 1, scaleX 1.21875
    auto anchor = AutoResize::create(button);
    anchor->setXPolicy(AutoResize::TYPE_RELATIVE, 1920);
    anchor->setYPolicy(AutoResize::TYPE_RELATIVE, 0);
    EXPECT_EQ(button->x(), 1800);  // not on the stage yet: untouched
    bar->addChild(button);
    EXPECT_DOUBLE_EQ(button->x(), 2340 - 120);  // 120 px left of the real right edge
    EXPECT_DOUBLE_EQ(button->y(), 50);
    EXPECT_DOUBLE_EQ(button->scaleX(), 0.5);

    ScreenSolution::getInstance().update(3840, 2160);  // twice the design
    // Worked out from the design position 1800, not from the 2220 of the last placement: the
    // distance of 120 to the right edge doubles to 240. Starting from the placed value would add
    // up errors over several resizes.
    EXPECT_DOUBLE_EQ(button->x(), 3840 - 240);
    EXPECT_DOUBLE_EQ(button->y(), 100);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(button->scaleY(), 1.0);
}

TEST_F(AutoResizeFixture, PolicyTable) {
    struct Row {
        unsigned xType;
        double rX;
        unsigned yType;
        double rY;
        double x, y;  // on a 2340 x 1620 stage: scaleX 1.21875, scaleY 1.5, scale 1.21875
    };
    const double s = 1.21875;
    // x comes to 2193.75 in every row, because scaleX equals scale here (2340 - 146.25 is also
    // 1800 * 1.21875). The rows differ in y: 75 when stretched with the stage, 364.6875 when kept
    // at its distance from the bottom edge, 60.9375 from the top edge.
    const Row rows[] = {
        {AutoResize::TYPE_AUTO, 0, AutoResize::TYPE_AUTO, 0, 1800 * s, 50 * 1.5},
        {AutoResize::TYPE_RELATIVE, 0, AutoResize::TYPE_RELATIVE, 1080, 1800 * s, 1080 * 1.5 - 1030 * s},
        {AutoResize::TYPE_RELATIVE, 1920, AutoResize::TYPE_RELATIVE, 0, 2340 - 120 * s, 50 * s},
    };
    for (const Row& r : rows) {
        auto b = std::make_shared<engine::Sprite>();
        b->setPosition(1800, 50);
        auto anchor = AutoResize::create(b);
        anchor->setXPolicy(r.xType, r.rX);
        anchor->setYPolicy(r.yType, r.rY);
        bar->addChild(b);
        ScreenSolution::getInstance().update(2340, 1620);
        EXPECT_NEAR(b->x(), r.x, 1e-9);
        EXPECT_NEAR(b->y(), r.y, 1e-9);
        EXPECT_DOUBLE_EQ(b->scaleX(), s);
        bar->removeChild(b);
    }
}

TEST_F(AutoResizeFixture, EndsForGoodWhenTheTargetLeavesTheStage) {
    bar->addChild(button);
    auto anchor = AutoResize::create(button);  // on the stage: placed at once
    anchor->setXPolicy(AutoResize::TYPE_RELATIVE, 1920);
    ScreenSolution::getInstance().update(2340, 1080);
    EXPECT_DOUBLE_EQ(button->x(), 2220);

    bar->removeChild(button);
    EXPECT_TRUE(anchor->destroyed());
    // A marker position: any later placement by the anchor would show as a change from 10. One
    // resize comes while the button is off the stage and one after its return.
    button->setPosition(10, 10);
    ScreenSolution::getInstance().update(3840, 2160);
    bar->addChild(button);  // back on the stage: still not moved
    ScreenSolution::getInstance().update(2340, 1080);
    EXPECT_EQ(button->x(), 10);
    EXPECT_EQ(button->y(), 10);
    anchor->destroy();  // idempotent
}

TEST_F(AutoResizeFixture, LeavingWithAnAncestorEndsItToo) {
    auto anchor = AutoResize::create(button);
    bar->addChild(button);
    // The button stays a child of the bar here; only the bar is taken off the stage.
    engine->stage().removeChild(bar);
    EXPECT_TRUE(anchor->destroyed());
}

TEST_F(AutoResizeFixture, DroppingTheAnchorEndsTheAnchoring) {
    bar->addChild(button);
    {
        // The only reference to the anchor ends with this block, so code that wants the anchoring
        // to last must keep the returned pointer.
        auto anchor = AutoResize::create(button);
        anchor->setXPolicy(AutoResize::TYPE_RELATIVE, 1920);
    }
    button->setPosition(7, 7);
    ScreenSolution::getInstance().update(2340, 1080);
    EXPECT_EQ(button->x(), 7);
}

TEST_F(AutoResizeFixture, ATargetThatIsGoneIsLeftAlone) {
    auto anchor = AutoResize::create(button);
    bar->addChild(button);
    // The bar owns the button as well, so it has to let go before the reset below can drop the
    // fixture's own reference.
    bar->removeChild(button);
    button.reset();
    ScreenSolution::getInstance().update(2340, 1080);  // no crash, nothing to place
    EXPECT_TRUE(anchor->destroyed());
}

}  // namespace
