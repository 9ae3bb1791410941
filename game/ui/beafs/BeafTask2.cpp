#include "game/ui/beafs/BeafTask2.hpp"

#include "game/LogApp.hpp"

namespace game {

void BeafTask2::setup() {
    retrieveView({{"luZi", luZi},
                  {"t_butter", t_butter},
                  {"butterAni", butterAni},
                  {"butter", butter},
                  {"hotButter", hotButter},
                  {"beaf", beaf},
                  {"chanZi", chanZi}});
    if (luZi) switcher = std::dynamic_pointer_cast<engine::MovieClip>(luZi->getChildByName("switcher"));
    if (butterAni) butterAniButter = std::dynamic_pointer_cast<engine::MovieClip>(butterAni->getChildByName("butter"));
    if (beaf) {
        half = beaf->getChildByName("half");
        full = beaf->getChildByName("full");
    }
    if (chanZi) hit = chanZi->getChildByName("hit");
    savePos(t_butter, beaf, chanZi);

    hideObjs(beaf, butter, butterAni, hotButter, chanZi);
    setProps(t_butter, {{"dx", 1920}, {"visible", false}});
    for (const auto& layer : {half, full})
        if (layer) layer->setAlpha(0);
    step = STEP_BUTTER;
    view->setMouseEnabled(false);
    view->setMouseChildren(false);

    panFry = PanFry::create(view, panFryRow(), weakSelf<SubTaskBase>(), guard<BeafTask2>(&BeafTask2::onFried));
    stove = panFry->stove();
    butterPack = panFry->pack();
    melt = panFry->melt();
    fry = panFry->fry();
    delayedCall(2, guard<BeafTask2>(&BeafTask2::onArm));
}

StoveSwitchMember BeafTask2::switchRow() {
    StoveSwitchMember m;
    m.knob = switcher;
    m.onFrame = 6;
    m.sound = "fx_open_fire";
    m.hint = StoveSwitchMember::ClickHint{{1298, 927}, 1000, "beafTask2"};
    m.analytics = "牛排step2";
    return m;
}

ReleaseDropMember BeafTask2::butterPackRow() {
    ReleaseDropMember m;
    m.clip = t_butter;
    if (auto it = posObj.find("t_butter"); it != posObj.end()) m.home = it->second;
    m.targetMarker = butterAni;
    m.flightSec = 0.3;
    return m;
}

ButterMeltMember BeafTask2::meltRow() {
    return ButterMeltMember::inPan(butter, hotButter, "beaf2");
}

SpatulaFryMember BeafTask2::fryRow() {
    SpatulaFryMember m;
    m.tool = chanZi;
    m.hit = hit;
    m.food = beaf;
    m.minX = 818;
    m.maxX = 1018;
    m.minY = 327;
    m.maxY = 691;
    m.pushX = 10;
    m.pushY = 10;
    m.progressSpeed = 2;
    m.decay = 0.8;
    m.doneAt = 200;
    m.layers = {{half, 0, 100, true}, {full, 100, 100, false}};
    m.hotAirAt(hotButter ? engine::Point{hotButter->x(), hotButter->y()} : engine::Point{});
    m.exitDx = 1920;
    m.exitSec = 0.5;
    return m;
}

PanFryMember BeafTask2::panFryRow() {
    // The pack comes 1920 px from the right, tips its butter to the pan's
    // centre, the food falls 1440 px, the spatula comes 500 px: the defaults.
    PanFryMember m;
    m.stove = switchRow();
    m.pack = butterPackRow();
    m.tipping = butterAni;
    m.tippingButter = butterAniButter;
    m.melt = meltRow();
    m.food = beaf;
    m.foodHomeY = posObj["beaf"].y;
    m.spatulaHome = posObj["chanZi"];
    m.fryFromLastMelt = true;
    m.fry = fryRow();
    return m;
}

void BeafTask2::onArm() {
    view->setMouseEnabled(true);
    view->setMouseChildren(true);
    panFry->arm();
}

void BeafTask2::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    if (panFry) panFry->tick(info);
}

void BeafTask2::onFried() {
    if (hotButter) showStarsAt({hotButter->x(), hotButter->y()}, true);
    LogApp::getInstance()->logEvent("牛排step2结束");
    taskComplete();
}

void BeafTask2::onDestroy() {
    if (panFry) panFry->destroy();
}

}  // namespace game
