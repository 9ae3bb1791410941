/*
 * Adapts the shared oven course to the pizza by supplying its labels, its tray row and the layers
 * that change during baking.
 */
#include "game/ui/pizza/PizzaTask4.hpp"

#include "game/ui/pizza/PizzaDecoIdx.hpp"

namespace game {

PizzaTask4::PizzaTask4(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : OvenCourse(std::move(view), std::move(extraData),
                 {.trayName = "objs", .startEvent = "披萨step4开始", .endEvent = "披萨step4结束"}) {}

void PizzaTask4::prepareTray() {
    if (objs) {
        liao = objs->getChildByName("liao");
        mian = objs->getChildByName("mian");
    }
    if (auto holder = std::dynamic_pointer_cast<engine::MovieClip>(liao)) {
        if (auto decos = std::dynamic_pointer_cast<engine::MovieClip>(holder->getChildByName("decos")))
            decos->gotoAndStop(pizzaDecoIdx(extraData));
    }
    // The rules act on `liao` and `mian`, so both must be looked up first; share 0 sets them to
    // their unbaked look.
    for (const auto& rule : trayRow().bake.layers) rule.apply(0);
}

OvenBakeMember PizzaTask4::trayRow() {
    OvenBakeMember m = ovenRow();
    m.entry.dy = 1600;
    m.entry.fromAlpha = 0;
    m.oven.spot = {822, 572};
    m.oven.doorSound = "fx_kaoxiangmen";
    m.hint.at = {1555, 606};
    m.hint.owner = "pizza4";
    // The toppings go from 0.95 by 0.05 up to 1, their full size.
    m.bake.layers = {LayerRule::alpha(mian), LayerRule::scale(liao, 0.95, 0.05)};
    m.out.y = 674;
    m.out.endAtOnce = false;
    return m;
}

}  // namespace game
