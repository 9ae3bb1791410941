#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DormantFixture.hpp"
#include "game/ui/SelectReceip.hpp"
#include "game/vo/GameData.hpp"

namespace dormant_test {
namespace {

using game::SelectReceip;

// The test list at (100, 50) on the stage, made while a recipe is being
// cooked (so a picture's own frame script would show that recipe).
class SelectReceipFixture : public DormantFixture {
protected:
    void SetUp() override {
        DormantFixture::SetUp();
        game::GameData::foodIdx = 4;
        parent = std::make_shared<engine::Sprite>();
        h.stage().addChild(parent);
        list = h.library().create<SelectReceip>(SelectReceip::SYMBOL);
        ASSERT_TRUE(list);
        list->setPosition(100, 50);
        parent->addChild(list);
        h.frames(1);
        items = list->getChild<engine::DisplayObjectContainer>("list");
        ASSERT_TRUE(items);
        list->addEventListener(SelectReceip::RECEIP_SELECTED, [this](engine::Event& e) {
            auto* ex = e.as<game::ExEvent>();
            ASSERT_TRUE(ex);
            const int* id = ex->data<int>();
            ASSERT_TRUE(id) << "the payload is the bare food id";
            selected.push_back(*id);
        });
        parent->addEventListener(SelectReceip::RECEIP_SELECTED, [this](engine::Event&) { ++heardByParent; });
    }

    std::shared_ptr<engine::MovieClip> item(int k) const {
        return std::dynamic_pointer_cast<engine::MovieClip>(items->getChildAt(k));
    }
    engine::Point centreOf(int k) const { return item(k)->localToGlobal({0, 0}); }

    std::shared_ptr<engine::Sprite> parent;
    std::shared_ptr<SelectReceip> list;
    std::shared_ptr<engine::DisplayObjectContainer> items;
    std::vector<int> selected;
    int heardByParent = 0;
};

TEST_F(SelectReceipFixture, TenPicturesFromTenDownToOneReplaceThePlacedItem) {
    ASSERT_EQ(items->numChildren(), 10);
    EXPECT_FALSE(items->getChildByName("sample"));
    // The test picture is 80 high, 184 at scale 2.3.
    const double hgt = 80 * SelectReceip::ITEM_SCALE;
    double y = SelectReceip::FIRST_Y;
    for (int k = 0; k < 10; ++k) {
        auto pic = item(k);
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->currentFrame(), 10 - k) << "not the recipe being cooked";
        EXPECT_FALSE(pic->isPlaying());
        EXPECT_DOUBLE_EQ(pic->scaleX(), SelectReceip::ITEM_SCALE);
        EXPECT_DOUBLE_EQ(pic->x(), SelectReceip::ITEM_X);
        EXPECT_NEAR(pic->y(), y + hgt / 2, 1e-9);
        y += hgt + SelectReceip::GAP;
    }
    ASSERT_TRUE(items->scrollRect);
    EXPECT_EQ(*items->scrollRect, (engine::Rect{0, 9, 244, 576}));
}

TEST_F(SelectReceipFixture, ScrollingStopsAtTheListHeightLessFiveHundred) {
    // The list's height runs from the first picture's top edge to the last one's bottom.
    const double listHeight = 10 * 80 * SelectReceip::ITEM_SCALE + 9 * SelectReceip::GAP;
    // Far up, and the list springs back to its last offset; far down, to 0.
    h.drag(centreOf(1), engine::Point{200, -5000}, 8);
    h.frames(24);
    EXPECT_NEAR(items->scrollRect->y, listHeight - SelectReceip::BOTTOM_SLACK, 1e-6);
    engine::Point shown = centreOf(9);
    ASSERT_GT(shown.y, 50);
    h.drag(shown, engine::Point{200, 9000}, 8);
    h.frames(24);
    EXPECT_NEAR(items->scrollRect->y, 0, 1e-6);
    EXPECT_TRUE(selected.empty()) << "scrolls select nothing";
}

TEST_F(SelectReceipFixture, ATapSendsTheShownRecipeWithoutBubbling) {
    h.tap(centreOf(1));
    EXPECT_EQ(selected, std::vector<int>{9});
    EXPECT_EQ(heardByParent, 0);
    // A press held still is a tap at the release.
    h.press(centreOf(0));
    h.frames(10);
    EXPECT_EQ(selected.size(), 1u);
    h.release(centreOf(0));
    EXPECT_EQ(selected, (std::vector<int>{9, 10}));
    // Every press scrolls from its first move, without the 30-unit wait of
    // a list whose items can be dragged out; ending near the press, it is
    // still a tap.
    const double before = items->scrollRect->y;
    const engine::Point p = centreOf(2);
    h.press(p);
    h.move({p.x, p.y - 20});
    EXPECT_NEAR(items->scrollRect->y, before + 20, 1e-9);
    h.release({p.x, p.y - 20});
    EXPECT_EQ(selected, (std::vector<int>{9, 10, 8}));
}

TEST_F(SelectReceipFixture, HiddenAsInTheHallItTakesNoTaps) {
    list->setVisible(false);
    h.tap(centreOf(0));
    h.tap(centreOf(1));
    EXPECT_TRUE(selected.empty());
}

}  // namespace
}  // namespace dormant_test
