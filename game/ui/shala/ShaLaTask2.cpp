/*
 * Runs the mixing of the salad as a chain in which each finished action brings in the next tool.
 * The set-up builds all the helpers at once, but a bowl or pour is enabled only when its tool has
 * slid in. Bowls 0, 1 and 2 hand over to the salt, then the oil, then the stirring, which
 * completes the task. The shared `step` follows this chain and decides which pour gets the ticks.
 */
#include "game/ui/shala/ShaLaTask2.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/ui/particleViews/GanLanYouItem.hpp"
#include "game/ui/particleViews/SugarItem.hpp"

namespace game {

namespace {
using engine::tween::TweenOptions;
const engine::tween::Ease kArrive = engine::tween::Ease::backOut(1.5);
constexpr double kEntryDx = 800;
// The index is shared with `bowls`: layer i is what bowl i empties into the dish, so both orders
// must change together.
const char* const kLayers[3] = {"shengCai", "yangCong", "fanQie"};

// Salt and oil share speed, angle and maxY. Oil has a fixed lifespan of 1000 and a createInterval
// of 0; salt has 2000 with a variance of 1000 and an interval of 10.
ParticleSystem::Config pourConfig(bool oil) {
    ParticleSystem::Config c = {
        // clang-format off
        {"maxParticles", 100}, {"emitAngle", 90},  {"emitAngleVariance", 90}, {"speed", 200},
        {"lifespan", oil ? 1000 : 2000},           {"lifespanVariance", oil ? 0 : 1000},
        {"createInterval", oil ? 0 : 10},          {"createVars", 0},
        {"startAlpha", 1},     {"endAlpha", 1},    {"maxY", 800},
        // clang-format on
    };
    if (oil) {
        c.emplace_back("startScale", 1.5);
        c.emplace_back("startScaleVars", 1);
        c.emplace_back("endScale", std::string());
    }
    return c;
}
}  // namespace

void ShaLaTask2::setup() {
    retrieveView({{"t_shengCai", t_shengCai},
                  {"t_yangCong", t_yangCong},
                  {"t_fanQie", t_fanQie},
                  {"t_salt", t_salt},
                  {"t_ganLanYou", t_ganLanYou},
                  {"chanZi", chanZi},
                  {"productView", productView}});
    // The rows below and arrive() read these places from posObj, so they must be saved before any
    // tool is moved.
    savePos(t_shengCai, t_yangCong, t_fanQie, t_salt, t_ganLanYou, chanZi);
    // The lettuce bowl is left out because arrive() moves it aside and shows it within this same
    // set-up.
    hideObjs(t_yangCong, t_fanQie, t_salt, t_ganLanYou, chanZi);
    if (productView) {
        for (int i = 0; i < 3; ++i)
            if (auto l = layerOf(i)) l->setVisible(false);
        // These two stay visible at alpha 0 because the pours reveal them by raising alpha, unlike
        // the ingredient layers, which are switched on whole.
        for (const char* name : {"salt", "ganLanYou"})
            if (auto l = productView->getChildByName(name)) {
                l->setVisible(true);
                l->setAlpha(0);
            }
        if (auto c = productView->getChildByName("completeView")) c->setVisible(false);
    }
    step = STEP_SHENG_CAI;

    // The index is fixed in each callback, so the three bowls can share onBowlPoured() and the
    // handlers after it.
    bowls[0] = ReleaseDrop::create(view, bowlRow(t_shengCai, {980, -213}),
                                   {{}, guard<ShaLaTask2>([](ShaLaTask2& s) { s.onBowlPoured(0); }), {}});
    bowls[1] = ReleaseDrop::create(view, bowlRow(t_yangCong, {944, -245}),
                                   {{}, guard<ShaLaTask2>([](ShaLaTask2& s) { s.onBowlPoured(1); }), {}});
    bowls[2] = ReleaseDrop::create(view, bowlRow(t_fanQie, {944, -245}),
                                   {{}, guard<ShaLaTask2>([](ShaLaTask2& s) { s.onBowlPoured(2); }), {}});
    saltPour = ZonePour::create(view, saltRow(), {}, guard<ShaLaTask2>(&ShaLaTask2::onSaltGone));
    oilPour = ZonePour::create(view, oilRow(), {}, guard<ShaLaTask2>(&ShaLaTask2::onOilGone));
    stir = StirCount::create(view, stirRow(), guard<ShaLaTask2>(&ShaLaTask2::onStirStart),
                             guard<ShaLaTask2>(&ShaLaTask2::onStirred));

    // The lettuce bowl waits kEntryDx to the right and comes in a moment later
    // (the delay is in seconds).
    arrive(t_shengCai, 1, guard<ShaLaTask2>([](ShaLaTask2& s) {
               LogApp::getInstance()->logEvent("沙拉step2开始");
               s.onBowlArrived(0);
           }));
}

std::shared_ptr<engine::MovieClip> ShaLaTask2::layerOf(int i) const {
    return productView ? std::dynamic_pointer_cast<engine::MovieClip>(productView->getChildByName(kLayers[i])) : nullptr;
}

// One hint serves the bowls, the salt and the oil, since all of them are carried to the same dish.
SlideHint ShaLaTask2::toolHint() {
    SlideHint hint;
    hint.enabled = true;
    hint.to = {925, 264};
    hint.delayMs = 1000;
    hint.owner = "shala2";
    return hint;
}

ReleaseDropMember ShaLaTask2::bowlRow(const std::shared_ptr<engine::MovieClip>& bowl, engine::Point pourAt) {
    ReleaseDropMember m;
    m.clip = bowl;
    if (bowl) m.home = posObj[bowl->name()];
    m.flight.target = pourAt;
    m.flight.sec = 0.5;
    m.release.sound = "fx_ru_wan";
    m.release.soundImmediate = true;
    m.hint = toolHint();
    m.exit = ReleaseDropMember::Exit{1920, std::nullopt, std::nullopt, 0.6, 0.5, {}};
    return m;
}

ZonePourMember ShaLaTask2::saltRow() {
    ZonePourMember m;
    m.hold.tool = t_salt;
    m.hold.mode = ZonePourMember::Hold::Mode::Own;
    m.hold.home = posObj["t_salt"];
    m.zone = PourZone::rect(871, 1150, 800);
    m.flow.emitterOffset = {-50, 120};
    m.tilt.on = true;
    m.tilt.rotation = -160;
    m.tilt.restRotation = 0;
    m.flow.itemClass = ParticleSystem::ItemClass::of<SugarItem>();
    m.flow.particles = pourConfig(false);
    m.flow.made = ZonePourMember::Flow::Made::AtTouch;
    m.flow.loopSound = "fx_dao_yan";
    m.flow.loopImmediate = false;
    m.durationMs = 3000;
    if (productView) m.growth.layers = {LayerRule::alpha(productView->getChildByName("salt"))};
    // Letting go sends the tool upright to its saved place, while the exit below moves it 1000 to
    // the left as it fades, then removes it.
    m.release.kind = ZonePourMember::Release::Kind::Tween;
    m.release.to = ZonePourMember::Release::To::Home;
    m.release.sec = 0.3;
    m.release.rotation = 0;
    m.exit.mover = ZonePourMember::Exit::Mover::Tool;
    m.exit.dx = -1000;
    m.exit.alpha = 0;
    m.exit.sec = 0.5;
    m.exit.removeTool = true;
    m.hint = toolHint();
    return m;
}

ZonePourMember ShaLaTask2::oilRow() {
    // Starts from the salt's row, so duration, release, exit and hint are shared: changing one of
    // them there changes the oil too.
    ZonePourMember m = saltRow();
    m.hold.tool = t_ganLanYou;
    m.hold.home = posObj["t_ganLanYou"];
    m.zone = PourZone::rect(1052, 1197, 888);
    m.flow.emitterOffset = {-160, -8};
    m.tilt.rotation = -87;
    m.flow.itemClass = ParticleSystem::ItemClass::of<GanLanYouItem>();
    m.flow.particles = pourConfig(true);
    m.flow.loopSound = "fx_dao_you";
    m.growth.layers.clear();
    if (productView) m.growth.layers = {LayerRule::alpha(productView->getChildByName("ganLanYou"))};
    return m;
}

StirCountMember ShaLaTask2::stirRow() {
    StirCountMember m;
    m.tool = chanZi;
    if (chanZi) m.hitMc = chanZi->getChildByName("hitMc");
    m.content = productView;
    m.turns = false;
    StirCountMember::Phase mix;
    if (productView) mix.resultLayer = productView->getChildByName("completeView");
    // At 0.02 a counted move, the threshold of 0.9 takes about 45 moves.
    mix.step = 0.02;
    mix.threshold = 0.9;
    m.phases = {mix};
    m.entry.home = posObj["chanZi"];
    m.entry.ease = kArrive;
    return m;
}

// Only x is tweened: a tool whose home is x = 400 starts at 1200 and slides back in 0.5 s. With no
// tool nothing is scheduled and `then` is not run.
void ShaLaTask2::arrive(const std::shared_ptr<engine::MovieClip>& tool, double delaySec, engine::tween::Callback then) {
    if (!tool) return;
    const auto& home = posObj[tool->name()];
    tool->setPosition(home.x + kEntryDx, home.y);
    tool->setVisible(true);
    tweenTo(tool, 0.5, {{"x", home.x}}, TweenOptions().delay(delaySec).ease(kArrive).onComplete(std::move(then)));
}

void ShaLaTask2::onBowlArrived(int i) { bowls[i]->enable(); }

void ShaLaTask2::onBowlPoured(int i) {
    const auto& bowl = bowls[i]->member().clip;
    if (auto objs = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(bowl)) {
        if (auto o = objs->getChildByName("objs")) o->setVisible(false);
    }
    // Index 1 leaves just the view's rearmost child behind the emptied bowl, so the other children
    // are drawn over it as it leaves.
    view->setChildIndex(bowl.get(), 1);
    if (auto layer = layerOf(i)) {
        layer->setVisible(true);
        // The pieces fall into the salad bowl one after the other.
        for (int k = 0; k < layer->numChildren(); ++k) {
            auto piece = layer->getChildAt(k);
            // The resting y must be read before the piece is lifted, as it is the end of the fall.
            // All pieces are lifted by 300 at once, and piece k starts k x 0.01 s later, so piece
            // 10 waits 0.1 s.
            const double y = piece->y();
            piece->setY(y - 300);
            tweenTo(piece, 0.5, {{"y", y}}, TweenOptions().delay(k * 0.01));
        }
    }
    // The bowl leaves straight away, without waiting for the pieces to land.
    bowls[i]->leave(guard<ShaLaTask2>([i](ShaLaTask2& s) { s.onBowlGone(i); }));
}

// Bowl 0 brings the onion and bowl 1 the tomato, each enabling bowl i + 1 on arrival; bowl 2 is
// the last and brings the salt.
void ShaLaTask2::onBowlGone(int i) {
    const auto& bowl = bowls[i]->member().clip;
    if (bowl && bowl->parent()) bowl->parent()->removeChild(bowl.get());
    if (i < 2) {
        step = i == 0 ? STEP_YANG_CONG : STEP_FAN_QIE;
        arrive(i == 0 ? t_yangCong : t_fanQie, 0, guard<ShaLaTask2>([i](ShaLaTask2& s) { s.onBowlArrived(i + 1); }));
    } else {
        // Set before the slide-in, so saltPour already gets ticks while the salt is arriving and
        // not yet enabled.
        step = STEP_SALT;
        arrive(t_salt, 0, guard<ShaLaTask2>([](ShaLaTask2& s) { s.saltPour->enable(); }));
    }
}

void ShaLaTask2::onSaltGone() {
    // The pouring sound is an endless loop, so it has to be stopped by name here.
    SoundCtrller::getInstance()->stopFx("fx_dao_yan");
    step = STEP_GAN_LAN_YOU;
    arrive(t_ganLanYou, 0, guard<ShaLaTask2>([](ShaLaTask2& s) { s.oilPour->enable(); }));
}

void ShaLaTask2::onOilGone() {
    SoundCtrller::getInstance()->stopFx("fx_dao_you");
    // `step` stays at the oil until the stirring reports its start through onStirStart().
    stir->begin();
}

void ShaLaTask2::onStirStart() { step = STEP_JIAO_BAN; }

void ShaLaTask2::onStirred() {
    showStarsAt({950, 546});
    LogApp::getInstance()->logEvent("沙拉step2结束");
    taskComplete();
}

// Only the two pours are driven by ticks; in the other steps nothing is forwarded.
void ShaLaTask2::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    if (step == STEP_SALT) saltPour->tick(info);
    else if (step == STEP_GAN_LAN_YOU) oilPour->tick(info);
}

void ShaLaTask2::onDestroy() {
    // The helpers are created in setup(), so each is checked in case the task is destroyed before
    // that.
    for (auto& b : bowls)
        if (b) b->destroy();
    for (auto* f : {saltPour.get(), oilPour.get()})
        if (f) f->destroy();
    if (stir) stir->destroy();
}

}  // namespace game
