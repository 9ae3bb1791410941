/*
 * Exercises a screen change that fades the stage to black, swaps two views while the black covers
 * them and fades back in. The fixture puts both views in an offset container, with a button bar
 * above it, and builds the change over the two views. Tests call start(), move the clock by hand
 * and then read view visibility, press counters and the completion count. Later tests check who
 * keeps the change alive, by dropping the fixture's pointer and watching a weak one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Shape.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/controller/MaskDark.hpp"
#include "tests/support/SoundFixture.hpp"

namespace controller_test {

using test_support::SoundFixture;
namespace {

// A screen: a full design-space box that counts the presses it takes.
std::shared_ptr<engine::Sprite> screen(const char* name, int& presses) {
    auto s = std::make_shared<engine::Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, 1920, 1080);
    s->graphics().endFill();
    // The listener holds a reference to the caller's counter, so the counter has to exist for as
    // long as presses can reach the sprite.
    s->addEventListener(engine::MouseEvent::MOUSE_DOWN, [&presses](engine::Event&) { ++presses; });
    return s;
}

class MaskDarkTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        h.stage().setInputMode(engine::InputMode::Mouse);
        // The screen container is letterboxed: scaled and offset on a wider stage.
        h.stage().setSize(2400, 1080);
        container = std::make_shared<engine::Sprite>();
        // The views then span x 300 to 2220 of a 2400 wide stage, which leaves strips at both
        // sides that an overlay sized to the views would miss.
        container->setPosition(300, 0);
        h.stage().addChild(container);
        cur = screen("cur", curPresses);
        next = screen("next", nextPresses);
        container->addChild(cur);
        container->addChild(next);
        // A layer above the container (the top button bar) stays touchable.
        topBar = screen("topBar", topPresses);
        // At a tenth of its size the bar covers 192 x 108 in the top left corner, so a tap at (20,
        // 20) hits it and one at (1200, 500) does not.
        topBar->setScale(0.1);
        h.stage().addChild(topBar);

        // Both views need their parent by now: the overlay is expected in the container before
        // start() is called.
        mask = std::make_shared<game::MaskDark>(cur, next);
        mask->addEventListener(game::MaskController::MASK_COMPLETE, [this](engine::Event&) {
            ++completes;
            overlayInTreeAtComplete = container->getChildByName("maskContainer") != nullptr;
        });
    }

    std::shared_ptr<engine::Sprite> container, cur, next, topBar;
    std::shared_ptr<game::MaskDark> mask;
    int curPresses = 0, nextPresses = 0, topPresses = 0, completes = 0;
    // Starts true so that the check for false passes only if the listener ran and found the
    // overlay gone.
    bool overlayInTreeAtComplete = true;
};

TEST_F(MaskDarkTest, FadesToBlackSwapsAndFadesBackInTwoSeconds) {
    auto overlay = mask->maskContainer;
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(container->getChildIndex(overlay.get()), 2) << "above both views";
    mask->start();
    // Measured in stage coordinates: the box begins at 0 although the overlay's parent begins at
    // 300.
    EXPECT_EQ(overlay->getBounds(&h.stage()), (engine::Rect{0, 0, 2400, 1080})) << "the whole stage, bars included";

    h.advanceMs(500);
    EXPECT_GT(overlay->alpha(), 0.2);
    EXPECT_LT(overlay->alpha(), 1);
    EXPECT_TRUE(cur->visible());
    EXPECT_FALSE(next->visible());
    h.advanceMs(450);
    EXPECT_TRUE(cur->visible()) << "still the first second";

    // This brings the time to 1100 ms, just past the swap, when the fade back has barely begun and
    // the overlay is still nearly opaque.
    h.advanceMs(150);
    EXPECT_FALSE(cur->visible());
    EXPECT_TRUE(next->visible());
    EXPECT_GT(overlay->alpha(), 0.8);

    h.advanceMs(750);
    EXPECT_EQ(completes, 0) << "not before two seconds";
    h.advanceMs(350);  // two seconds, give or take the frames the fades start on
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(overlayInTreeAtComplete) << "the overlay has left the tree when MaskComplete comes";
    EXPECT_EQ(mask->maskContainer, nullptr);
    EXPECT_FALSE(cur->visible());
    // The old view is only hidden; it keeps its place in the container after completion.
    EXPECT_EQ(cur->parent(), container.get()) << "the listener removes the old view";

    h.advanceMs(3000);
    EXPECT_EQ(completes, 1);
    mask->destroy();
    EXPECT_EQ(mask->curView, nullptr);
}

TEST_F(MaskDarkTest, TheOverlaySwallowsTouchesWhileItShows) {
    mask->start();
    h.frames(1);
    // The first two taps fall while the old view shows and the last two around and after the swap,
    // so neither view may receive a press.
    for (int i = 0; i < 4; ++i) {  // at 0, 0.5, 1 and 1.5 s
        h.tap(engine::Point{1200, 500});
        h.advanceMs(500);
    }
    EXPECT_EQ(curPresses, 0);
    EXPECT_EQ(nextPresses, 0);
    h.tap(engine::Point{20, 20});  // the top bar lies above the overlay's parent
    EXPECT_EQ(topPresses, 1);

    h.advanceMs(1200);
    ASSERT_EQ(completes, 1);
    h.tap(engine::Point{1200, 500});
    EXPECT_EQ(nextPresses, 1);
}

TEST_F(MaskDarkTest, ViewsLoseTheirMasksAtTheEnd) {
    auto m = std::make_shared<engine::Shape>();
    cur->mask = m;
    next->mask = m;
    mask->start();
    h.advanceMs(2200);
    ASSERT_EQ(completes, 1);
    EXPECT_EQ(cur->mask, nullptr);
    EXPECT_EQ(next->mask, nullptr);
}

TEST_F(MaskDarkTest, DestroyedMidwayTakesItsOverlayAndNeverCompletes) {
    mask->start();
    h.advanceMs(500);
    mask->destroy();
    EXPECT_EQ(container->getChildByName("maskContainer"), nullptr);
    // The fixture's listener captures the fixture and not the change, so once the member is
    // cleared only a leftover fade or callback could keep this pointer from expiring.
    std::weak_ptr<game::MaskDark> weak = mask;
    mask = nullptr;
    h.advanceMs(3000);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(weak.expired()) << "nothing keeps a destroyed change alive";
}

TEST_F(MaskDarkTest, AStartedChangeLivesOnItsFadeAlone) {
    std::weak_ptr<game::MaskDark> weak = mask;
    mask->start();
    mask = nullptr;
    h.advanceMs(2200);
    EXPECT_EQ(completes, 1) << "the caller need not hold the change";
    EXPECT_TRUE(weak.expired());

    // Killing the fade (as a test reset does) frees the change too.
    auto again = std::make_shared<game::MaskDark>(next, cur);
    weak = again;
    again->start();
    again = nullptr;
    // 300 ms falls inside the first fade, so the running tween is the sole owner when clear()
    // drops it.
    h.advanceMs(300);
    engine::tween::TweenManager::global().clear();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace controller_test
