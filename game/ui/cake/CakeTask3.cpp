#include "game/ui/cake/CakeTask3.hpp"

#include "game/LogApp.hpp"
#include "game/ui/families/presets/OvenBakePresets.hpp"

namespace game {

void CakeTask3::setup() {
    retrieveView({{"cake", cake},
                  {"doorOpen", doorOpen},
                  {"doorClose", doorClose},
                  {"lightAni", lightAni},
                  {"switcher", switcher},
                  {"timeTxt", timeTxt}});
    if (cake) bakedLayer = cake->getChildByName("cake");
    if (bakedLayer) bakedLayer->setAlpha(0);
    step = STEP_IDLE;
    oven = OvenBake::create(view, trayRow(),
                            {.onArrived = guard<CakeTask3>(&CakeTask3::onTrayUp),
                             .onFire = guard<CakeTask3>([](CakeTask3& s) { s.step = STEP_FIRE; }),
                             .onEnd = guard<CakeTask3>(&CakeTask3::onBaked)});
    oven->begin();
}

OvenBakeMember CakeTask3::trayRow() {
    OvenBakeMember m = presets::oven(cake, doorOpen, doorClose, lightAni, switcher, timeTxt);
    m.entryDy = 1200;
    m.ovenSpot = {840, 513};
    m.hintAt = {1555, 606};
    m.hintOwner = "cakeTask3";
    m.layers = {LayerRule::alpha(bakedLayer)};
    m.outY = 670;
    m.endAtOnce = true;
    return m;
}

void CakeTask3::onTrayUp() { LogApp::getInstance()->logEvent("蛋糕step3开始"); }

void CakeTask3::tick(const TickInfo& info) {
    if (isDestroyed() || !oven) return;
    oven->tick(info);
}

void CakeTask3::onBaked() {
    step = STEP_IDLE;
    showStarsAt({cake ? cake->x() : 0, 946}, true);
    LogApp::getInstance()->logEvent("蛋糕step3结束");
    taskComplete();
}

void CakeTask3::onDestroy() {
    if (oven) oven->destroy();
}

}  // namespace game
