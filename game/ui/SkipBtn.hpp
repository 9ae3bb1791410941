#pragma once
#include "engine/display/MovieClip.hpp"
#include "engine/events/Event.hpp"

namespace engine {
class Library;
}

namespace game {

// The skip button that the editor places inside the customer clips (child
// "btnClose" is art only). A press on it goes no further: no other listener
// of the press runs, on the button or above it. Instead the button sends the
// bubbling event "Skip" (an ExEvent without payload). The customer holder
// takes no input, so in the game no press reaches it.
class SkipBtn : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "SkipBtn";
    static constexpr const char* SKIP = "Skip";

    static void bind(engine::Library& library);

    void onCreated() override;

private:
    void onPress(engine::Event& e);
};

}  // namespace game
