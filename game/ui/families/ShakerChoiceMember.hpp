#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/tween/Ease.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/base/SubTaskBase.hpp"

namespace game {

// One member of the ShakerChoice family: the dish and its seasoning layer,
// the tray of shakers, the bottle that follows the finger, the Done button,
// and the member's values (intro, shaking, particles, Done), one struct per
// concern; the defaults are the pizza's seasoning.
struct ShakerChoiceMember {
    // Where a clip comes in from: moved by (dx, dy) from its saved place
    // (optionally at `fromAlpha`), then tweened back after `delaySec`.
    struct Entry {
        double dx = 0;
        double dy = 0;
        std::optional<double> fromAlpha;
        double delaySec = 0;
        double sec = 0.5;
        engine::tween::Ease ease = engine::tween::Ease::backOut(1.2);
    };

    std::shared_ptr<engine::DisplayObject> dish;
    // Frame n is seasoning n; `noneFrame` shows none.
    std::shared_ptr<engine::MovieClip> layer;
    int noneFrame = 4;
    // The tray; shaker i of `shakers` is choice i + 1 (its place is the
    // shaker's position plus the tray's).
    std::shared_ptr<engine::DisplayObject> tray;
    std::vector<std::shared_ptr<engine::DisplayObject>> shakers;
    // Frames 1..n the shakers in the hand.
    std::shared_ptr<engine::MovieClip> bottle;
    std::shared_ptr<engine::DisplayObject> btnDone;

    SubTaskBase::Place dishHome;
    SubTaskBase::Place trayHome;
    Entry dishEntry;
    Entry trayEntry;

    // The shaking: inZone (on the bottle's position in the view) says where
    // it sprinkles, from emitterOffset of the bottle, tilted to tiltRotation;
    // a release flies the bottle back in returnSec. The layer's alpha follows
    // the shaking time of the current pick: min(1, time / growMs); it starts
    // at 0 at every pick.
    struct Shaking {
        std::function<bool(engine::Point)> inZone;
        engine::Point emitterOffset;
        double tiltRotation = -130;
        double tiltSec = 0.3;
        engine::tween::Ease tiltEase{};
        double returnSec = 0.3;
        int growMs = 2000;
    } shaking;

    // The item class of choice i + 1, and the configuration of every pick's
    // particle system (made at the pick, started on entering the zone).
    std::vector<ParticleSystem::ItemClass> itemClasses;
    ParticleSystem::Config particles;

    // Done pops up at the first pick and pulses after pulseDelays (ms). At
    // Done the layer is made fully opaque with layerOpaque (else it keeps
    // its alpha) and the tray leaves by exitDx while fading out.
    struct Done {
        double popSec = 0.5;
        engine::tween::Ease popEase = engine::tween::Ease::backOut(1.5);
        std::vector<int> pulseDelays = {2500, 3000};
        bool layerOpaque = false;
        double exitDx = -800;
        double exitSec = 0.3;
    } done;
};

}  // namespace game
