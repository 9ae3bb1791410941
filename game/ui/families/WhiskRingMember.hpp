#pragma once
#include <memory>
#include <optional>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/tween/Ease.hpp"
#include "game/ui/MusicSymbolGame.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/vo/Constant.hpp"

namespace game {

// One member of the WhiskRing family: the whisk and its hit area, the bowl
// content that turns, the music-note game and the layers that show its
// progress, and how the whisk comes in and goes.
struct WhiskRingMember {
    std::shared_ptr<engine::DisplayObject> whisk;
    std::shared_ptr<engine::DisplayObject> hitMc;
    // Turned about its own origin by the pointer's angle change around it.
    std::shared_ptr<engine::DisplayObject> content;
    std::shared_ptr<MusicSymbolGame> game;
    int totalNum = static_cast<int>(Constant::MUSIC_SYMBOLS);
    double radius = 300;
    double radiusVars = 50;

    // alpha = progress; and, where given, alpha = 1 - progress.
    std::shared_ptr<engine::DisplayObject> progressLayer;
    std::shared_ptr<engine::DisplayObject> fadingLayer;

    // Entry: from `entryDx` right of home x, to home x.
    SubTaskBase::Place home;
    double entryDx = 800;
    double entrySec = 1;
    engine::tween::Ease entryEase{};
    std::optional<double> entryFromAlpha;  // fades in from this alpha to 1
    // The game starts and shows (and the progress layer shows at alpha 0)
    // only when the whisk has arrived; else at the start of the entry.
    bool gameAtArrival = false;

    // End: the whisk hides at once, or tweens exitDx right and to alpha 0 in
    // exitSec; the content turns back to rotation 0 in contentBackSec.
    bool hideWhiskAtEnd = true;
    double exitDx = 500;
    double exitSec = 0.2;
    std::optional<double> contentBackSec;
};

}  // namespace game
