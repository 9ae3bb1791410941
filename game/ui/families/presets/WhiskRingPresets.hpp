#pragma once
#include <memory>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/DisplayObjectContainer.hpp"
#include "game/ui/MusicSymbolGame.hpp"
#include "game/ui/families/WhiskRingMember.hpp"

namespace game::presets {

// The whisk of the batter bowls (the cake, the macarons, the pizza, the
// pudding): its hit area is its child "hitMc", the music-note game keeps the
// member's default ring about the bowl, `progressLayer` shows the progress.
// The layer that fades, the home, the entry and the end stay the dish's own.
inline WhiskRingMember musicNotesWhisk(std::shared_ptr<engine::DisplayObjectContainer> whisk,
                                       std::shared_ptr<engine::DisplayObject> content,
                                       std::shared_ptr<MusicSymbolGame> game,
                                       std::shared_ptr<engine::DisplayObject> progressLayer) {
    WhiskRingMember m;
    if (whisk) m.hitMc = whisk->getChildByName("hitMc");
    m.whisk = std::move(whisk);
    m.content = std::move(content);
    m.game = std::move(game);
    m.progressLayer = std::move(progressLayer);
    return m;
}

}  // namespace game::presets
