#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/tween/Ease.hpp"
#include "game/ui/families/SauceChoiceMember.hpp"

namespace game::presets {

// The values the plated sauces of the cod, the spaghetti and the wrap
// share: the bottle picked at 87.8 degrees, turning to 0 in the area and
// to 88 outside it (the cod turns other ways), pouring within 510 of the
// plate above y 900 one TPL_BEAF_JUICE blob per tick at (-57, 45) from the
// bottle (alpha 0.9, scale 0.3 to 1 in 0.5 s, then fading in 0.8 s) and
// 0.02 of the sauce layer, "fx_jia_jiang" while held, back to its slot in
// 0.5 s at 88 degrees, the row out 1000 px to the left in 0.2 s (linear)
// after Done. The dish, its clips, the result and the intro stay the
// member's own; the steak starts from it too, pouring down to y 947 and
// leaving 800 px in 0.3 s (quadratic ease-out).
inline SauceChoiceMember sauceOnPlate() {
    SauceChoiceMember m;
    m.choice.chili = 2;
    m.choice.mustard = 3;
    m.pour.pickRotation = 87.8;
    m.pour.carryRotation = 88;
    m.pour.rotation = 0;
    m.pour.tiltSec = 0.2;
    m.pour.zoneRadius = 510;
    m.pour.zoneMaxY = 900;
    m.blob.symbol = "TPL_BEAF_JUICE";
    m.blob.offset = {-57, 45};
    m.blob.alpha = 0.9;
    m.blob.startScale = 0.3;
    m.blob.scale = 1;
    m.blob.scaleSpread = 0;
    m.blob.growSec = 0.5;
    m.blob.fadeSec = 0.8;
    m.pour.alphaStep = 0.02;
    m.pour.loopSound = "fx_jia_jiang";
    m.release.toTool = true;
    m.release.sec = 0.5;
    m.release.rotation = 88;
    m.done.pulseDelayMs = 2500;
    m.done.exitDx = -1000;
    m.done.exitSec = 0.2;
    m.done.exitEase = engine::tween::Ease::linear();
    m.done.starsAt = {950, 500};
    return m;
}

// sauceOnPlate() with the step's clips: the dish, its sauce layer, the blob
// layer, the pourer, the tool row and Done.
inline SauceChoiceMember sauceOnPlate(std::shared_ptr<engine::DisplayObject> dish,
                                 std::shared_ptr<engine::MovieClip> sauceLayer,
                                 std::shared_ptr<engine::DisplayObjectContainer> blobLayer,
                                 std::shared_ptr<engine::MovieClip> pourer,
                                 std::shared_ptr<engine::DisplayObjectContainer> tools,
                                 std::shared_ptr<engine::DisplayObject> btnDone) {
    SauceChoiceMember m = sauceOnPlate();
    m.dish = std::move(dish);
    m.sauceLayer = std::move(sauceLayer);
    m.blobLayer = std::move(blobLayer);
    m.pourer = std::move(pourer);
    m.tools = std::move(tools);
    m.btnDone = std::move(btnDone);
    return m;
}

}  // namespace game::presets
