#pragma once
#include <string>

#include "game/ui/base/ScrollBase.hpp"

namespace game {

// The scrolling topping list of the DecoPick family: items named
// `itemPrefix` + n (1..itemCount) in the child `list`, each with the press
// effect. A tap on item n plays "fx_click" at once and dispatches DECO (an
// ExEvent whose data is n); a drag-out makes a new library clip
// `copyPrefix` + n under the finger on top of the panel's own children, and
// its release dispatches DROP with an ExEvent::Object {"item": the copy as a
// shared_ptr<DisplayObject>, "idx": n}; the listener removes the copy (a copy
// still on the panel after the dispatch is removed by the list). A member
// subclasses it and sets the values in initConfig().
class DecoPickList : public ScrollBase {
public:
    static constexpr const char* DECO = "Deco";
    static constexpr const char* DROP = "Drop";

    void onCreated() override;

    // The number of the item being dragged out (0: none).
    int dragedIdx = 0;

protected:
    void onClick() override;
    void setAsDrag() override;
    void onDragStop() override;
    // The number of an item from its name; 0 for anything else.
    int indexOf(const engine::DisplayObject* item) const;

    std::string itemPrefix = "o";
    int itemCount = 0;
    std::string copyPrefix;
};

}  // namespace game
