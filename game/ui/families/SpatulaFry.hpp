#pragma once
#include <memory>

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

    bool isFrying() const { return frying_; }
    bool isDone() const { return done_; }
    int times() const { return times_; }
    Speed speed() const { return speed_; }
    engine::Point mousePt() const { return mousePt_; }
    const std::shared_ptr<ParticleSystem>& particles() const { return particles_; }
    const SpatulaFryMember& member() const { return member_; }

protected:
    void onDestroy() override;

private:
    void onStageMove(engine::PointerEvent& e);
    void unlisten();
    void finish();

    SpatulaFryMember member_;
    engine::tween::Callback onDone_;
    std::shared_ptr<ParticleSystem> particles_;
    std::weak_ptr<engine::DisplayObject> stage_;
    engine::Point mousePt_, lastPt_;
    Speed speed_;
    int times_ = 0;
    bool frying_ = false;
    bool done_ = false;
};

}  // namespace game
