/*
 * Fits OvenCourse to the tray of moulds by supplying its custard layers and oven values, and
 * mirrors the oven's phase in `step`.
 */
#include "game/ui/buding/BuDingStep5.hpp"

namespace game {

BuDingStep5::BuDingStep5(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : OvenCourse(std::move(view), std::move(extraData),
                 {.trayName = "objs", .startEvent = "焦糖step5开始", .endEvent = "焦糖step5结束"}) {}

void BuDingStep5::prepareTray() {
    // trayRow hands these layers to the bake, so they must be found before it is called.
    if (objs) {
        beforeView = objs->getChildByName("beforeView");
        afterView = objs->getChildByName("afterView");
    }
    if (afterView) afterView->setAlpha(0);
}

OvenBakeMember BuDingStep5::trayRow() {
    OvenBakeMember m = ovenRow();
    m.entry.dy = 1600;
    m.oven.spot = {876, 538};
    m.oven.doorSound = "fx_kaoxiangmen";
    m.hint.at = {1493, 647};
    m.hint.owner = "buding5";
    // The two alphas mirror each other: with afterView at 0.25, beforeView is at 0.75.
    m.bake.layers = {LayerRule::alpha(afterView), LayerRule::alpha(beforeView, 1, -1)};
    m.out.y = 779;
    m.out.endAtOnce = false;
    return m;
}

void BuDingStep5::tick(const TickInfo& info) {
    OvenCourse::tick(info);
    // Checked after the base tick, which may have ended the step.
    if (!isDestroyed() && oven) step = oven->phase();
}

}  // namespace game
