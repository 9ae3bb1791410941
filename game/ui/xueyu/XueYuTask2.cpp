#include "game/ui/xueyu/XueYuTask2.hpp"

#include "game/LogApp.hpp"

namespace game {

void XueYuTask2::setup() {
    retrieveView({{"switcher", switcher},
                  {"t_butter", t_butter},
                  {"butterAni", butterAni},
                  {"butter", butter},
                  {"hotButter", hotButter},
                  {"xueYu", xueYu},
                  {"xueYuAni", xueYuAni},
                  {"chanZi", chanZi}});
    if (butterAni) butterAniButter = std::dynamic_pointer_cast<engine::MovieClip>(butterAni->getChildByName("butter"));
    if (xueYu) cooked = xueYu->getChildByName("c");
    if (chanZi) hitMc = chanZi->getChildByName("hitMc");
    savePos(t_butter, xueYu, chanZi);

    if (cooked) cooked->setAlpha(0);
    hideObjs(xueYuAni, xueYu, butter, butterAni, hotButter, chanZi);
    setProps(t_butter, {{"dx", 1920}, {"visible", false}});
    step = STEP_BUTTER;

    panFry = PanFry::create(view, panFryRow(), weakSelf<SubTaskBase>(), guard<XueYuTask2>(&XueYuTask2::onFried));
    stove = panFry->stove();
    butterPack = panFry->pack();
    melt = panFry->melt();
    fry = panFry->fry();
    view->setMouseChildren(false);
}

StoveSwitchMember XueYuTask2::switchRow() {
    StoveSwitchMember m;
    m.knob = switcher;
    m.onFrame = 6;
    m.sound = "fx_open_fire";
    m.hint = StoveSwitchMember::ClickHint{KNOB_HINT, 1000, HINT_OWNER};
    m.analytics = "香煎鳕鱼step2";
    return m;
}

ReleaseDropMember XueYuTask2::butterPackRow() {
    ReleaseDropMember m;
    m.clip = t_butter;
    if (auto it = posObj.find("t_butter"); it != posObj.end()) m.home = it->second;
    m.targetMarker = butterAni;
    m.flightSec = 0.3;
    return m;
}

ButterMeltMember XueYuTask2::meltRow() {
    return ButterMeltMember::inPan(butter, hotButter, MELT_HINT_OWNER);
}

SpatulaFryMember XueYuTask2::fryRow() {
    SpatulaFryMember m;
    m.tool = chanZi;
    m.hit = hitMc;
    m.food = xueYu;
    m.minX = 887;
    m.maxX = 1018;
    m.minY = 335;
    m.maxY = 561;
    m.pushX = 10;
    m.pushY = 10;
    m.progressSpeed = 2;
    m.decay = 0.8;
    m.doneAt = 100;
    m.layers = {{cooked, 0, 100, false}};
    m.hotAirAt(hotButter ? engine::Point{hotButter->x(), hotButter->y()} : engine::Point{});
    m.exitDx = 1920;
    m.exitSec = 0.5;
    return m;
}

PanFryMember XueYuTask2::panFryRow() {
    // The pack comes 1920 px from the right, tips its butter to the pan's
    // centre, the food falls 1440 px, the spatula comes 500 px: the defaults.
    PanFryMember m;
    m.stove = switchRow();
    m.pack = butterPackRow();
    m.tipping = butterAni;
    m.tippingButter = butterAniButter;
    m.melt = meltRow();
    m.food = xueYu;
    m.foodHomeY = posObj["xueYu"].y;
    m.spatulaHome = posObj["chanZi"];
    m.fryFromLastMelt = false;
    m.fry = fryRow();
    return m;
}

void XueYuTask2::start() { delayedCall(1, guard<XueYuTask2>(&XueYuTask2::onArm)); }

void XueYuTask2::onArm() {
    view->setMouseChildren(true);
    panFry->arm();
}

void XueYuTask2::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    if (panFry) panFry->tick(info);
}

void XueYuTask2::onFried() {
    if (hotButter) showStarsAt({hotButter->x(), hotButter->y()}, true);
    LogApp::getInstance()->logEvent("香煎鳕鱼step2结束");
    taskComplete();
}

void XueYuTask2::onDestroy() {
    if (panFry) panFry->destroy();
}

}  // namespace game
