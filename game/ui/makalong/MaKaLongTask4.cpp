#include "game/ui/makalong/MaKaLongTask4.hpp"

#include <string>

#include "game/LogApp.hpp"
#include "game/ui/families/presets/OvenBakePresets.hpp"
#include "game/ui/tasks/TaskMaKaLong.hpp"

namespace game {

void MaKaLongTask4::setup() {
    retrieveView({{"objs", objs},
                  {"doorOpen", doorOpen},
                  {"doorClose", doorClose},
                  {"lightAni", lightAni},
                  {"switcher", switcher},
                  {"timeTxt", timeTxt}});
    colorIdx = TaskMaKaLong::colorOf(extraData);
    for (int i = 1; i <= SHELLS && objs; ++i) {
        auto raw = objs->getChild<engine::MovieClip>("o" + std::to_string(i));
        auto baked = objs->getChild<engine::MovieClip>("d" + std::to_string(i));
        if (raw) {
            raw->gotoAndStop(colorIdx);
            rawShells.push_back(raw);
        }
        if (baked) {
            baked->gotoAndStop(colorIdx);
            baked->setAlpha(0);
            bakedShells.push_back(baked);
        }
    }
    step = STEP_IDLE;
    oven = OvenBake::create(view, trayRow(),
                            {.onArrived = guard<MaKaLongTask4>(&MaKaLongTask4::onTrayUp),
                             .onFire = guard<MaKaLongTask4>([](MaKaLongTask4& s) { s.step = STEP_FIRE; }),
                             .onEnd = guard<MaKaLongTask4>(&MaKaLongTask4::onBaked)});
    oven->begin();
}

OvenBakeMember MaKaLongTask4::trayRow() {
    OvenBakeMember m = presets::oven(objs, doorOpen, doorClose, lightAni, switcher, timeTxt);
    m.entryDy = 1600;
    m.ovenSpot = {854, 530};
    m.doorSound = "fx_kaoxiangmen";
    m.hintAt = {1523, 611};
    m.hintOwner = "mkl4";
    for (const auto& baked : bakedShells) m.layers.push_back(LayerRule::alpha(baked));
    for (const auto& raw : rawShells) m.layers.push_back(LayerRule::alpha(raw, 1, -1));
    m.outY = 670;
    m.endAtOnce = false;
    return m;
}

void MaKaLongTask4::onTrayUp() { LogApp::getInstance()->logEvent("马卡龙step4开始"); }

void MaKaLongTask4::tick(const TickInfo& info) {
    if (isDestroyed() || !oven) return;
    oven->tick(info);
}

void MaKaLongTask4::onBaked() {
    step = STEP_IDLE;
    showStarsAt({objs ? objs->x() : 854, objs ? objs->y() : 670}, true);
    LogApp::getInstance()->logEvent("马卡龙step4结束");
    taskComplete();
}

void MaKaLongTask4::onDestroy() {
    if (oven) oven->destroy();
}

}  // namespace game
