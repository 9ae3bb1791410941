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
#include "game/ui/families/PourZone.hpp"
#include "game/ui/families/SlideHint.hpp"

namespace game {

// One member of the ZonePour family, in parts: how the tool is held, where
// it pours, how it tilts, what flows, what grows, the way home after a
// release, the exit and the hint. A dish step takes a preset row from
// game/ui/families/presets/ and adjusts the parts it needs.
struct ZonePourMember {
    // The tool and how it is held.
    struct Hold {
        // The tool itself with its grab offset; a proxy (the tool in pouring
        // pose) shown at the press point plus the ScreenSolution drag offset
        // in y; or a proxy shown at the tool's place while the tool hides. A
        // press is refused while a proxy still shows.
        enum class Mode { Own, ProxyAtTouch, ProxyAtTool };
        std::shared_ptr<engine::DisplayObject> tool;
        std::shared_ptr<engine::DisplayObject> proxy;  // the proxy modes
        Mode mode = Mode::Own;
        bool hideToolOnPress = false;  // ProxyAtTouch: the tool hides while held
        double proxyRotation = 0;      // the proxy's rotation at the press
        SubTaskBase::Place home;       // the tool's saved place
        bool pressEffect = false;      // BtnEffect on the tool while it is enabled
        // Grab feedback at every touch: a scale tweened in
        // StepFamily::GRAB_SEC, a one-shot sound (immediate).
        std::optional<double> grabScale;
        std::string grabSound;
    };

    // Tilt on entering the zone (to the marker's rotation when one is given)
    // and back to restRotation on leaving; a member without tilt leaves the
    // rotation alone.
    struct Tilt {
        bool on = false;
        double rotation = 0;
        std::shared_ptr<engine::DisplayObject> marker;
        double sec = 0.2;
        engine::tween::Ease ease{};
        double restRotation = 0;
        double backSec = 0.2;
        engine::tween::Ease backEase{};
    };

    // What flows from the held clip while it pours.
    struct Flow {
        // When the particle system is made: when the tool is enabled, at the
        // first press (before the drag starts) or at the first accepted touch.
        enum class Made { AtEnable, AtPress, AtTouch };
        engine::Point emitterOffset;  // from the held clip's origin
        bool emitterOnlyInZone = false;
        std::optional<ParticleSystem::ItemClass> itemClass;  // none: no particles
        ParticleSystem::Config particles;
        Made made = Made::AtPress;
        // Endless pour loop from entering the zone until leaving it, the
        // release or the end; empty: the pour is silent.
        std::string loopSound;
        bool loopImmediate = true;
    };

    // What the pour makes grow. Driven by f on every pouring tick: f = (pour
    // time - delayMs) / span, the span being spanMs or else the member's
    // durationMs; before the pour time reaches delayMs the layers keep what
    // they show.
    struct Growth {
        std::vector<LayerRule> layers;
        int delayMs = 0;
        std::optional<int> spanMs;
        // The layers show at f = 0 on the first accepted touch.
        bool showOnFirstTouch = false;
        // Turned by spinPerTick degrees on every pouring tick, so its turning
        // follows the frame rate; none: nothing turns.
        std::shared_ptr<engine::DisplayObject> spinLayer;
        double spinPerTick = 0;
    };

    // How a release before the end sends the held clip home.
    struct Release {
        enum class Kind { HideAtOnce, Tween };
        enum class To { ToolPosition, Home };
        Kind kind = Kind::Tween;
        To to = To::Home;
        double sec = 0.5;
        engine::tween::Ease ease{};
        double dy = 0;
        double rotation = 0;
        // At the end of the way home the proxy hides and the tool shows again.
        bool hideAfter = false;
        // Kills the held clip's running tweens first.
        bool killTweens = true;
    };

    // How the tool leaves at the end of the pour.
    struct Exit {
        enum class Mover { None, Proxy, Tool };
        bool hideProxy = false;  // at once
        bool hideTool = false;   // at once
        Mover mover = Mover::Tool;
        double dx = 0;
        std::optional<double> alpha;
        std::optional<double> rotation;
        double sec = 0.5;
        engine::tween::Ease ease{};
        bool killTweens = false;
        // Taken out of their parents when the mover has arrived (at once
        // without a mover).
        bool removeProxy = false;
        bool removeTool = false;
    };

    Hold hold;
    PourZone zone;
    Tilt tilt;
    Flow flow;
    int durationMs = 3000;  // pour time that completes the member
    Growth growth;
    Release release;
    Exit exit;
    SlideHint hint;
};

}  // namespace game
