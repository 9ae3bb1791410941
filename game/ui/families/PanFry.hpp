#pragma once
#include <memory>

#include "game/ui/families/ButterMelt.hpp"
#include "game/ui/families/PanFryMember.hpp"
#include "game/ui/families/ReleaseDrop.hpp"
#include "game/ui/families/SpatulaFry.hpp"
#include "game/ui/families/StepFamily.hpp"
#include "game/ui/families/StoveSwitch.hpp"

namespace game {

// PanFry: a food fried in butter, four actions in a row. The stove knob
// waits once armed (StoveSwitch); its press brings in the butter pack, which
// any release drops into the pan (ReleaseDrop), where the pack tips its
// butter out; the lump is rubbed about until it has melted (ButterMelt); the
// food falls in, the spatula slides in and pushes the food about until it is
// done (SpatulaFry); then onFried. The phase numbers below name the parts;
// the step given to create() has its phase number (`step`) set to each new
// one (the step is held weakly and left alone once destroyed).
//
//   fry = PanFry::create(view, row, weakSelf<Step>(), guard(&Step::onFried));
//   fry->arm();          // when the knob starts waiting
//   fry->tick(info);     // from the step's tick
//   fry->destroy();      // in the step's onDestroy
class PanFry : public StepFamily {
    struct Key {};

public:
    static constexpr int BUTTER = 1;   // the knob and the pack
    static constexpr int MELTING = 2;
    static constexpr int FOOD_IN = 3;  // the food falling, the spatula coming
    static constexpr int FRYING = 4;
    static constexpr int END = 5;

    static std::shared_ptr<PanFry> create(std::shared_ptr<engine::MovieClip> view, PanFryMember member,
                                          std::weak_ptr<SubTaskBase> step, engine::tween::Callback onFried = {});
    PanFry(Key, std::shared_ptr<engine::MovieClip> view, PanFryMember member, std::weak_ptr<SubTaskBase> step,
           engine::tween::Callback onFried);

    void arm();
    void tick(const TickInfo& info) override;

    int phase() const { return phase_; }
    const std::shared_ptr<StoveSwitch>& stove() const { return stove_; }
    const std::shared_ptr<ReleaseDrop>& pack() const { return pack_; }
    const std::shared_ptr<ButterMelt>& melt() const { return melt_; }
    const std::shared_ptr<SpatulaFry>& fry() const { return fry_; }

protected:
    void onDestroy() override;

private:
    void setUp();
    void setPhase(int p);
    void onStoveOn();
    void onPackIn();
    void onPackLanded();
    void onButterIn();
    void onMelted();
    void onFoodIn();
    void onSpatulaIn();
    void onFried();

    PanFryMember member_;
    std::weak_ptr<SubTaskBase> step_;
    engine::tween::Callback onFried_;
    std::shared_ptr<StoveSwitch> stove_;
    std::shared_ptr<ReleaseDrop> pack_;
    std::shared_ptr<ButterMelt> melt_;
    std::shared_ptr<SpatulaFry> fry_;
    int phase_ = BUTTER;
};

}  // namespace game
