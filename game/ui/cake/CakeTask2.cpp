/*
 * Slides the batter bowl in, then leaves the dragging, the flight home and the timed pour to a
 * ReleaseDrop built from bowlRow(). Control comes back through two guarded callbacks:
 * onBowlArrived() enables the drop once the entry tween ends, and onPoured() closes the step.
 * tick() passes time on to the drop and onDestroy() ends it.
 */
#include "game/ui/cake/CakeTask2.hpp"

#include "game/LogApp.hpp"
#include "game/ui/particleViews/MianFenItem.hpp"

namespace game {

void CakeTask2::setup() {
    retrieveView({{"pen", pen}, {"muJu", muJu}});
    if (pen) penBatter = pen->getChildByName("mian");
    if (muJu) tinBatter = muJu->getChildByName("mian");
    // Must come before the shift below: the saved place is both the goal of the entry tween and
    // the home in bowlRow().
    savePos(pen);
    setProps(pen, {{"dx", ENTRY_DX}, {"rotation", ENTRY_ROTATION}});
    // The tin starts with no visible batter; the layer rules in bowlRow() scale it up during the
    // pour.
    if (tinBatter) {
        tinBatter->setScaleX(0);
        tinBatter->setScaleY(0);
    }
    drop = ReleaseDrop::create(view, bowlRow(),
                               {.onReleased = {}, .onArrived = {}, .onTransferred = guard<CakeTask2>(&CakeTask2::onPoured)});
    // Only x is tweened, so the bowl arrives still turned by 24 and the row's flight turns it to
    // 0.
    tweenTo(pen, 0.5, {{"x", posObj["pen"].x}},
            engine::tween::TweenOptions().delay(1).onComplete(guard<CakeTask2>(&CakeTask2::onBowlArrived)));
}

ReleaseDropMember CakeTask2::bowlRow() {
    ReleaseDropMember m;
    m.clip = pen;
    m.home = posObj["pen"];
    m.flight.rotation = 0;
    m.flight.sec = 0.3;
    ReleaseDropMember::Stream s;
    s.itemClass = ParticleSystem::ItemClass::of<MianFenItem>();
    s.config = {
        {"maxParticles", 100},
        {"emitAngle", 150},
        {"emitAngleVariance", 20},
        {"speed", 300},
        {"gravity", ParticleSystem::XY{0, 0}},
        {"lifespan", 500},
        {"lifespanVariance", 0},
        {"createInterval", 0},
        {"createVars", 0},
        {"startScale", 0.8},
        {"startScaleVars", 0.4},
        {"endScale", 0.8},
        {"endScaleVars", 0.2},
    };
    s.at = {1260, 392};
    s.durationMs = POUR_MS;
    // The bowl empties, the tin fills: its batter rises as it grows
    // (LayerRule::y ties its y to its scale, in the tin's coordinates).
    s.layers = {LayerRule::scale(penBatter, 1, -1), LayerRule::scale(tinBatter), LayerRule::y(tinBatter, -134, -34)};
    m.stream = s;
    ReleaseDropMember::Exit e;
    e.dx = ENTRY_DX;
    e.rotation = 0;
    e.sec = 0.3;
    m.exit = e;
    return m;
}

void CakeTask2::onBowlArrived() {
    LogApp::getInstance()->logEvent("蛋糕step2开始");
    drop->enable();
}

void CakeTask2::tick(const TickInfo& info) {
    if (!isDestroyed() && drop) drop->tick(info);
}

void CakeTask2::onPoured() {
    showStarsAt({904, 572}, true);
    LogApp::getInstance()->logEvent("蛋糕step2结束");
    taskComplete();
}

void CakeTask2::onDestroy() {
    if (drop) drop->destroy();
}

}  // namespace game
