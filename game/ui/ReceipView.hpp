#pragma once
#include <array>
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/vo/DishData.hpp"

namespace engine {
class Library;
}

namespace game {

// The pages of the open recipe book: the dishes two at a time on PAGES
// double pages, turned forwards and backwards with an animated leaf, and a tap
// on a page that reports the dish as the bubbling ExEvent "JumpRecipe" with
// the object payload {"rid": food id (int)}.
//
// Children placed in the clip: "leftView" and "rightView" (the pages) and the
// leaves "left2Right" (turned on a step backwards) and "right2Left" (forwards),
// each holding "foodView" and "nameView" whose frame is the food id shown;
// "btnPrev" and "btnNext".
//
// The book's timeline makes a fresh page view at every opening. It plays its
// own entrance (showing double page 1 from its first frame) and sets itself
// up on its last frame: from then on it takes taps, on double page 1. During
// a turn none of its children takes input, from the button tap to the leaf's
// LEAF_END, where the leaf stops hidden (so a hidden leaf never runs its
// scripts again).
class ReceipView : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "ReceipView";
    static constexpr const char* JUMP_RECIPE = "JumpRecipe";
    // The leaf frame where its back shows, and where the turn ends.
    static constexpr int LEAF_MIDDLE = 7;
    static constexpr int LEAF_END = 12;

    // The dish order of the book: double page p shows dataArr[2p-2] on the
    // left and dataArr[2p-1] on the right.
    static constexpr std::array<int, 10> dataArr = {3, 1, 4, 2, 5, 7, 6, 9, 8, 10};
    // The double pages, two dishes each.
    static constexpr int PAGES = static_cast<int>(dataArr.size() / 2);
    static_assert(dataArr.size() % 2 == 0, "the book shows its dishes two at a time");
    static_assert(DishData::holdsEachFoodIdOnce(dataArr),
                  "each dish needs its place in the book's order (and its book pages' frames)");

    static void bind(engine::Library& library);

    int pageId() const { return pageId_; }
    bool isTurning() const { return turning_; }
    bool isInited() const { return inited_; }

    void onCreated() override;

private:
    void setUp();
    void onTurnTap(engine::PointerEvent& e);
    void onPageTap(engine::PointerEvent& e);
    void onLeafMiddle();
    void onLeafEnd();
    static int leftDish(int page) { return dataArr[static_cast<std::size_t>(2 * page - 2)]; }
    static int rightDish(int page) { return dataArr[static_cast<std::size_t>(2 * page - 1)]; }
    // foodView and nameView of a page or leaf show the dish.
    static void showDish(const std::shared_ptr<engine::MovieClip>& page, int dish);

    std::shared_ptr<engine::MovieClip> leftView_, rightView_, left2Right_, right2Left_;
    std::shared_ptr<engine::DisplayObject> btnPrev_, btnNext_;
    int pageId_ = 1;
    bool isPrev_ = false;
    bool inited_ = false;
    bool turning_ = false;
};

}  // namespace game
