#include "game/ui/makalong/MaKaLongTask1.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/ui/particleViews/SugarItem.hpp"
#include "game/ui/particleViews/XingRenFenItem.hpp"
#include "game/vo/Constant.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
using Member = ZonePourMember;

const Ease kToolEase = Ease::elasticOut(1, 0.8);

// Both pours blow straight down; the sugar stays opaque as it falls.
ParticleSystem::Config pourConfig(bool opaque) {
    ParticleSystem::Config c = {
        {"maxParticles", 100},      {"emitAngle", 90},        {"emitAngleVariance", 20},
        {"speed", 200},             {"gravity", ParticleSystem::XY{0, 0}},
        {"lifespan", 1000},         {"lifespanVariance", 0},  {"createInterval", 0},
        {"createVars", 0},          {"startScale", 0.8},      {"startScaleVars", 0.4},
        {"endScale", 0.8},          {"endScaleVars", 0.2},    {"maxY", 830},
    };
    if (opaque) {
        c.emplace_back("startAlpha", 1);
        c.emplace_back("endAlpha", 1);
    }
    return c;
}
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

SlideHint MaKaLongTask1::toolHint() {
    SlideHint hint;
    hint.enabled = true;
    hint.from = engine::Point{1656, 780};
    hint.to = {1288, 292};
    hint.delayMs = 2000;
    hint.owner = HintOwner(shared_from_this());
    return hint;
}

ZonePourMember MaKaLongTask1::almondRow() {
    Member m;
    m.tool = xingRen;
    m.proxy = xingRenFenAni;
    m.mode = Member::Mode::ProxyAtTouch;
    m.hideToolOnPress = true;
    m.proxyRotation = ALMOND_REST;
    if (auto it = posObj.find("xingRen"); it != posObj.end()) m.home = it->second;
    m.pressEffect = true;
    m.zone = PourZone::rect(749, 1480, 830);
    m.emitterOffset = {-120, 50};
    m.tilts = true;
    m.tiltRotation = 0;
    m.tiltSec = 0.2;
    m.restRotation = ALMOND_REST;
    m.untiltSec = 0.2;
    m.itemClass = ParticleSystem::ItemClass::of<XingRenFenItem>();
    m.particles = pourConfig(false);
    m.particlesMade = Member::ParticlesMade::AtPress;
    m.durationMs = 3000;
    m.growth = {LayerRule::scale(xingRenFen)};
    m.release.kind = Member::Release::Kind::Tween;
    m.release.to = Member::Release::To::ToolPosition;
    m.release.sec = 0.5;
    m.release.rotation = ALMOND_REST;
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

ZonePourMember MaKaLongTask1::sugarRow() {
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
    m.particles = pourConfig(true);
    m.particlesMade = Member::ParticlesMade::AtPress;
    m.durationMs = 3000;
    m.growth = {LayerRule::scale(tangFen)};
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

EggCrackMember MaKaLongTask1::eggRow() {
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
    m.layer = danYe;
    m.hint = toolHint();
    return m;
}

WhiskRingMember MaKaLongTask1::whiskRow() {
    WhiskRingMember m;
    m.whisk = daDanQi;
    if (daDanQi) m.hitMc = daDanQi->getChildByName("hitMc");
    m.content = productView;
    m.game = musicSymbol;
    m.totalNum = static_cast<int>(Constant::MUSIC_SYMBOLS);
    m.radius = 300;
    m.radiusVars = 50;
    m.progressLayer = completeView;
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
