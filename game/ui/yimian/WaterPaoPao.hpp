#pragma once
#include "engine/display/MovieClip.hpp"
#include "engine/library/Library.hpp"
#include "game/core/TickInfo.hpp"

namespace game {

// One bubble of the boiling effect: a library clip drawn around its
// registration point, so that scaling grows it in place. Its owner
// (PaoPaoManager) starts it with the scale at which its life ends and ticks
// it; the bubble swells one unit of scale per second while it rises
// RISE_PER_SECOND, and collapses (scale 0) on the first tick that reaches that scale.
class WaterPaoPao : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "WaterPaoPao";
    // Rise in px per second of ticks.
    static constexpr double RISE_PER_SECOND = 20;

    // The scale at which this bubble's life ends.
    double maxScale = 0;
    // True once the bubble has reached maxScale and collapsed; read by the manager.
    bool isComplete = false;

    // A new life that ends at `maxScale`: scale 0, not complete.
    void start(double maxScale);
    // Grows and rises by the tick's dt (ms); nothing once complete.
    void tick(const TickInfo& info);

    static void bind(engine::Library& library) { library.bindClass<WaterPaoPao>(SYMBOL); }
};

}  // namespace game
