#pragma once
#include "game/ui/base/ScrollBase.hpp"

namespace game {

// The macaron's colouring list: items t1 .. in the child `list`, scrolled
// vertically between minVal and maxVal inside viewRect (set in
// initConfig), each with the press effect. Dragging an item sideways out makes a new instance of the symbol of
// its child `objs`, named "yanliao<n>", under the finger on top of the
// panel's own children; its release dispatches DROP (an ExEvent whose data is
// the copy, a shared_ptr<DisplayObject>), after which the listener owns it.
// A tap does nothing.
class MKLStep2List : public ScrollBase {
public:
    static constexpr const char* SYMBOL = "MKLStep2List";
    static constexpr const char* DROP = "Drop";
    static constexpr int ITEMS = 6;

    void onCreated() override;

protected:
    void initConfig() override;
    void setAsDrag() override;
    void onDragStop() override;
};

}  // namespace game
