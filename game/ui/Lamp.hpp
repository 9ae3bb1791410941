#pragma once
#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"

namespace engine {
class Library;
}

namespace game {

// A scenery lamp: frame 2 lit, frame 1 dark. It starts lit; every tap shows
// the other frame.
class Lamp : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "Lamp";

    static void bind(engine::Library& library);

    void onCreated() override;

private:
    void onTap(engine::PointerEvent& e);
};

}  // namespace game
