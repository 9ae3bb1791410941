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

// One member of the OvenBake family, in parts: the tray and how it comes
// in, the oven's clips and values, the click hint on the switch, the baking,
// and the way out. The defaults are the values the baked dishes share; a dish
// step takes presets::oven() and adjusts its parts.
struct OvenBakeMember {
    // The tray is put `dy` below its place (at `fromAlpha` where given) and
    // rises to `y` after `delaySec` in `sec`.
    struct Entry {
        double dy = 1200;
        std::optional<double> fromAlpha;
        double y = 946;
        double delaySec = 1;
        double sec = 0.5;
        engine::tween::Ease ease = engine::tween::Ease::backOut(1);
    };

    // The oven: its doors, light, switch (its frames when on and off) and
    // time text; the tray slides to `spot` in `sec`.
    struct Oven {
        std::shared_ptr<engine::DisplayObject> doorOpen;
        std::shared_ptr<engine::DisplayObject> doorClose;
        std::shared_ptr<engine::DisplayObject> lightAni;
        std::shared_ptr<engine::MovieClip> switcher;
        std::shared_ptr<engine::TextField> timeTxt;
        engine::Point spot;
        double sec = 0.5;
        // Played at once as the door closes; empty: the door is silent.
        std::string doorSound;
        int onFrame = 4;
        int offFrame = 1;
    };

    // The click hint on the switch once the door is closed.
    struct Hint {
        engine::Point at;
        int delayMs = 1000;
        HintOwner owner;
    };

    // The layer rules are driven by the baking share a = 1 - t / ms (t the
    // time left).
    struct Bake {
        int ms = 5000;
        std::vector<LayerRule> layers;
    };

    // The tray slides out to `y` in `sec`. The end comes on the tick on which
    // the time runs out with `endAtOnce` (else when the tray has come out).
    struct Out {
        double y = 670;
        double sec = 0.5;
        bool endAtOnce = true;
    };

    std::shared_ptr<engine::DisplayObject> tray;
    Entry entry;
    Oven oven;
    Hint hint;
    Bake bake;
    Out out;
};

}  // namespace game
