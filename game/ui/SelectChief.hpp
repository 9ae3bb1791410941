#pragma once
#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"

namespace game {

// The chef choice: an editor clip whose child `ani` (the chef animation)
// holds the two chef buttons `b1` and `b2`. Made stopped with `ani` on its
// first frame; start() plays `ani`, which stops at READY_FRAME and from then
// on listens to both buttons. The first tap on either stops the listening,
// grows the tapped chef to PICK_SCALE in PICK_SECONDS (quadratic ease-out)
// and sends the bubbling
// "ChiefSelected". Which chef was picked is not kept: both lead to the same
// game.
class SelectChief : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "SelectChief";
    static constexpr const char* CHIEF_SELECTED = "ChiefSelected";
    static constexpr int READY_FRAME = 21;
    static constexpr double PICK_SCALE = 1.2;
    static constexpr double PICK_SECONDS = 0.5;

    void onCreated() override;
    // Plays the chef animation.
    void start();

    const std::shared_ptr<engine::MovieClip>& ani() const { return ani_; }
    // The buttons listen for taps (from ani's READY_FRAME until the first tap).
    bool armed() const { return armed_; }

private:
    void onAniReady();
    void onChefTap(engine::PointerEvent& e);
    void listenButtons(bool on);

    std::shared_ptr<engine::MovieClip> ani_;
    std::shared_ptr<engine::DisplayObject> b1_, b2_;
    bool armed_ = false;
    bool chosen_ = false;
};

}  // namespace game
