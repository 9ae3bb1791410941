#pragma once
#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"

namespace engine {
class Library;
}

namespace game {

// A scenery prop that plays a one-shot on a tap: made stopped on frame 1; a
// tap on frame 1 shows frame 2 (stopped), where a one-shot clip plays and, at
// its end, sends its parent back to frame 1. Taps on any other frame do
// nothing, so the one-shot is never restarted halfway.
class Click2Play : public engine::MovieClip {
public:
    // The teapot and the tea bowl props.
    static constexpr const char* SYMBOL = "Click2Play";
    static constexpr const char* SYMBOL_BOWL = "Click2Play_bowl";

    // Binds the class to both prop symbols.
    static void bind(engine::Library& library);

    void onCreated() override;

private:
    void onTap(engine::PointerEvent& e);
};

}  // namespace game
