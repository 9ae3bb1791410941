#include <gtest/gtest.h>

#include <memory>

#include "DormantFixture.hpp"
#include "game/ui/SkipBtn.hpp"

namespace dormant_test {
namespace {

using game::SkipBtn;

// A skip button inside a holder on the stage; the holder counts the presses
// and "Skip" events that reach it, the button the other press listeners it runs.
class SkipBtnFixture : public DormantFixture {
protected:
    void SetUp() override {
        DormantFixture::SetUp();
        holder = std::make_shared<engine::Sprite>();
        holder->setPosition(300, 200);
        h.stage().addChild(holder);
        button = h.library().create<SkipBtn>(SkipBtn::SYMBOL);
        ASSERT_TRUE(button);
        holder->addChild(button);
        const auto press = game::MouseTouch::eventName("mouseDown");
        holder->addEventListener(press, [this](engine::Event&) { ++pressesAbove; });
        holder->addEventListener(SkipBtn::SKIP, [this](engine::Event& e) {
            ++skips;
            bubbled = e.bubbles();
            fromButton = e.target() == button.get();
        });
        button->addEventListener(press, [this](engine::Event&) { ++otherListeners; });
    }

    std::shared_ptr<engine::Sprite> holder;
    std::shared_ptr<SkipBtn> button;
    int pressesAbove = 0, skips = 0, otherListeners = 0;
    bool bubbled = false, fromButton = false;
};

TEST_F(SkipBtnFixture, APressIsStoppedAndBecomesABubblingSkip) {
    h.press(stagePoint(*button));
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(bubbled);
    EXPECT_TRUE(fromButton);
    EXPECT_EQ(pressesAbove, 0) << "the press does not rise to the parents";
    EXPECT_EQ(otherListeners, 0) << "no other listener of the press runs";
    h.release(stagePoint(*button));
    EXPECT_EQ(skips, 1) << "the release sends nothing";
}

TEST_F(SkipBtnFixture, InsideAnInputlessHolderNoPressReachesIt) {
    // As in the customer view, whose children take no pointer input.
    holder->setMouseChildren(false);
    h.tap(stagePoint(*button));
    EXPECT_EQ(skips, 0);
    EXPECT_EQ(otherListeners, 0);
    EXPECT_EQ(pressesAbove, 1) << "the holder itself has the press";
}

}  // namespace
}  // namespace dormant_test
