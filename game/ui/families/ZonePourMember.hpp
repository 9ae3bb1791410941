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

// One member of the ZonePour family: which clips pour, where, how the tool
// tilts, what flows, what grows and how the tool goes home and leaves. The
// dish step fills one row per pour (the cake's flour and sugar first).
struct ZonePourMember {
    // How the tool is held: the tool itself with its grab offset; a proxy
    // (the tool in pouring pose) shown at the press point plus the
    // ScreenSolution drag offset in y; or a proxy shown at the tool's place
    // while the tool hides. A press is refused while a proxy still shows.
    enum class Mode { Own, ProxyAtTouch, ProxyAtTool };
    // When the particle system is made: when the tool is enabled, at the
    // first press (before the drag starts) or at the first accepted touch.
    enum class ParticlesMade { AtEnable, AtPress, AtTouch };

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

    std::shared_ptr<engine::DisplayObject> tool;
    std::shared_ptr<engine::DisplayObject> proxy;  // the proxy modes
    Mode mode = Mode::Own;
    bool hideToolOnPress = false;  // ProxyAtTouch: the tool hides while held
    double proxyRotation = 0;      // the proxy's rotation at the press
    SubTaskBase::Place home;       // the tool's saved place
    bool pressEffect = false;      // BtnEffect on the tool while it is enabled

    PourZone zone;
    engine::Point emitterOffset;
    bool emitterOnlyInZone = false;

    // Tilt on entering the zone (to the marker's rotation when one is given)
    // and back to restRotation on leaving; a member without tilt leaves the
    // rotation alone.
    bool tilts = false;
    double tiltRotation = 0;
    std::shared_ptr<engine::DisplayObject> tiltMarker;
    double tiltSec = 0.2;
    engine::tween::Ease tiltEase{};
    double restRotation = 0;
    double untiltSec = 0.2;
    engine::tween::Ease untiltEase{};

    std::optional<ParticleSystem::ItemClass> itemClass;
    ParticleSystem::Config particles;
    ParticlesMade particlesMade = ParticlesMade::AtPress;

    // Endless pour loop from entering the zone until leaving it, the release
    // or the end; empty: the pour is silent.
    std::string loopSound;
    bool loopImmediate = true;
    // Grab feedback at every touch: a scale tweened in 0.2 s, a one-shot
    // sound (immediate).
    std::optional<double> grabScale;
    std::string grabSound;

    int durationMs = 3000;
    // Driven by f on every pouring tick: f = (pour time - growthDelayMs) /
    // span, the span being growthSpanMs or else durationMs; before the pour
    // time reaches growthDelayMs the layers keep what they show.
    std::vector<LayerRule> growth;
    int growthDelayMs = 0;
    std::optional<int> growthSpanMs;
    // The growth layers show at f = 0 on the first accepted touch.
    bool showGrowthOnFirstTouch = false;
    // Turned by spinPerTick degrees on every pouring tick, so its turning
    // follows the frame rate (the spaghetti's water swirls while it is
    // poured); none: nothing turns.
    std::shared_ptr<engine::DisplayObject> spinLayer;
    double spinPerTick = 0;

    Release release;
    Exit exit;
    SlideHint hint;
};

}  // namespace game
