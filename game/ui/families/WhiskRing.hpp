#pragma once
#include <memory>

#include "engine/events/PointerEvent.hpp"
#include "game/ui/families/StepFamily.hpp"
#include "game/ui/families/WhiskRingMember.hpp"

namespace game {

// The WhiskRing family: a press anywhere on the step puts the whisk under
// the finger; moving it with its hit area over the bowl content turns the
// content with the pointer about the content's origin and feeds the
// music-note game, whose progress cross-fades the finished batter in; the
// whisking ends when the game reports completion (onComplete: the step's
// stars, log and completion).
//
// A move counts only when the previous move (or the press) already had the
// whisk over the bowl: the move that brings it over only re-arms. The angle
// change is taken in (-pi, pi], so crossing the left side of the bowl never
// turns it by nearly a whole turn. Under touch input only the finger that
// pressed moves and releases the whisk; mouse input is not filtered.
class WhiskRing : public StepFamily {
    struct Key {};

public:
    static std::shared_ptr<WhiskRing> create(std::shared_ptr<engine::MovieClip> view, WhiskRingMember member,
                                             engine::tween::Callback onComplete = {});
    WhiskRing(Key, std::shared_ptr<engine::MovieClip> view, WhiskRingMember member,
              engine::tween::Callback onComplete);

    // The whisk comes in; the press listener goes on the view when it is there.
    void begin();

    // The angle change d = a1 - a0 in (-pi, pi].
    static double wrapAngle(double d);

    const WhiskRingMember& member() const { return member_; }
    bool isArmed() const { return isHit_; }
    bool isListening() const { return listening_; }
    bool isPressed() const { return pressed_; }
    bool isComplete() const { return complete_; }
    int touchId() const { return touchId_; }
    engine::Point lastPoint() const { return last_; }

protected:
    void onDestroy() override;

private:
    void onArrived();
    void startGame();
    void onPress(engine::PointerEvent& e);
    void onMove(engine::PointerEvent& e);
    void onRelease(engine::PointerEvent& e);
    void onGameComplete(engine::Event& e);
    void listenStage();
    void unlistenStage();
    void unlistenAll();

    WhiskRingMember member_;
    engine::tween::Callback onComplete_;
    std::weak_ptr<engine::DisplayObject> stage_;
    engine::Point last_;
    int touchId_ = -1;
    bool isHit_ = false;
    bool listening_ = false;
    bool pressed_ = false;
    bool gameStarted_ = false;
    bool complete_ = false;
};

}  // namespace game
