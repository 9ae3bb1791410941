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

    // The press: the transfer clip takes the clip's place already then (its
    // running tweens killed), and the finger moves it from there
    // (transferAtPress); the drag stays during the flight, so a press takes
    // the clip back into the hand (the flight stops) and the next release
    // sends it again, the drag ending at the landing (duringFlight); at every
    // accepted press the clip's running tweens are killed and it scales to
    // `scale` in StepFamily::GRAB_SEC (it keeps that scale unless the flight
    // sets one; none: no feedback), and `sound` plays once, immediately
    // (empty: none).
    struct Grab {
        bool transferAtPress = false;
        bool duringFlight = false;
        std::optional<double> scale;
        std::string sound;
    };
    // The flight: to the marker's position, else to `target`, else home
    // (x, y); with the rotation and scale where given.
    struct Flight {
        std::shared_ptr<engine::DisplayObject> marker;
        std::optional<engine::Point> target;
        std::optional<double> rotation;
        std::optional<double> scale;
        double sec = 0.3;
        engine::tween::Ease ease{};
    };
    // Played once at the release; empty: none.
    struct Release {
        std::string sound;
        bool soundImmediate = true;
    };

    std::shared_ptr<engine::DisplayObject> clip;
    SubTaskBase::Place home;
    // Shown at the clip's place at the release, while the clip hides; it is
    // what flies then. Null: the clip flies itself.
    std::shared_ptr<engine::DisplayObject> transferClip;
    Grab grab;
    Flight flight;
    Release release;
    SlideHint hint;

    std::optional<Stream> stream;
    std::optional<Exit> exit;
};

}  // namespace game
