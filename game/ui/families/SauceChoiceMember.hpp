#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/tween/Ease.hpp"

namespace game {

// The member row of the SauceChoice family: the dish and its sauce layer,
// the pourer and the row of tools, and the values in which sauce steps
// differ, one struct per concern; the defaults are the salad's dressing.
// Points are in the step view's coordinates.
struct SauceChoiceMember {
    // The dish; the pouring zone is measured from its position.
    std::shared_ptr<engine::DisplayObject> dish;
    // Frames 1..3: the sauces; frame 4: none.
    std::shared_ptr<engine::MovieClip> sauceLayer;
    // The layer the blobs go into; none: one is made at the dish's position,
    // just above the dish.
    std::shared_ptr<engine::DisplayObjectContainer> blobLayer;
    // The pourer in the hand (frames like the sauce layer); takes no input.
    std::shared_ptr<engine::MovieClip> pourer;
    // The row of tools t1, t2, t3 (the number in a name is the choice).
    std::shared_ptr<engine::DisplayObjectContainer> tools;
    std::shared_ptr<engine::DisplayObject> btnDone;

    // The choices: how many, how the dish's result is written for choice n
    // (the chili and mustard flags are the family's: chili for `chili`,
    // mustard for `mustard`).
    struct Choices {
        int count = 3;
        std::function<void(int)> write;
        int chili = 2;
        int mustard = 3;
    } choice;

    // Intro: the tool row from x + toolsDx back to its place (and the dish
    // from y + dishDy, when set); then the start label and the tools answer.
    // With fromAlpha, the row and the dish are shown at that alpha as they
    // start their way in and reach alpha 1 with it (none: their alpha is
    // left alone).
    struct Intro {
        double toolsDx = -1000;
        double toolsDelaySec = 2;
        double toolsSec = 0.5;
        std::optional<engine::tween::Ease> toolsEase;
        std::optional<double> dishDy;
        double dishDelaySec = 1;
        std::optional<engine::tween::Ease> dishEase;
        std::optional<double> fromAlpha;
    } intro;

    // Analytics: at the intro's end, per pick by choice ("选择...", index
    // n - 1; empty: none), and at the end.
    struct Labels {
        std::string start;
        std::vector<std::string> picks;
        std::string end;
    } labels;

    // The pourer's rotations at the pick, while carried and while pouring;
    // pouring while it is closer than zoneRadius to the dish and its y lies
    // between zoneMinY and zoneMaxY (open bounds), adding alphaStep of sauce
    // a tick, with loopSound while held. The zone keeps the blobs on the
    // drawn dish.
    struct Pouring {
        double pickRotation = 131;
        double carryRotation = 131;
        double rotation = 0;
        double tiltSec = 0.2;
        double zoneRadius = 400;
        double zoneMinY = -std::numeric_limits<double>::infinity();
        double zoneMaxY = 947;
        double alphaStep = 0.01;
        std::string loopSound = "fx_jia_jiang";
    } pour;

    // One blob a tick of pouring: shown at offset from the pourer, growing
    // from startScale to scale + u * scaleSpread, then fading.
    struct Blobs {
        std::string symbol = "TPL_SHALA_JUICE";
        engine::Point offset{-30, 30};
        double alpha = 0.9;
        double startScale = 0.3;
        double scale = 0.6;
        double scaleSpread = 0.3;
        double growSec = 0.5;
        double fadeSec = 0.5;
    } blob;

    // Release: back to the press point (or, toTool, the tool's place in the
    // row); none: the rotation is kept.
    struct Release {
        bool toTool = false;
        double sec = 0.4;
        std::optional<double> rotation;
    } release;

    // Done pulses after pulseDelayMs; at Done the row leaves by exitDx
    // fading out (exitEase none: quadratic ease-out), the dish moves to
    // dishExitX, the step shows its stars at starsAt.
    struct Done {
        int pulseDelayMs = 2500;
        double exitDx = -800;
        double exitSec = 0.3;
        std::optional<engine::tween::Ease> exitEase;
        std::optional<double> dishExitX;
        engine::Point starsAt{950, 500};
    } done;
};

}  // namespace game
