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

    // The oven of the baked dishes (the cake, the macarons, the pizza, the
    // pudding) with the values they share: the tray rises after 1 s in 0.5 s
    // (back-out 1) to y 946, goes into the oven in 0.5 s, the hint waits
    // 1000 ms, 5000 ms of baking with the knob at frame 4 (1 when off), the
    // tray comes out in 0.5 s. The tray's entry depth, the door sound, the
    // oven spot, the hint, the layers, the way out and the end stay the
    // member's own.
    static OvenBakeMember of(std::shared_ptr<engine::DisplayObject> tray, std::shared_ptr<engine::DisplayObject> doorOpen,
                             std::shared_ptr<engine::DisplayObject> doorClose,
                             std::shared_ptr<engine::DisplayObject> lightAni,
                             std::shared_ptr<engine::MovieClip> switcher, std::shared_ptr<engine::TextField> timeTxt) {
        OvenBakeMember m;
        m.tray = std::move(tray);
        m.doorOpen = std::move(doorOpen);
        m.doorClose = std::move(doorClose);
        m.lightAni = std::move(lightAni);
        m.switcher = std::move(switcher);
        m.timeTxt = std::move(timeTxt);
        m.entryY = 946;
        m.entryDelaySec = 1;
        m.entrySec = 0.5;
        m.entryEase = engine::tween::Ease::backOut(1);
        m.ovenSec = 0.5;
        m.hintDelayMs = 1000;
        m.bakeMs = 5000;
        m.onFrame = 4;
        m.offFrame = 1;
        m.outSec = 0.5;
        return m;
    }
};

}  // namespace game
