#pragma once
#include "game/ui/base/ScrollBase.hpp"

namespace engine {
class Library;
}

namespace game {

// The recipe list for testing: a scrolling list (ScrollBase) that the hall
// holds hidden as its child "selectReceip". Its list child "list" gets a
// recipe picture (TPL_RE) for every dish of DishData, the last food id at the
// top of the list and the first at its bottom, in place of the item placed in
// the editor: each shows its food id's frame at ITEM_SCALE and ITEM_X; they
// stand GAP apart from FIRST_Y on, each centred on its place (y = the running
// y + half its height).
//
// Items can only be tapped (every press scrolls); the window is
// VIEW_RECT and the offset runs from 0 to the list's height - BOTTOM_SLACK. A tap
// sends "Receip_Selected" whose payload is the food id as a bare int (an
// ExEvent dispatched on the list, not bubbling).
class SelectReceip : public ScrollBase {
public:
    static constexpr const char* SYMBOL = "SelectReceip";
    static constexpr const char* RECEIP_SELECTED = "Receip_Selected";
    static constexpr double ITEM_SCALE = 2.3;
    static constexpr double ITEM_X = 119;
    static constexpr double FIRST_Y = 45;
    static constexpr double GAP = 30;
    // Subtracted from the list's height for the largest offset.
    static constexpr double BOTTOM_SLACK = 500;
    // The list's window.
    static constexpr engine::Rect VIEW_RECT{0, 9, 244, 576};

    static void bind(engine::Library& library);

protected:
    void initConfig() override;
    void onClick() override;
};

}  // namespace game
