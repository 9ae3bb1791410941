#include "game/ui/buding/BuDingStep5.hpp"

#include "game/LogApp.hpp"
#include "game/ui/families/presets/OvenBakePresets.hpp"

namespace game {

void BuDingStep5::setup() {
    retrieveView({{"objs", objs},
                  {"doorOpen", doorOpen},
                  {"doorClose", doorClose},
                  {"lightAni", lightAni},
                  {"switcher", switcher},
                  {"timeTxt", timeTxt}});
    if (objs) {
        beforeView = objs->getChildByName("beforeView");
        afterView = objs->getChildByName("afterView");
    }
    if (afterView) afterView->setAlpha(0);
    step = STEP_IDLE;
    oven = OvenBake::create(view, trayRow(),
                            {guard<BuDingStep5>(&BuDingStep5::onTrayUp), guard<BuDingStep5>(&BuDingStep5::onFire),
                             guard<BuDingStep5>(&BuDingStep5::onTrayOut)});
    oven->begin();
}

OvenBakeMember BuDingStep5::trayRow() {
    OvenBakeMember m = presets::oven(objs, doorOpen, doorClose, lightAni, switcher, timeTxt);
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
    if (isDestroyed() || !oven) return;
    oven->tick(info);
    step = oven->phase();
}

void BuDingStep5::onTrayUp() { LogApp::getInstance()->logEvent("焦糖step5开始"); }

void BuDingStep5::onFire() { step = STEP_FIRE; }

void BuDingStep5::onTrayOut() {
    showStarsAt({objs->x(), objs->y()}, true);
    LogApp::getInstance()->logEvent("焦糖step5结束");
    taskComplete();
}

void BuDingStep5::onDestroy() {
    if (oven) oven->destroy();
}

}  // namespace game
