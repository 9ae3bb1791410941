#pragma once
#include <cstdint>
#include <memory>

#include "engine/events/PointerEvent.hpp"

namespace engine {
class DisplayObject;
}

namespace game {

// The idle voice-hint service: flows and steps tell it when they start and
// stop waiting for the player, and it notes the player's last activity. No hint
// voice is registered in this game, so it never plays or shows anything.
class SoundHintController : public std::enable_shared_from_this<SoundHintController> {
    struct Key {};

public:
    static std::shared_ptr<SoundHintController> getInstance();
    // Forgets the instance and its stage listeners. Tests only.
    static void resetForTests();
    explicit SoundHintController(Key) {}

    // Notes the engine clock as the last activity on every press and move on
    // the stage (through MouseTouch). Called once after start-up.
    void init(const std::shared_ptr<engine::DisplayObject>& stage);
    // Notes the clock as the last activity (the app became active).
    void reactive();
    // Stops the hint voice (there is none), ends the waiting, forgets callbacks.
    void clear();
    // Ends the waiting.
    void pause();
    // Nothing: no hint voice is registered.
    void restart() {}

    // Whole milliseconds of the engine clock at the last activity.
    std::uint32_t lastActivity() const { return lastActivity_; }
    bool isWaiting() const { return waiting_; }

private:
    void onActivity(engine::PointerEvent& e);
    void touch();

    std::uint32_t lastActivity_ = 0;
    bool waiting_ = false;
};

}  // namespace game
