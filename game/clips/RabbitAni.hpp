#pragma once
#include "engine/display/MovieClip.hpp"

namespace engine {
class Library;
}

namespace game {

// The waiter's timeline, driven by the Rabbit controller: labels "stand",
// "talk", "listen", "openMouth", "eat" and "shangCai", the serving run, which
// ends on the clip's last frame. That frame's script stops the clip and sends
// "ShangCaiComplete" (an ExEvent without payload, dispatched on the clip, not
// bubbling).
class RabbitAni : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "RabbitAni";
    static constexpr const char* SHANG_CAI_COMPLETE = "ShangCaiComplete";

    static void bind(engine::Library& library);

    void onCreated() override;

private:
    void servingEnded();
};

}  // namespace game
