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
// progress, in parts: the ring of notes, how the whisk comes in and how it
// goes. A dish step takes presets::musicNotesWhisk() and adjusts the parts.
struct WhiskRingMember {
    // The music-note game's ring about the bowl.
    struct Ring {
        int totalNum = static_cast<int>(Constant::MUSIC_SYMBOLS);
        double radius = 300;
        double radiusVars = 50;
    };

    // From `dx` right of home x, to home x. The game starts and shows (and
    // the progress layer shows at alpha 0) only when the whisk has arrived
    // with `gameAtArrival`; else at the start of the entry.
    struct Entry {
        SubTaskBase::Place home;
        double dx = 800;
        double sec = 1;
        engine::tween::Ease ease{};
        std::optional<double> fromAlpha;  // fades in from this alpha to 1
        bool gameAtArrival = false;
    };

    // The whisk hides at once, or tweens `dx` right and to alpha 0 in `sec`;
    // the content turns back to rotation 0 in contentBackSec where given.
    struct End {
        bool hideWhisk = true;
        double dx = 500;
        double sec = 0.2;
        std::optional<double> contentBackSec;
    };

    std::shared_ptr<engine::DisplayObject> whisk;
    std::shared_ptr<engine::DisplayObject> hitMc;
    // Turned about its own origin by the pointer's angle change around it.
    std::shared_ptr<engine::DisplayObject> content;
    std::shared_ptr<MusicSymbolGame> game;
    Ring ring;

    // alpha = progress; and, where given, alpha = 1 - progress.
    std::shared_ptr<engine::DisplayObject> progressLayer;
    std::shared_ptr<engine::DisplayObject> fadingLayer;

    Entry entry;
    End end;
};

}  // namespace game
