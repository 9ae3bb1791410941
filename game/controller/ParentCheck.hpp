#pragma once
#include <array>
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/events/PointerEvent.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/support/BoundCallback.hpp"
#include "game/controller/ScreenSolution.hpp"

namespace game {

// The arithmetic parental gate: asks for the sum of two numbers from 1 to 11
// and offers five different answers, one of them right. It stands before the
// parents' page, the more-games page and (on iOS) the links of the top bar's
// thumbnails. Its view comes from the resource package:
//
//   btnBack                     closes the gate; the call-back does not run
//   content                     the question page in design space
//     bg                        background, stretched over the whole screen
//     txtAskParents             caption, frame = language
//     inputView                 texts add1, add2; answerView with text numTxt
//     option1 .. option5        each with a text numTxt
//
// A right answer shows the sum, leaves input off for RIGHT_ANSWER_SEC (a
// delayed call), then hides the gate and runs the call-back with its
// parameters. A wrong one shakes the sum (out, back and out again,
// SHAKE_LEG_SEC each, input off) and poses a new question. Options react to
// the press of the primary pointer, not to the release. The options are put
// in order by a uniform shuffle of the global random source.
//
// A singleton event source that dispatches nothing; the call-back's receiver
// is held weakly.
class ParentCheck : public engine::EventDispatcher {
public:
    using Params = std::vector<std::string>;
    using Callback = BoundCallback<const Params&>;

    static constexpr int OPTIONS = 5;
    // x of inputView in content's design space, at rest and at the far end of
    // the shake.
    static constexpr double INPUT_REST_X = 970;
    static constexpr double SHAKE_X = 1137;
    static constexpr double SHAKE_LEG_SEC = 0.1;
    // Seconds the right sum shows before the gate lets the player through.
    static constexpr double RIGHT_ANSWER_SEC = 1;

    static std::shared_ptr<ParentCheck> getInstance();
    // Drops the instance (its view is left where it is). Tests only.
    static void resetForTests();

    // Takes the gate view, hidden, and hooks it up; once.
    void init(const std::shared_ptr<engine::MovieClip>& view);
    // Stores the call-back (replacing any earlier one) and poses a new
    // question; a wait or a shake still running is dropped, so the
    // earlier question's answer cannot pass this request. Does nothing,
    // traced, before init.
    void show(Callback callback, Params params = {});
    template <class R, class T>
        requires std::derived_from<T, R>
    void show(void (R::*method)(const Params&), const std::shared_ptr<T>& receiver, Params params = {}) {
        show(Callback(method, receiver), std::move(params));
    }
    void hide();

    int answer() const { return answer_; }
    // The five values in the order shown (option1 first).
    const std::array<int, OPTIONS>& options() const { return options_; }
    const std::shared_ptr<engine::MovieClip>& view() const { return view_; }

    // One question drawn from the global random source: the two numbers, and
    // five different options holding their sum, in shown order.
    struct Question {
        int a = 0, b = 0;
        std::array<int, OPTIONS> options{};
    };
    static Question draw();

    ParentCheck(const ParentCheck&) = delete;
    ParentCheck& operator=(const ParentCheck&) = delete;

private:
    ParentCheck() = default;

    void newQuestion();
    void onOption(int index);
    void onBack(engine::PointerEvent& e);
    void onRightAnswerShown();
    void onShakeEnd();
    void setInput(bool on);
    void layout(const ScreenSolution::ResizeInfo& info);
    std::shared_ptr<engine::DisplayObjectContainer> content() const;
    std::shared_ptr<engine::DisplayObject> inputView() const;

    std::shared_ptr<engine::MovieClip> view_;
    int answer_ = 0;
    std::array<int, OPTIONS> options_{};
    Callback callback_;
    Params callbackParams_;
    engine::tween::TweenHandle pending_;  // the right answer's wait or the shake
};

}  // namespace game
