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
    for (const auto& rule : trayRow().layers) rule.apply(0);
}

OvenBakeMember PizzaTask4::trayRow() {
    OvenBakeMember m = ovenRow();
    m.entryDy = 1600;
    m.entryFromAlpha = 0;
    m.ovenSpot = {822, 572};
    m.doorSound = "fx_kaoxiangmen";
    m.hintAt = {1445, 592};
    m.hintOwner = "pizza4";
    m.layers = {LayerRule::alpha(mian), LayerRule::scale(liao, 0.95, 0.05)};
    m.outY = 674;
    m.endAtOnce = false;
    return m;
}

}  // namespace game
