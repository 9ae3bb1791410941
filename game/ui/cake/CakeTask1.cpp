#include "game/ui/cake/CakeTask1.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/ui/families/BatterBowl.hpp"
#include "game/ui/particleViews/MianFenItem.hpp"
#include "game/vo/Constant.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
using Member = ZonePourMember;

const Ease kToolEase = Ease::elasticOut(1, 0.8);

}  // namespace

void CakeTask1::setup() {
    retrieveView({{"mianFen", mianFen},
                  {"mianFenAni", mianFenAni},
                  {"sugar", sugar},
                  {"tangFenAni", tangFenAni},
                  {"egg", egg},
                  {"eggAni", eggAni},
                  {"daDanQi", daDanQi},
                  {"productView", productView},
                  {"musicSymbol", musicSymbol}});
    if (productView) {
        flourLayer = productView->getChildByName("mianFen");
        sugarLayer = productView->getChildByName("tangFen");
        yolkLayer = productView->getChildByName("danYe");
        completeView = productView->getChildByName("completeView");
    }
    savePos(egg, sugar, daDanQi, mianFen);

    setProps(mianFen, {{"dx", FLOUR_START_DX}, {"visible", true}});
    hideObjs(mianFenAni, sugar, tangFenAni, egg, eggAni, daDanQi, musicSymbol, yolkLayer);
    if (eggAni) eggAni->gotoAndStop(1);
    for (const auto& layer : {flourLayer, sugarLayer}) {
        if (!layer) continue;
        layer->setScaleX(0);
        layer->setScaleY(0);
    }
    if (completeView) completeView->setAlpha(0);
    // Nothing takes a touch until the flour bag is there.
    view->setMouseChildren(false);
    step = STEP_MIAN_FEN;

    flourPour = ZonePour::create(view, flourRow(), guard<CakeTask1>(&CakeTask1::onFlourPoured),
                                 guard<CakeTask1>(&CakeTask1::onFlourGone));
    sugarPour = ZonePour::create(view, sugarRow(), guard<CakeTask1>(&CakeTask1::onSugarPoured),
                                 guard<CakeTask1>(&CakeTask1::onSugarGone));
    eggCrack = EggCrack::create(view, eggRow(), guard<CakeTask1>(&CakeTask1::onCracked));
    whisk = WhiskRing::create(view, whiskRow(), guard<CakeTask1>(&CakeTask1::onWhisked));
}

SlideHint CakeTask1::toolHint() { return batterHint(HintOwner(shared_from_this())); }

ZonePourMember CakeTask1::flourRow() {
    Member m = batterPowderRow(mianFen, mianFenAni, savedPlace(posObj, "mianFen"), toolHint());
    m.hold.proxyRotation = 0;
    m.flow.emitterOffset = {-180, 90};
    m.tilt.rotation = -70;
    m.tilt.restRotation = 0;
    m.flow.itemClass = ParticleSystem::ItemClass::of<MianFenItem>();
    m.flow.particles = batterParticles(100, false);
    m.growth.layers = {LayerRule::scale(flourLayer)};
    m.release.rotation = 0;
    return m;
}

ZonePourMember CakeTask1::sugarRow() {
    return batterSugarRow(sugar, tangFenAni, savedPlace(posObj, "sugar"), sugarLayer, toolHint());
}

EggCrackMember CakeTask1::eggRow() { return batterEggRow(egg, eggAni, yolkLayer, toolHint()); }

WhiskRingMember CakeTask1::whiskRow() {
    WhiskRingMember m = WhiskRingMember::musicNotes(daDanQi, productView, musicSymbol, completeView);
    m.fadingLayer = flourLayer;
    if (auto it = posObj.find("daDanQi"); it != posObj.end()) m.home = it->second;
    m.entryDx = 800;
    m.entrySec = 1;
    m.entryEase = kToolEase;
    m.gameAtArrival = false;
    m.hideWhiskAtEnd = true;
    return m;
}

void CakeTask1::start() {
    LogApp::getInstance()->logEvent("蛋糕step1开始");
    const double x = posObj["mianFen"].x;
    tweenTo(mianFen, 0.5, {{"x", x}},
            TweenOptions().delay(1).ease(kToolEase).onComplete(guard<CakeTask1>(&CakeTask1::onFlourArrived)));
}

void CakeTask1::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    if (step == STEP_MIAN_FEN && flourPour) flourPour->tick(info);
    else if (step == STEP_SUGAR && sugarPour) sugarPour->tick(info);
}

void CakeTask1::arrive(const std::shared_ptr<engine::MovieClip>& tool, engine::tween::Callback then) {
    if (!tool) return;
    const Place& home = posObj[tool->name()];
    tool->setPosition(home.x + TOOL_ENTRY_DX, home.y);
    tool->setRotation(home.rotation);
    tool->setVisible(true);
    tweenTo(tool, 0.5, {{"x", home.x}}, TweenOptions().ease(kToolEase).onComplete(std::move(then)));
}

void CakeTask1::enableTouches() { view->setMouseChildren(true); }

void CakeTask1::onFlourArrived() {
    enableTouches();
    flourPour->enable();
}

void CakeTask1::onFlourPoured() { step = STEP_SUGAR; }

void CakeTask1::onFlourGone() { arrive(sugar, guard<CakeTask1>(&CakeTask1::onSugarArrived)); }

void CakeTask1::onSugarArrived() {
    enableTouches();
    sugarPour->enable();
}

void CakeTask1::onSugarPoured() { step = STEP_EGG; }

void CakeTask1::onSugarGone() { arrive(egg, guard<CakeTask1>(&CakeTask1::onEggArrived)); }

void CakeTask1::onEggArrived() {
    enableTouches();
    eggCrack->enable();
}

void CakeTask1::onCracked() {
    step = STEP_JIAO_BAN;
    whisk->begin();
}

void CakeTask1::onWhisked() {
    if (productView) showStarsAt({productView->x(), productView->y()}, true);
    LogApp::getInstance()->logEvent("蛋糕step1结束");
    taskComplete();
}

void CakeTask1::onDestroy() {
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{flourPour, sugarPour, eggCrack, whisk})
        if (f) f->destroy();
}

}  // namespace game
