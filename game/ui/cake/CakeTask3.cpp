/*
 * Adapts the shared oven course to the cake by naming the tray and the events and by overriding
 * the tray's row, its preparation and the place of the stars.
 */
#include "game/ui/cake/CakeTask3.hpp"

namespace game {

CakeTask3::CakeTask3(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : OvenCourse(std::move(view), std::move(extraData),
                 {.trayName = "cake", .startEvent = "蛋糕step3开始", .endEvent = "蛋糕step3结束"}) {}

// Has to run before trayRow(), which puts bakedLayer into the bake's alpha rule.
void CakeTask3::prepareTray() {
    if (cake) bakedLayer = cake->getChildByName("cake");
    if (bakedLayer) bakedLayer->setAlpha(0);
}

OvenBakeMember CakeTask3::trayRow() {
    OvenBakeMember m = ovenRow();
    m.entry.dy = 1200;
    m.oven.spot = {840, 513};
    m.hint.at = {1555, 606};
    m.hint.owner = "cakeTask3";
    m.bake.layers = {LayerRule::alpha(bakedLayer)};
    m.out.y = 670;
    m.out.endAtOnce = true;
    return m;
}

// Takes x from the tin as it stands now, but y from the entry row.
engine::Point CakeTask3::starsAt() const { return {cake ? cake->x() : 0, oven->member().entry.y}; }

}  // namespace game
