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
    // The Done button: it comes in from entryDx to the right of where it is
    // to its resting x, homeX, in entrySec, and pulses after pulseDelayMs.
    struct Done {
        std::shared_ptr<engine::DisplayObject> btn;
        double homeX = 0;
        double entryDx = 300;
        double entrySec = 0.3;
        int pulseDelayMs = 2500;
    };
    Done done;
    // Logged when the view starts taking touches, readySec after begin().
    std::string startLabel;
    double readySec = 2;
};

}  // namespace game
