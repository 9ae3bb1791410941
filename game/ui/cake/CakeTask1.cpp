#include "game/ui/cake/CakeTask1.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/ui/particleViews/MianFenItem.hpp"
#include "game/ui/particleViews/SugarItem.hpp"
#include "game/vo/Constant.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
using Member = ZonePourMember;

const Ease kToolEase = Ease::elasticOut(1, 0.8);

ParticleSystem::Config pourConfig(double emitAngle, bool opaque) {
    ParticleSystem::Config c = {
        {"maxParticles", 100},
        {"emitAngle", emitAngle},
        {"emitAngleVariance", 20},
        {"speed", 200},
        {"gravity", ParticleSystem::XY{0, 0}},
        {"lifespan", 1000},
        {"lifespanVariance", 0},
        {"createInterval", 0},
        {"createVars", 0},
        {"startScale", 0.8},
        {"startScaleVars", 0.4},
        {"endScale", 0.8},
        {"endScaleVars", 0.2},
        {"maxY", 830},
    };
    if (opaque) {
        c.emplace_back("startAlpha", 1);
        c.emplace_back("endAlpha", 1);
    }
    return c;
}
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

SlideHint CakeTask1::toolHint() {
    SlideHint hint;
    hint.enabled = true;
    hint.from = engine::Point{1656, 780};
    hint.to = {1288, 292};
    hint.delayMs = 2000;
    hint.owner = HintOwner(shared_from_this());
    return hint;
}

ZonePourMember CakeTask1::flourRow() {
    Member m;
    m.tool = mianFen;
    m.proxy = mianFenAni;
    m.mode = Member::Mode::ProxyAtTouch;
    m.hideToolOnPress = true;
    m.proxyRotation = 0;
    if (auto it = posObj.find("mianFen"); it != posObj.end()) m.home = it->second;
    m.pressEffect = true;
    m.zone = PourZone::rect(749, 1480, 830);
    m.emitterOffset = {-180, 90};
    m.tilts = true;
    m.tiltRotation = -70;
    m.tiltSec = 0.2;
    m.restRotation = 0;
    m.untiltSec = 0.2;
    m.itemClass = ParticleSystem::ItemClass::of<MianFenItem>();
    m.particles = pourConfig(100, false);
    m.particlesMade = Member::ParticlesMade::AtPress;
    m.durationMs = 3000;
    m.growth = {LayerRule::scale(flourLayer)};
    m.release.kind = Member::Release::Kind::Tween;
    m.release.to = Member::Release::To::ToolPosition;
    m.release.sec = 0.5;
    m.release.rotation = 0;
    m.release.hideAfter = true;
    m.exit.mover = Member::Exit::Mover::Proxy;
    m.exit.dx = 800;
    m.exit.alpha = 0;
    m.exit.sec = 0.2;
    m.exit.removeProxy = true;
    m.exit.removeTool = true;
    m.hint = toolHint();
    return m;
}

ZonePourMember CakeTask1::sugarRow() {
    Member m;
    m.tool = sugar;
    m.proxy = tangFenAni;
    m.mode = Member::Mode::ProxyAtTouch;
    m.hideToolOnPress = false;
    m.proxyRotation = 0;
    if (auto it = posObj.find("sugar"); it != posObj.end()) m.home = it->second;
    m.pressEffect = true;
    m.zone = PourZone::rect(740, 1470, 830);
    m.emitterOffset = {-140, 50};
    m.tilts = false;
    m.itemClass = ParticleSystem::ItemClass::of<SugarItem>();
    m.particles = pourConfig(90, true);
    m.particlesMade = Member::ParticlesMade::AtPress;
    m.durationMs = 3000;
    m.growth = {LayerRule::scale(sugarLayer)};
    m.release.kind = Member::Release::Kind::HideAtOnce;
    m.exit.hideProxy = true;
    m.exit.mover = Member::Exit::Mover::Tool;
    m.exit.dx = 800;
    m.exit.alpha = 0;
    m.exit.sec = 0.2;
    m.exit.removeProxy = true;
    m.hint = toolHint();
    return m;
}

EggCrackMember CakeTask1::eggRow() {
    EggCrackMember m;
    m.holder = egg;
    m.pressEffect = true;
    m.crackClip = eggAni;
    m.flightSec = 0.3;
    m.dragEndsAtRelease = false;
    m.removeEggAtLanding = true;
    m.sound = "FX_EGG";
    m.soundImmediate = false;
    m.removeCrackAtEnd = true;
    m.layer = yolkLayer;
    m.hint = toolHint();
    return m;
}

WhiskRingMember CakeTask1::whiskRow() {
    WhiskRingMember m;
    m.whisk = daDanQi;
    if (daDanQi) m.hitMc = daDanQi->getChildByName("hitMc");
    m.content = productView;
    m.game = musicSymbol;
    m.totalNum = static_cast<int>(Constant::MUSIC_SYMBOLS);
    m.radius = 300;
    m.radiusVars = 50;
    m.progressLayer = completeView;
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
