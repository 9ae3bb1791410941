#pragma once
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {
class Library;
}

namespace game {

// The digit-order parental gate: shows three different digits and asks for
// them to be pressed in the same order on a keypad of nine. An editor clip of
// the app's own library ("ParentsCheck"), not a singleton; nothing in the game
// makes one. To use it: create it, add it to a layer in screen pixels, call
// resize() and show(), and listen for "complete".
//
// Children: `bg`; `inputView` with `btnClose`, keys `n1`..`n9`, entry slots
// `s1`..`s3` (frame k shows digit k, EMPTY_SLOT_FRAME empty) and shown digits
// `a1`..`a3`, each with a child clip `n` (frame k shows digit k); `waitView`.
// A key rests at frame 1 and a press plays it once through.
//
// The attempt is judged at the third press, whatever the keys (a key may be
// pressed twice). Right: the gate hides and dispatches "complete". Wrong: an
// analytics event names the shown and the pressed digits, the keypad shakes
// (out, back and out again, SHAKE_LEG_SEC each, input off) and show() runs
// again. The digits are drawn by a uniform
// shuffle of the global random source.
class ParentsCheck : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "ParentsCheck";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* VOICE = "sd_ask_4_help";
    static constexpr int EMPTY_SLOT_FRAME = 10;
    // x of inputView at rest and at the far end of the shake, in design units
    // (times scaleX).
    static constexpr double INPUT_REST_X = 999;
    static constexpr double SHAKE_X = 1137;
    static constexpr double SHAKE_LEG_SEC = 0.1;

    static void bind(engine::Library& library);

    // Plays the voice, draws three new digits and shows the gate, input on.
    void show();
    // Lays the gate out for the current screen (it does not follow resizes).
    void resize();

    const std::vector<unsigned>& nums() const { return nums_; }
    const std::vector<unsigned>& inputs() const { return inputs_; }

    // The analytics event name of a wrong attempt.
    static std::string wrongAttemptEvent(const std::vector<unsigned>& nums, const std::vector<unsigned>& inputs);

    void onCreated() override;

private:
    void onKey(unsigned digit, engine::PointerEvent& e);
    void onClose(engine::PointerEvent& e);
    void judge();
    void onShakeEnd();
    void setInput(bool on);
    std::shared_ptr<engine::DisplayObjectContainer> inputView() const;

    std::vector<unsigned> nums_;
    std::vector<unsigned> inputs_;
    engine::tween::TweenHandle shake_;
};

}  // namespace game
