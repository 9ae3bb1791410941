#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/display/TextField.hpp"
#include "engine/tween/Ease.hpp"
#include "game/controller/HintOwner.hpp"
#include "game/ui/families/LayerRule.hpp"

namespace game {

// One member of the OvenBake family: the tray and what it carries, the oven
// clips, and the member's values. The layer rules are driven by the baking
// share a = 1 - t / bakeMs (t the time left).
struct OvenBakeMember {
    std::shared_ptr<engine::DisplayObject> tray;
    std::shared_ptr<engine::DisplayObject> doorOpen;
    std::shared_ptr<engine::DisplayObject> doorClose;
    std::shared_ptr<engine::DisplayObject> lightAni;
    std::shared_ptr<engine::MovieClip> switcher;
    std::shared_ptr<engine::TextField> timeTxt;

    // Entry: the tray is put entryDy below its place (at entryFromAlpha where
    // given) and rises to entryY after entryDelaySec in entrySec.
    double entryDy = 1200;
    std::optional<double> entryFromAlpha;
    double entryY = 946;
    double entryDelaySec = 1;
    double entrySec = 0.5;
    engine::tween::Ease entryEase = engine::tween::Ease::backOut(1);

    engine::Point ovenSpot;
    double ovenSec = 0.5;
    // Played at once as the door closes; empty: the door is silent.
    std::string doorSound;

    engine::Point hintAt;
    int hintDelayMs = 1000;
    HintOwner hintOwner;

    std::vector<LayerRule> layers;

    int bakeMs = 5000;
    int onFrame = 4;
    int offFrame = 1;
    double outY = 670;
    double outSec = 0.5;
    // The end comes on the tick on which the time runs out (else when the
    // tray has come out).
    bool endAtOnce = true;
};

}  // namespace game
