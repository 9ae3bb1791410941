#include "game/ui/makalong/MaKaLongTask1.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/ui/families/BatterBowl.hpp"
#include "game/ui/particleViews/XingRenFenItem.hpp"
#include "game/vo/Constant.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
using Member = ZonePourMember;

const Ease kToolEase = Ease::elasticOut(1, 0.8);

}  // namespace

void MaKaLongTask1::setup() {
    retrieveView({{"xingRen", xingRen},
                  {"xingRenFenAni", xingRenFenAni},
                  {"sugar", sugar},
                  {"tangFenAni", tangFenAni},
                  {"egg", egg},
                  {"eggAni", eggAni},
                  {"daDanQi", daDanQi},
                  {"productView", productView},
                  {"musicSymbol", musicSymbol}});
    if (productView) {
        xingRenFen = productView->getChildByName("xingRenFen");
        tangFen = productView->getChildByName("tangFen");
        danYe = productView->getChildByName("danYe");
        completeView = productView->getChildByName("completeView");
    }
    savePos(egg, sugar, daDanQi, xingRen);

    setProps(xingRen, {{"dx", ALMOND_START_DX}, {"visible", true}});
    hideObjs(xingRenFenAni, sugar, tangFenAni, egg, eggAni, daDanQi, musicSymbol, danYe);
    if (eggAni) eggAni->gotoAndStop(1);
    for (const auto& layer : {xingRenFen, tangFen}) {
        if (!layer) continue;
        layer->setScaleX(0);
        layer->setScaleY(0);
    }
    if (completeView) completeView->setAlpha(0);
    // The view keeps taking touches: nothing answers a press before a tool is
    // enabled, because only an enabled tool has a drag controller.
    step = STEP_XING_REN_FEN;

    almondPour = ZonePour::create(view, almondRow(), guard<MaKaLongTask1>(&MaKaLongTask1::onAlmondPoured),
                                  guard<MaKaLongTask1>(&MaKaLongTask1::onAlmondGone));
    sugarPour = ZonePour::create(view, sugarRow(), guard<MaKaLongTask1>(&MaKaLongTask1::onSugarPoured),
                                 guard<MaKaLongTask1>(&MaKaLongTask1::onSugarGone));
    eggCrack = EggCrack::create(view, eggRow(), guard<MaKaLongTask1>(&MaKaLongTask1::onCracked));
    whisk = WhiskRing::create(view, whiskRow(), guard<MaKaLongTask1>(&MaKaLongTask1::onWhisked));
}

SlideHint MaKaLongTask1::toolHint() { return batterHint(HintOwner(shared_from_this())); }

ZonePourMember MaKaLongTask1::almondRow() {
    Member m = batterPowderRow(xingRen, xingRenFenAni, savedPlace(posObj, "xingRen"), toolHint());
    m.hold.proxyRotation = ALMOND_REST;
    m.flow.emitterOffset = {-120, 50};
    m.tilt.rotation = 0;
    m.tilt.restRotation = ALMOND_REST;
    m.flow.itemClass = ParticleSystem::ItemClass::of<XingRenFenItem>();
    m.flow.particles = batterParticles(90, false);
    m.growth.layers = {LayerRule::scale(xingRenFen)};
    m.release.rotation = ALMOND_REST;
    return m;
}

ZonePourMember MaKaLongTask1::sugarRow() {
    return batterSugarRow(sugar, tangFenAni, savedPlace(posObj, "sugar"), tangFen, toolHint());
}

EggCrackMember MaKaLongTask1::eggRow() { return batterEggRow(egg, eggAni, danYe, toolHint()); }

WhiskRingMember MaKaLongTask1::whiskRow() {
    WhiskRingMember m = WhiskRingMember::musicNotes(daDanQi, productView, musicSymbol, completeView);
    m.fadingLayer = xingRenFen;
    if (auto it = posObj.find("daDanQi"); it != posObj.end()) m.home = it->second;
    m.entryDx = 800;
    m.entrySec = 1;
    m.entryEase = kToolEase;
    m.gameAtArrival = false;
    // The whisk slides out and fades rather than vanishing; the bowl turns upright.
    m.hideWhiskAtEnd = false;
    m.exitDx = 500;
    m.exitSec = 0.2;
    m.contentBackSec = 0.5;
    return m;
}

void MaKaLongTask1::start() {
    LogApp::getInstance()->logEvent("马卡龙step1开始");
    const double x = posObj["xingRen"].x;
    tweenTo(xingRen, 0.5, {{"x", x}},
            TweenOptions()
                .delay(ALMOND_START_DELAY)
                .ease(kToolEase)
                .onComplete(guard<MaKaLongTask1>(&MaKaLongTask1::onAlmondArrived)));
}

void MaKaLongTask1::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    if (step == STEP_XING_REN_FEN && almondPour) almondPour->tick(info);
    else if (step == STEP_SUGAR && sugarPour) sugarPour->tick(info);
}

void MaKaLongTask1::arrive(const std::shared_ptr<engine::MovieClip>& tool, engine::tween::Callback then) {
    if (!tool) return;
    const Place& home = posObj[tool->name()];
    tool->setPosition(home.x + TOOL_ENTRY_DX, home.y);
    tool->setRotation(home.rotation);
    tool->setVisible(true);
    tweenTo(tool, 0.5, {{"x", home.x}}, TweenOptions().ease(kToolEase).onComplete(std::move(then)));
}

void MaKaLongTask1::onAlmondArrived() { almondPour->enable(); }

void MaKaLongTask1::onAlmondPoured() { step = STEP_SUGAR; }

void MaKaLongTask1::onAlmondGone() { arrive(sugar, guard<MaKaLongTask1>(&MaKaLongTask1::onSugarArrived)); }

void MaKaLongTask1::onSugarArrived() { sugarPour->enable(); }

void MaKaLongTask1::onSugarPoured() { step = STEP_EGG; }

void MaKaLongTask1::onSugarGone() { arrive(egg, guard<MaKaLongTask1>(&MaKaLongTask1::onEggArrived)); }

void MaKaLongTask1::onEggArrived() { eggCrack->enable(); }

void MaKaLongTask1::onCracked() {
    step = STEP_JIAO_BAN;
    whisk->begin();
}

void MaKaLongTask1::onWhisked() {
    if (productView) showStarsAt({productView->x(), productView->y()}, true);
    LogApp::getInstance()->logEvent("马卡龙step1结束");
    taskComplete();
}

void MaKaLongTask1::onDestroy() {
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{almondPour, sugarPour, eggCrack, whisk})
        if (f) f->destroy();
}

}  // namespace game
