#include "game/ui/beafs/BeafTask2.hpp"

#include "game/LogApp.hpp"
#include "game/ui/families/HotAir.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
}  // namespace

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

    stove = StoveSwitch::create(view, switchRow(), guard<BeafTask2>(&BeafTask2::onStoveOn));
    ReleaseDrop::Hooks hooks;
    hooks.onArrived = guard<BeafTask2>(&BeafTask2::onPackArrived);
    butterPack = ReleaseDrop::create(view, butterPackRow(), std::move(hooks));
    melt = ButterMelt::create(view, meltRow(), guard<BeafTask2>(&BeafTask2::onMelted));
    fry = SpatulaFry::create(view, fryRow(), guard<BeafTask2>(&BeafTask2::onFried));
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
    ButterMeltMember m;
    m.lump = butter;
    m.pool = hotButter;
    m.radius = 250;
    m.lumpToTouch = true;
    m.meltPerMove = 0.01;
    m.meltedAt = 0.8;
    m.loopSound = "fx_hot_butter";
    m.hint = ButterMeltMember::CircleHint{{922, 508}, 100, 500, "beaf2", true};
    return m;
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
    m.airClass = ParticleSystem::ItemClass("TPL_HOT_AIR");
    m.air = hotAirConfig();
    if (hotButter) m.airAt = {hotButter->x(), hotButter->y()};
    m.exitDx = 1920;
    m.exitSec = 0.5;
    return m;
}

void BeafTask2::onArm() {
    view->setMouseEnabled(true);
    view->setMouseChildren(true);
    stove->arm();
}

void BeafTask2::onStoveOn() {
    if (!t_butter) return;
    t_butter->setVisible(true);
    tweenTo(t_butter, 0.5, {{"x", posObj["t_butter"].x}},
            TweenOptions().ease(Ease::backOut(1.2)).onComplete(guard<BeafTask2>([](BeafTask2& s) {
                s.butterPack->enable();
            })));
}

void BeafTask2::onPackArrived() {
    if (t_butter) t_butter->removeFromParent();
    if (!butterAni || !butterAniButter) {
        onButterPoured();
        return;
    }
    butterAni->setVisible(true);
    tweenTo(butterAniButter, 0.5, {{"x", -341}, {"y", 156}, {"scaleX", 1.17}, {"scaleY", 1.17}},
            TweenOptions().onComplete(guard<BeafTask2>(&BeafTask2::onButterPoured)));
}

void BeafTask2::onButterPoured() {
    if (butterAni) butterAni->removeFromParent();
    step = STEP_RONG_JI_BUTTER;
    melt->begin();
}

void BeafTask2::onMelted() {
    step = STEP_BEAF;
    if (!beaf) return;
    const double y = posObj["beaf"].y;
    beaf->setY(y - 1440);
    beaf->setVisible(true);
    tweenTo(beaf, 0.5, {{"y", y}}, TweenOptions().delay(2).onComplete(guard<BeafTask2>(&BeafTask2::onSteakIn)));
}

void BeafTask2::onSteakIn() {
    if (!chanZi) return;
    const Place& home = posObj["chanZi"];
    chanZi->setPosition(home.x + 500, home.y);
    chanZi->setVisible(true);
    chanZi->setMouseEnabled(false);
    chanZi->setMouseChildren(false);
    tweenTo(chanZi, 0.5, {{"x", home.x}},
            TweenOptions().ease(Ease::backOut(1.5)).onComplete(guard<BeafTask2>(&BeafTask2::onSpatulaIn)));
}

void BeafTask2::onSpatulaIn() {
    step = STEP_JIAN_BEAF;
    fry->begin(view->globalToLocal(melt->lastMovePt()));
}

void BeafTask2::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    if (step == STEP_JIAN_BEAF && fry) fry->tick(info);
}

void BeafTask2::onFried() {
    step = STEP_END;
    if (hotButter) showStarsAt({hotButter->x(), hotButter->y()}, true);
    LogApp::getInstance()->logEvent("牛排step2结束");
    taskComplete();
}

void BeafTask2::onDestroy() {
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{stove, butterPack, melt, fry})
        if (f) f->destroy();
}

}  // namespace game
