#pragma once
#include <memory>
#include <string>

#include "engine/display/MovieClip.hpp"
#include "game/ui/families/DecoPickList.hpp"

namespace game {

// One member of the DecoPick family: the topping list, the product (its
// bounds are the drop target) and its topping layer, the number of toppings
// and the layer's none frame, the Done button and the start label.
struct DecoPickMember {
    std::shared_ptr<DecoPickList> list;
    std::shared_ptr<engine::DisplayObject> product;
    std::shared_ptr<engine::MovieClip> layer;
    int toppings = 8;
    int noneFrame = 9;
    std::shared_ptr<engine::DisplayObject> btnDone;
    // Done's resting x (it comes in from doneEntryDx to the right of where it is).
    double doneHomeX = 0;
    double doneEntryDx = 300;
    double doneEntrySec = 0.3;
    int donePulseDelayMs = 2500;
    // Logged when the view starts taking touches, readySec after begin().
    std::string startLabel;
    double readySec = 2;
};

}  // namespace game
