#pragma once
#include <memory>

#include "engine/events/PointerEvent.hpp"
#include "game/ui/families/StepFamily.hpp"
#include "game/ui/families/StirCountMember.hpp"

namespace game {

// The StirCount family: after the tool has come in (onArrived), a press
// anywhere on the view puts the tool under the finger; every move that keeps
// the working end over the content, after a move (or the press) that did
// too, raises the phase's result layer by its step (fading and follower
// layers follow) and, for a turning member, turns the content with the
// finger about its origin; reaching the threshold ends the phase, and after
// the last phase the listeners go, the tool hides and onComplete runs.
// Only the finger that pressed moves the tool (mouse input is not filtered).
class StirCount : public StepFamily {
    struct Key {};

public:
    static std::shared_ptr<StirCount> create(std::shared_ptr<engine::MovieClip> view, StirCountMember member,
                                             engine::tween::Callback onArrived = {},
                                             engine::tween::Callback onComplete = {});
    StirCount(Key, std::shared_ptr<engine::MovieClip> view, StirCountMember member, engine::tween::Callback onArrived,
              engine::tween::Callback onComplete);

    // The tool comes in; the press listener goes on the view when it is there.
    void begin();
    // Runs at the end of every phase but the last, after the layers have
    // switched to the next phase (the step moves its own phase there).
    void setOnPhaseEnd(engine::tween::Callback cb) { onPhaseEnd_ = std::move(cb); }

    const StirCountMember& member() const { return member_; }
    int phase() const { return phase_; }
    bool isListening() const { return listening_; }
    bool isArmed() const { return isHit_; }
    bool isComplete() const { return complete_; }
    int counted() const { return counted_; }

protected:
    void onDestroy() override;

private:
    void onArrivedIn();
    void startPhase();
    void onPress(engine::PointerEvent& e);
    void onMove(engine::PointerEvent& e);
    void onRelease(engine::PointerEvent& e);
    void count(engine::Point p);
    void finish();
    void unlistenAll();

    StirCountMember member_;
    engine::tween::Callback onArrived_;
    engine::tween::Callback onComplete_;
    engine::tween::Callback onPhaseEnd_;
    engine::Point last_;
    int touchId_ = -1;
    int phase_ = 0;
    int counted_ = 0;
    bool isHit_ = false;
    bool listening_ = false;
    bool complete_ = false;
};

}  // namespace game
