#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/tween/Ease.hpp"

namespace game {

// The member row of the SauceChoice family: the dish and its sauce layer,
// the pourer and the row of tools, and the values in which sauce steps
// differ. Points are in the step view's coordinates.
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
    int choices = 3;
    // Writes the dish's result for choice n (the chili and mustard flags are
    // the family's: chili for chiliChoice, mustard for mustardChoice).
    std::function<void(int)> writeChoice;
    int chiliChoice = 2;
    int mustardChoice = 3;

    // Intro: the tool row from x + toolsDx back to its place (and the dish
    // from y + dishDy, when set); then the start label and the tools answer.
    double toolsDx = -1000;
    double toolsDelaySec = 2;
    double toolsSec = 0.5;
    std::optional<engine::tween::Ease> toolsEase;
    std::optional<double> dishDy;
    double dishDelaySec = 1;
    std::optional<engine::tween::Ease> dishEase;
    // When set, the row and the dish are shown at this alpha as they start
    // their way in and reach alpha 1 with it. None: their alpha is left alone.
    std::optional<double> introFromAlpha;
    std::string startLabel;
    // "选择..." per pick, by choice (index n - 1); empty: none.
    std::vector<std::string> pickLabels;

    double pickRotation = 131;
    double carryRotation = 131;
    double pourRotation = 0;
    double tiltSec = 0.2;
    // Pouring while the pourer is closer than zoneRadius to the dish and its
    // y is below zoneMaxY (open bounds).
    double zoneRadius = 400;
    double zoneMaxY = 947;

    std::string blobSymbol = "TPL_SHALA_JUICE";
    engine::Point blobOffset{-30, 30};
    double blobAlpha = 0.9;
    double blobStartScale = 0.3;
    double blobScale = 0.6;         // grows to blobScale + u * blobScaleSpread
    double blobScaleSpread = 0.3;
    double blobGrowSec = 0.5;
    double blobFadeSec = 0.5;
    double alphaStep = 0.01;         // sauce alpha per tick of pouring
    std::string loopSound = "fx_jia_jiang";

    // Release: back to the press point (or the tool's place in the row).
    bool returnToTool = false;
    double returnSec = 0.4;
    std::optional<double> returnRotation;  // none: the rotation is kept

    int donePulseDelayMs = 2500;
    // Done: the row leaves by exitDx fading out; the dish moves to dishExitX.
    double exitDx = -800;
    double exitSec = 0.3;
    std::optional<engine::tween::Ease> exitEase;  // none: quadratic ease-out
    std::optional<double> dishExitX;
    engine::Point starsAt{950, 500};
    std::string endLabel;
};

}  // namespace game
