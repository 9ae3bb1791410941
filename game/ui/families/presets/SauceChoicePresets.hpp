#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/tween/Ease.hpp"
#include "game/ui/families/SauceChoiceMember.hpp"

namespace game::presets {

// The plated sauces of the cod, the spaghetti and the wrap, where they
// differ from the family's defaults (the salad's dressing): a bottle held
// upright that pours meat-juice blobs over a wider plate, faster, goes back
// to its slot, and a row that leaves at an even pace after Done. The dish,
// its clips, the result and the intro stay the member's own; the steak
// starts from it too.
inline SauceChoiceMember sauceOnPlate() {
    SauceChoiceMember m;
    m.pour.pickRotation = 87.8;
    m.pour.carryRotation = 88;
    m.pour.zoneRadius = 180;
    m.pour.zoneMaxY = 900;
    m.blob.symbol = "TPL_BEAF_JUICE";
    m.blob.offset = {-57, 45};
    m.blob.scale = 1;
    m.blob.scaleSpread = 0;
    m.blob.fadeSec = 0.8;
    m.pour.alphaStep = 0.02;
    m.release.toTool = true;
    m.release.sec = 0.5;
    m.release.rotation = 88;
    m.done.exitDx = -1000;
    m.done.exitSec = 0.2;
    m.done.exitEase = engine::tween::Ease::linear();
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
