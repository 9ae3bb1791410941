#include "game/ui/cake/CakeTask3.hpp"

namespace game {

CakeTask3::CakeTask3(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : OvenCourse(std::move(view), std::move(extraData),
                 {.trayName = "cake", .startEvent = "蛋糕step3开始", .endEvent = "蛋糕step3结束"}) {}

void CakeTask3::prepareTray() {
    if (cake) bakedLayer = cake->getChildByName("cake");
    if (bakedLayer) bakedLayer->setAlpha(0);
}

OvenBakeMember CakeTask3::trayRow() {
    OvenBakeMember m = ovenRow();
    m.entryDy = 1200;
    m.ovenSpot = {840, 513};
    m.hintAt = {1555, 606};
    m.hintOwner = "cakeTask3";
    m.layers = {LayerRule::alpha(bakedLayer)};
    m.outY = 670;
    m.endAtOnce = true;
    return m;
}

engine::Point CakeTask3::starsAt() const { return {cake ? cake->x() : 0, oven->member().entryY}; }

}  // namespace game
