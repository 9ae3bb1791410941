#include "game/ui/xueyu/XueYuTask2.hpp"

#include "game/LogApp.hpp"
#include "game/ui/families/HotAir.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
}  // namespace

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

    stove = StoveSwitch::create(view, switchRow(), guard<XueYuTask2>(&XueYuTask2::onStoveOn));
    ReleaseDrop::Hooks hooks;
    hooks.onArrived = guard<XueYuTask2>(&XueYuTask2::onPackArrived);
    butterPack = ReleaseDrop::create(view, butterPackRow(), std::move(hooks));
    melt = ButterMelt::create(view, meltRow(), guard<XueYuTask2>(&XueYuTask2::onMelted));
    fry = SpatulaFry::create(view, fryRow(), guard<XueYuTask2>(&XueYuTask2::onFried));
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
    ButterMeltMember m;
    m.lump = butter;
    m.pool = hotButter;
    m.radius = 250;
    m.lumpToTouch = true;
    m.meltPerMove = 0.01;
    m.meltedAt = 0.8;
    m.loopSound = "fx_hot_butter";
    m.hint = ButterMeltMember::CircleHint{{922, 508}, 100, 500, MELT_HINT_OWNER, true};
    return m;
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
    m.airClass = ParticleSystem::ItemClass("TPL_HOT_AIR");
    m.air = hotAirConfig();
    if (hotButter) m.airAt = {hotButter->x(), hotButter->y()};
    m.exitDx = 1920;
    m.exitSec = 0.5;
    return m;
}

void XueYuTask2::start() { delayedCall(1, guard<XueYuTask2>(&XueYuTask2::onArm)); }

void XueYuTask2::onArm() {
    view->setMouseChildren(true);
    stove->arm();
}

void XueYuTask2::onStoveOn() {
    if (!t_butter) return;
    t_butter->setVisible(true);
    tweenTo(t_butter, 0.5, {{"x", posObj["t_butter"].x}},
            TweenOptions().ease(Ease::backOut(1.2)).onComplete(guard<XueYuTask2>([](XueYuTask2& s) {
                s.butterPack->enable();
            })));
}

void XueYuTask2::onPackArrived() {
    if (t_butter) t_butter->removeFromParent();
    if (!butterAni || !butterAniButter) {
        onButterPoured();
        return;
    }
    butterAni->setVisible(true);
    tweenTo(butterAniButter, 0.5, {{"x", -341}, {"y", 156}, {"scaleX", 1.17}, {"scaleY", 1.17}},
            TweenOptions().onComplete(guard<XueYuTask2>(&XueYuTask2::onButterPoured)));
}

void XueYuTask2::onButterPoured() {
    if (butterAni) butterAni->removeFromParent();
    step = STEP_RONG_JI_BUTTER;
    melt->begin();
}

void XueYuTask2::onMelted() {
    step = STEP_BEAF;
    if (!xueYu) return;
    const double y = posObj["xueYu"].y;
    xueYu->setY(y - 1440);
    xueYu->setVisible(true);
    tweenTo(xueYu, 0.5, {{"y", y}}, TweenOptions().delay(2).onComplete(guard<XueYuTask2>(&XueYuTask2::onFishIn)));
}

void XueYuTask2::onFishIn() {
    if (!chanZi) return;
    const Place& home = posObj["chanZi"];
    chanZi->setPosition(home.x + 500, home.y);
    chanZi->setVisible(true);
    tweenTo(chanZi, 0.5, {{"x", home.x}},
            TweenOptions().ease(Ease::backOut(1.5)).onComplete(guard<XueYuTask2>(&XueYuTask2::onSpatulaIn)));
}

void XueYuTask2::onSpatulaIn() {
    step = STEP_JIAN_BEAF;
    const Place& home = posObj["chanZi"];
    fry->begin({home.x, home.y});
}

void XueYuTask2::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    if (step == STEP_JIAN_BEAF && fry) fry->tick(info);
}

void XueYuTask2::onFried() {
    step = STEP_END;
    if (hotButter) showStarsAt({hotButter->x(), hotButter->y()}, true);
    LogApp::getInstance()->logEvent("香煎鳕鱼step2结束");
    taskComplete();
}

void XueYuTask2::onDestroy() {
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{stove, butterPack, melt, fry})
        if (f) f->destroy();
}

}  // namespace game
