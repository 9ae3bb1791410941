#pragma once
#include <memory>
#include <string_view>

#include "engine/display/MovieClip.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/ui/tasks/DishTable.hpp"

namespace engine {
class Library;
}

namespace game {

// A separate eating scene: the plate slides in under the customer, the
// customer eats, reacts to the mustard or chili on the dish (or is happy),
// leaves, and the scene reports "EatEvent" {action "Complete"} (an ExEvent
// dispatched on the scene, not bubbling). The game builds one per game and
// listens for that event; nothing in the flow shows or starts it.
//
// Children placed in the clip:
//   customer  frames 1..5 by customer kind; on each frame its first child is
//             that kind's animal clip (labels "eat", "happy", "lajiao",
//             "jieme", "leave", "leaveAngry"; its reports rise as bubbling
//             "CustomerEvent" with "action")
//   disk      the plate, whose child "content" shows each dish on its row's
//             plate frame
//
// Run: start() shows the current customer on "eat", fills the plate as the
// dish's DishTable row says from the results in GameData and slides it from
// PLATE_START_X to PLATE_TABLE_X (back-out); then "FX_EAT" plays and the
// animal plays on. "EatComplete" sends the plate off to PLATE_GONE_X and
// plays the reaction; the reaction's end starts the exit
// ("leaveAngry" with either flag, else "leave"); "LeaveComplete" ends the run.
// Each report counts only in its own phase, so one run sends one "EatEvent".
// Analytics labels: "客人开始吃", then "吃到芥末", "吃到辣椒" or "吃的很开心",
// then "客人离开".
//
// Ownership: the scene listens on its customer holder weakly; the plate tweens
// and what the dish's serving hook started (the macarons' fade) hold their targets until they end or
// destroy() kills them.
class Eat : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "Eat";
    static constexpr const char* EAT_EVENT = "EatEvent";
    static constexpr const char* COMPLETE = "Complete";
    // Plate x before it slides in, at the table, and after it has left (design px).
    static constexpr double PLATE_START_X = -709;
    static constexpr double PLATE_TABLE_X = 900;
    static constexpr double PLATE_GONE_X = 2583;
    static constexpr double PLATE_SEC = 0.5;
    static constexpr double PLATE_OVERSHOOT = 1.5;
    // The plate content's frame shown at construction and before each fill.
    static constexpr int NEUTRAL_DISH = 7;

    enum class Phase { Idle, PlateIn, Eating, Reacting, Leaving, Done };

    static void bind(engine::Library& library);
    // A new scene from the main library (binding the class when nothing else
    // did). Without the symbol an empty scene is made: it traces and does nothing.
    static std::shared_ptr<Eat> create();

    // Runs the scene once for GameData's customer, food and flags (see above).
    // A call while a run is going starts it over.
    void start();
    // Kills the plate tweens and the fade sequence, stops the animal and
    // "FX_EAT"; a run in progress ends without its event. Idempotent.
    void destroy();

    Phase phase() const { return phase_; }
    // The animal clip of the current run (null before start()).
    const std::shared_ptr<engine::MovieClip>& animal() const { return animal_; }
    const std::shared_ptr<engine::MovieClip>& plate() const { return disk_; }

    void onCreated() override;

private:
    void onCustomerEvent(engine::Event& e);
    void onPlateIn();
    void fillPlate(const DishTable::Row& row);
    void react();
    void leave();
    void finish();
    void log(std::string_view label);

    std::shared_ptr<engine::MovieClip> customer_, disk_, content_, animal_;
    engine::tween::TweenHandle plateTween_;
    // What the dish's serving hook started (the macarons' vanishing).
    engine::tween::Sequence served_;
    Phase phase_ = Phase::Idle;
};

}  // namespace game
