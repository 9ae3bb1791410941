#include "game/ui/buding/BuDingStep5.hpp"

namespace game {

BuDingStep5::BuDingStep5(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : OvenCourse(std::move(view), std::move(extraData),
                 {.trayName = "objs", .startEvent = "焦糖step5开始", .endEvent = "焦糖step5结束"}) {}

void BuDingStep5::prepareTray() {
    if (objs) {
        beforeView = objs->getChildByName("beforeView");
        afterView = objs->getChildByName("afterView");
    }
    if (afterView) afterView->setAlpha(0);
}

OvenBakeMember BuDingStep5::trayRow() {
    OvenBakeMember m = ovenRow();
    m.entryDy = 1600;
    m.ovenSpot = {876, 538};
    m.doorSound = "fx_kaoxiangmen";
    m.hintAt = {1493, 647};
    m.hintOwner = "buding5";
    m.layers = {LayerRule::alpha(afterView), LayerRule::alpha(beforeView, 1, -1)};
    m.outY = 779;
    m.endAtOnce = false;
    return m;
}

void BuDingStep5::tick(const TickInfo& info) {
    OvenCourse::tick(info);
    if (!isDestroyed() && oven) step = oven->phase();
}

}  // namespace game
