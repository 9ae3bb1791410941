#pragma once
#include <memory>
#include <vector>

#include "engine/events/PointerEvent.hpp"
#include "game/ui/families/SpatulaFryMember.hpp"
#include "game/ui/families/StepFamily.hpp"

namespace game {

// The SpatulaFry family: the tool follows the pointer without a press (every
// pointer move on the stage, from any finger); on each tick, where the
// bounding boxes of the tool's working end and of the food overlap, the food
// gets a push along the pointer's way (right or left, down or
// up; a pointer at rest counts as moving left and up) and a progress speed;
// the food slides by its speed inside its box (an outward speed at a limit
// turns inward), progress grows by the progress speed with the fraction
// dropped, the cooked layers follow the progress, and every speed decays.
// At the member's progress the frying ends: the hot air drains, the pointer
// is no longer followed, the tool leaves and onDone runs.
//
// With Input::Drag the tool moves only under a pressed finger (a drag over
// the whole view, the tool's origin under the finger) and each move of the
// drag pushes what the tool touches; with `pieces` every piece has its own
// speed, and pushed pieces may turn and change to their cooked frame.
//
//   fry = SpatulaFry::create(view, row, guard(&Step::onFried));
//   fry->begin(pointInView);   // the tool has come in
//   fry->tick(info);           // from the step's tick
class SpatulaFry : public StepFamily {
    struct Key {};

public:
    struct Speed {
        double x = 0, y = 0, rotation = 0;
    };

    static std::shared_ptr<SpatulaFry> create(std::shared_ptr<engine::MovieClip> view, SpatulaFryMember member,
                                              engine::tween::Callback onDone = {});
    SpatulaFry(Key, std::shared_ptr<engine::MovieClip> view, SpatulaFryMember member, engine::tween::Callback onDone);

    // The tool jumps to `start` (view coordinates), which is also the
    // pointer's first point; the hot air starts; the stage's pointer moves
    // are followed.
    void begin(engine::Point start);
    void tick(const TickInfo& info) override;

    // Input::Drag: the press puts the tool under the finger; each move pushes.
    bool onTouchBefore(DragCtrller& ctrller) override;
    void onTouchAfter(DragCtrller& ctrller) override;
    void onMoveAfter(DragCtrller& ctrller) override;

    bool isFrying() const { return frying_; }
    bool isDone() const { return done_; }
    int times() const { return times_; }
    // The speed of the food (or of the first piece).
    Speed speed() const { return bodies_.empty() ? Speed{} : bodies_.front().speed; }
    // The speed of piece i (the food is piece 0 when there are no pieces),
    // and whether it has been pushed.
    Speed speedOf(std::size_t i) const { return i < bodies_.size() ? bodies_[i].speed : Speed{}; }
    bool isPushed(std::size_t i) const { return i < bodies_.size() && bodies_[i].pushed; }
    engine::Point mousePt() const { return mousePt_; }
    const std::shared_ptr<ParticleSystem>& particles() const { return particles_; }
    const SpatulaFryMember& member() const { return member_; }

protected:
    void onDestroy() override;

private:
    // What the tool pushes: the food, or each piece, with its speed.
    struct Body {
        std::shared_ptr<engine::DisplayObject> object;
        Speed speed{};
        bool pushed = false;
    };

    void onStageMove(engine::PointerEvent& e);
    // Every body under the hit area gets a push along (dx, dy).
    void push(double dx, double dy);
    void slide(Body& body);
    void unlisten();
    void finish();

    SpatulaFryMember member_;
    engine::tween::Callback onDone_;
    std::shared_ptr<ParticleSystem> particles_;
    std::weak_ptr<engine::DisplayObject> stage_;
    engine::Point mousePt_, lastPt_;
    std::vector<Body> bodies_;
    int times_ = 0;
    bool frying_ = false;
    bool done_ = false;
};

}  // namespace game
