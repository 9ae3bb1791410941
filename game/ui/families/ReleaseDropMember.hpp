#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.hpp"
#include "engine/tween/Ease.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/LayerRule.hpp"
#include "game/ui/families/SlideHint.hpp"

namespace game {

// One member of the ReleaseDrop family: the dragged clip, where it flies at
// the release, the sound of the release, and the transfer that follows: a
// timed particle stream with layers driven by f = time / duration (the
// cake's batter), or a script of the step's own (the step's onArrived hook).
struct ReleaseDropMember {
    struct Stream {
        std::optional<ParticleSystem::ItemClass> itemClass;
        ParticleSystem::Config config;
        engine::Point at;  // the system's place in the view (its emitter stays at its origin)
        int durationMs = 3000;
        std::vector<LayerRule> layers;
    };
    // The clip's way out after the stream (from where it is).
    struct Exit {
        double dx = 0;
        std::optional<double> rotation;
        std::optional<double> alpha;
        double delaySec = 0;
        double sec = 0.3;
        engine::tween::Ease ease{};
    };

    std::shared_ptr<engine::DisplayObject> clip;
    SubTaskBase::Place home;
    // Shown at the clip's place at the release, while the clip hides; it is
    // what flies then. Null: the clip flies itself.
    std::shared_ptr<engine::DisplayObject> transferClip;
    // The transfer clip takes the clip's place already at the press (its
    // running tweens killed), and the finger moves it from there.
    bool transferAtPress = false;
    // The drag stays during the flight: a press takes the clip back into the
    // hand (the flight stops) and the next release sends it again. The drag
    // ends at the landing.
    bool regrabDuringFlight = false;
    // Grab feedback: at every accepted press the clip's running tweens are
    // killed and it scales to this in 0.2 s (it keeps that scale unless the
    // flight sets flightScale). None: no feedback.
    std::optional<double> grabScale;

    // The flight: to the marker's position, else to `target`, else home
    // (x, y); with the rotation and scale where given.
    std::shared_ptr<engine::DisplayObject> targetMarker;
    std::optional<engine::Point> target;
    std::optional<double> flightRotation;
    std::optional<double> flightScale;
    double flightSec = 0.3;
    engine::tween::Ease flightEase{};

    std::string releaseSound;  // played once at the release; empty: none
    std::string grabSound;     // played once, immediately, at every accepted press; empty: none
    bool releaseSoundImmediate = true;
    SlideHint hint;

    std::optional<Stream> stream;
    std::optional<Exit> exit;
};

}  // namespace game
