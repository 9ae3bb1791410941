#pragma once
#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"

namespace game {

// A toggle prop of three frames: its frame 1 script stops it and listens for
// taps; a tap on frame 1 or 3 shows frame 2, a tap on frame 2 shows frame 3.
class taidomgh_473 : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "taidomgh_473";

    void onCreated() override;

private:
    void onFrame1();
    void onTap(engine::PointerEvent& e);
};

}  // namespace game
