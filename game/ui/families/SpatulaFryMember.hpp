#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.hpp"
#include "game/effect/ParticleSystem.hpp"

namespace game {

// One member of the SpatulaFry family: the tool and its working end, the
// food and the box it slides in, the push on contact and its decay, the
// progress at which the food is done, the cooked layers, the hot air and how
// the tool leaves.
struct SpatulaFryMember {
    // A cooked layer's alpha = (progress - start) / span once progress has
    // reached start; with onlyBelowEnd it stops following at start + span
    // (and keeps its last alpha).
    struct CookedLayer {
        std::shared_ptr<engine::DisplayObject> layer;
        double start = 0;
        double span = 100;
        bool onlyBelowEnd = false;
        // The layer fades out instead: alpha = 1 - that share (a raw look
        // under the cooked one).
        bool fades = false;
    };

    // How the tool moves and when a contact counts. Follow: the tool follows
    // every stage pointer move, pressed or not, and contact is tested on each
    // tick, along the pointer's way since the previous tick. Drag: a drag over
    // the whole view carries the tool (a press puts its origin under the
    // finger) and contact is tested at each move of that drag, along the way
    // since the previous point.
    enum class Input { Follow, Drag };
    // How the tool is held: its input, and with Drag the grab feedback: at
    // each press the tool's tweens are killed and it scales to grabScale in
    // StepFamily::GRAB_SEC (none: no feedback).
    struct Hold {
        Input input = Input::Follow;
        std::optional<double> grabScale;
    };
    // Once the progress is above `after`, a pushed food clip that shows
    // `rawFrame` turns to `cookedFrame` (checked on each tick).
    struct CookedFrame {
        int after = 200;
        int rawFrame = 1;
        int cookedFrame = 2;
    };

    std::shared_ptr<engine::DisplayObject> tool;
    std::shared_ptr<engine::DisplayObject> hit;  // its bounding box pushes
    std::shared_ptr<engine::DisplayObject> food;
    // Pieces fried in place of `food` (the soup's slices): each is pushed by
    // its own contact and slides by its own speed within the bounds (in its
    // parent's coordinates); every pushed piece adds to the one progress.
    std::vector<std::shared_ptr<engine::DisplayObject>> pieces;
    // The food's (or each piece's) x and y are held within these bounds.
    struct Bounds {
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
    } bounds;
    Hold hold;
    // Whether pushed food turns by its rotation speed on each tick.
    bool turns = false;
    std::optional<CookedFrame> cookedFrame;
    // A contact sets the food's speed to (x, y) away from the tool and its
    // rotation speed to progressSpeed (the progress per tick of contact);
    // every speed component decays by `decay` every tick.
    struct Push {
        double x = 10, y = 10;
        double progressSpeed = 2;
        double decay = 0.8;
    } push;
    int doneAt = 200;
    std::vector<CookedLayer> layers;

    // Hot air over the pan while frying: the particles' item class and
    // configuration, and their place (view coordinates). None: no hot air
    // (presets::hotAir() is the frying pans').
    struct HotAir {
        ParticleSystem::ItemClass item;
        ParticleSystem::Config config;
        engine::Point at;
    };
    std::optional<HotAir> hotAir;

    // The tool's way out at the end: dx in sec, fading to alpha (none: its
    // alpha is kept).
    struct Exit {
        double dx = 1920;
        double sec = 0.5;
        std::optional<double> alpha;
    } exit;
};

}  // namespace game
