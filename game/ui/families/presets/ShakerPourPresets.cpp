/*
 * Fills in plain settings for a ZonePour and runs nothing itself: shakerPourRow() returns a
 * complete member row with its particles from shakerParticles(), and shakerGrainsLayer() may then
 * be applied to that row to add the growing layer. The functions share no state. Fields not
 * assigned here keep the defaults of ZonePourMember.
 */
#include "game/ui/families/presets/ShakerPourPresets.hpp"

namespace game::presets {

ZonePourMember shakerPourRow(std::shared_ptr<engine::DisplayObject> shaker, SubTaskBase::Place home,
                             std::shared_ptr<engine::DisplayObject> tiltMarker, PourZone zone, HintOwner hintOwner,
                             bool hintAtEnable) {
    using Member = ZonePourMember;
    Member m;
    m.hold.tool = std::move(shaker);
    m.hold.mode = Member::Hold::Mode::Own;
    m.hold.home = home;
    m.zone = std::move(zone);
    m.flow.emitterOffset = {-40, 120};
    m.flow.emitterOnlyInZone = true;
    m.tilt.on = true;
    m.tilt.marker = std::move(tiltMarker);
    m.tilt.sec = 0.3;
    m.tilt.restRotation = 0;
    m.tilt.backSec = 0.3;
    m.flow.particles = shakerParticles();
    m.flow.made = Member::Flow::Made::AtEnable;
    m.flow.loopImmediate = true;
    m.durationMs = 3000;
    m.release.kind = Member::Release::Kind::Tween;
    m.release.to = Member::Release::To::Home;
    m.release.sec = 0.5;
    // A back-out ease overshoots, so the shaker runs a little past its home and settles back onto
    // it.
    m.release.ease = engine::tween::Ease::backOut(1.5);
    m.release.rotation = 0;
    m.release.killTweens = true;
    m.exit.mover = Member::Exit::Mover::Tool;
    m.exit.dx = 1920;
    m.exit.alpha = 0;
    m.exit.rotation = 0;
    m.exit.sec = 0.5;
    m.exit.killTweens = true;
    m.hint.enabled = true;
    m.hint.from = engine::Point{1794, 718};
    m.hint.to = {960, 390};
    m.hint.delayMs = 1000;
    m.hint.owner = std::move(hintOwner);
    m.hint.atEnable = hintAtEnable;
    m.hint.againAfterReleaseMs = 2000;
    return m;
}

// A null `grains` returns before the row is touched. Otherwise the assignment replaces the whole
// layer list, so further layers have to be appended after this call.
void shakerGrainsLayer(ZonePourMember& m, std::shared_ptr<engine::DisplayObject> grains) {
    if (!grains) return;
    m.growth.layers = {LayerRule{std::move(grains), LayerRule::Prop::Alpha, 0, 1, true}};
    m.growth.showOnFirstTouch = true;
}

// puddingSugarParticles() appends its own "maxY" to this list; an entry of that name added here
// would appear twice there.
ParticleSystem::Config shakerParticles() {
    return {
        // clang-format off
        {"emitAngle", 90},
        {"emitAngleVariance", 70},
        {"gravity", ParticleSystem::XY{0, 9.8}},
        {"lifespan", 1000},
        {"lifespanVariance", 500},
        {"speed", 100},
        {"createInterval", 0},
        {"createVars", 0},
        {"maxParticles", 200},
        {"startAlpha", 1},
        {"endAlpha", 1},
        {"startScale", 0.3},
        {"startScaleVars", 0.3},
        {"endScale", 0.3},
        {"endScaleVars", 0.3},
        {"fadeOut", 1000},
        // clang-format on
    };
}

}  // namespace game::presets
