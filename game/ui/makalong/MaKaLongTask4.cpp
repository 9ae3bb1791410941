/*
 * Adapts the shared oven course to the shells. The constructor passes the tray's name and the log
 * labels, prepareTray collects the shell clips, and trayRow turns them into fading layers, so it
 * depends on prepareTray having filled both lists.
 */
#include "game/ui/makalong/MaKaLongTask4.hpp"

#include <string>

#include "game/ui/tasks/TaskMaKaLong.hpp"

namespace game {

MaKaLongTask4::MaKaLongTask4(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : OvenCourse(std::move(view), std::move(extraData),
                 {.trayName = "objs", .startEvent = "马卡龙step4开始", .endEvent = "马卡龙step4结束"}) {}

void MaKaLongTask4::prepareTray() {
    colorIdx = TaskMaKaLong::colorOf(extraData);
    // A missing tray or clip is skipped, so either list may hold fewer than six entries.
    for (int i = 1; i <= SHELLS && objs; ++i) {
        auto raw = objs->getChild<engine::MovieClip>("o" + std::to_string(i));
        auto baked = objs->getChild<engine::MovieClip>("d" + std::to_string(i));
        if (raw) {
            raw->gotoAndStop(colorIdx);
            rawShells.push_back(raw);
        }
        if (baked) {
            baked->gotoAndStop(colorIdx);
            // Baked shells start invisible over the raw ones, ready to fade in.
            baked->setAlpha(0);
            bakedShells.push_back(baked);
        }
    }
}

OvenBakeMember MaKaLongTask4::trayRow() {
    // Starts from the course's own row and overrides only what differs here.
    OvenBakeMember m = ovenRow();
    m.entry.dy = 1600;
    m.oven.spot = {854, 530};
    m.oven.doorSound = "fx_kaoxiangmen";
    m.hint.at = {1523, 611};
    m.hint.owner = "mkl4";
    for (const auto& baked : bakedShells) m.bake.layers.push_back(LayerRule::alpha(baked));
    for (const auto& raw : rawShells) m.bake.layers.push_back(LayerRule::alpha(raw, 1, -1));
    m.out.y = 670;
    m.out.endAtOnce = false;
    return m;
}

}  // namespace game
