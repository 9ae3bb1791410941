#include "game/ui/pizza/PizzaTask4.hpp"

#include "game/LogApp.hpp"
#include "game/ui/families/presets/OvenBakePresets.hpp"
#include "game/ui/pizza/PizzaDecoIdx.hpp"

namespace game {

void PizzaTask4::setup() {
    retrieveView({{"objs", objs},
                  {"doorOpen", doorOpen},
                  {"doorClose", doorClose},
                  {"lightAni", lightAni},
                  {"switcher", switcher},
                  {"timeTxt", timeTxt}});
    if (objs) {
        liao = objs->getChildByName("liao");
        mian = objs->getChildByName("mian");
    }
    if (auto holder = std::dynamic_pointer_cast<engine::MovieClip>(liao)) {
        if (auto decos = std::dynamic_pointer_cast<engine::MovieClip>(holder->getChildByName("decos")))
            decos->gotoAndStop(pizzaDecoIdx(extraData));
    }
    step = STEP_IDLE;
    const OvenBakeMember row = trayRow();
    for (const auto& rule : row.layers) rule.apply(0);
    oven = OvenBake::create(view, row,
                            {.onArrived = guard<PizzaTask4>([](PizzaTask4&) {
                                 LogApp::getInstance()->logEvent("披萨step4开始");
                             }),
                             .onFire = guard<PizzaTask4>([](PizzaTask4& s) { s.step = STEP_FIRE; }),
                             .onEnd = guard<PizzaTask4>(&PizzaTask4::onBaked)});
    oven->begin();
}

OvenBakeMember PizzaTask4::trayRow() {
    OvenBakeMember m = presets::oven(objs, doorOpen, doorClose, lightAni, switcher, timeTxt);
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

void PizzaTask4::tick(const TickInfo& info) {
    if (isDestroyed() || !oven) return;
    oven->tick(info);
}

void PizzaTask4::onBaked() {
    step = STEP_IDLE;
    if (objs) showStarsAt({objs->x(), objs->y()}, true);
    LogApp::getInstance()->logEvent("披萨step4结束");
    taskComplete();
}

void PizzaTask4::onDestroy() {
    if (oven) oven->destroy();
}

}  // namespace game
