#pragma once
#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"

namespace game {

// The title screen: an editor clip with the Play button `btnPlay`, its
// entrance on frames 1 to PLAY_FRAME and its exit from the label "goNext" to its last
// frame. It starts itself:
//  1. made stopped on frame 1; when first put on the stage it asks the ad
//     policy for an interstitial and plays its entrance when that reports back
//     (inside the call when ads are off);
//  2. PLAY_FRAME: stops and listens for a tap on `btnPlay` (taps before do
//     nothing);
//  3. a Play tap: an interstitial is asked for without waiting, the button is
//     no longer listened to, the exit plays from "goNext";
//  4. the last frame: stops and sends the bubbling "StartSceneComplete".
class StartScene : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "StartScene";
    static constexpr const char* START_SCENE_COMPLETE = "StartSceneComplete";
    static constexpr const char* LABEL_NEXT = "goNext";
    static constexpr int PLAY_FRAME = 43;

    void onCreated() override;

    // The Play button listens for taps (from PLAY_FRAME until the first tap).
    bool playArmed() const { return playArmed_; }

private:
    void onAddedToStage(engine::Event& e);
    void playEntrance();
    void onPlayFrame();
    void onPlayTap(engine::PointerEvent& e);
    void onLastFrame();

    std::shared_ptr<engine::DisplayObject> btnPlay_;
    bool asked_ = false;
    bool playArmed_ = false;
};

}  // namespace game
