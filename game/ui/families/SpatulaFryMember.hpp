#pragma once
#include <memory>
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
    };

    std::shared_ptr<engine::DisplayObject> tool;
    std::shared_ptr<engine::DisplayObject> hit;  // its bounding box pushes
    std::shared_ptr<engine::DisplayObject> food;
    // The food's x and y are held within these bounds.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    double pushX = 10, pushY = 10;
    double progressSpeed = 2;  // the speed's rotation: progress per tick of contact
    double decay = 0.8;        // every speed component, every tick
    int doneAt = 200;
    std::vector<CookedLayer> layers;

    // Hot air over the pan while frying: item class, configuration, place
    // (view coordinates). No item class: none.
    std::optional<ParticleSystem::ItemClass> airClass;
    ParticleSystem::Config air;
    engine::Point airAt;

    // The tool's way out at the end: dx in sec.
    double exitDx = 1920;
    double exitSec = 0.5;
};

}  // namespace game
