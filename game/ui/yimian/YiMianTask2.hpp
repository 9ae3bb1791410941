#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ReleaseDrop.hpp"
#include "game/ui/families/StoveSwitch.hpp"
#include "game/ui/families/ZonePour.hpp"
#include "game/ui/yimian/PaoPaoManager.hpp"

namespace game {

// Step 2 of the spaghetti, boiling the pasta. The stove knob waits for a
// press (StoveSwitch, silent); the water jug pours into the pot for kPourMs
// (ZonePour; the water grows with the pour and turns WATER_SPIN a tick while
// it pours); the salt pours for the same kPourMs (ZonePour); the water boils
// (PaoPaoManager, below `paopao`) and once the boil has reached full strength
// the dry pasta comes: dropped anywhere (ReleaseDrop), it slides into the
// pot and fades into the cooking pasta; the strainer dropped anywhere
// (ReleaseDrop) slides in and lifts it out; stars over the pot, and a moment
// later the pot and everything in it slide one screen to the left; then the
// step's end. The boil runs at full strength until then. Each tool comes
// from kToolEntryDx to the right, fading in, grows to StepFamily::GRAB_SCALE at the grab
// and keeps that scale. Hints are owned by kHintOwner. No sound of its own,
// no analytics, no dish result. Durations are milliseconds of engine time.
class YiMianTask2 : public SubTaskBase {
public:
    static constexpr int STEP_WATER = 1;
    static constexpr int STEP_SALT = 3;
    static constexpr int STEP_HOT_WATER = 4;
    static constexpr int STEP_NOODLE = 5;
    static constexpr int STEP_LOU_SHAO = 6;
    // Degrees the water turns per tick while it is poured (the pour's spin).
    static constexpr double WATER_SPIN = 5;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    StoveSwitchMember switchRow();
    ZonePourMember waterRow();
    ZonePourMember saltRow();
    ReleaseDropMember noodleRow();
    ReleaseDropMember strainerRow();

    std::shared_ptr<engine::MovieClip> switcher, t_water, t_salt, t_needle, t_loushao, water, mian, needle, loushao1,
        paopao, waterAni, saltAni, guo;
    std::shared_ptr<engine::DisplayObject> mianWater, needleWater, loushaoWater;

    std::shared_ptr<StoveSwitch> stove;
    std::shared_ptr<ZonePour> waterPour, saltPour;
    std::shared_ptr<ReleaseDrop> noodle, strainer;
    // The boil; made when the salt is done.
    std::shared_ptr<PaoPaoManager> paoPaoManager;

protected:
    void onDestroy() override;

private:
    // The tool comes from kToolEntryDx right of its place, fading in; `then`
    // runs at its arrival.
    void enterTool(const std::shared_ptr<engine::MovieClip>& tool, void (YiMianTask2::*then)());
    void onStoveOn();
    void onWaterIn();
    void onWaterPoured();
    void onSaltIn();
    void onSaltPoured();
    void startBoil();
    void onNoodleIn();
    void onNoodleReleased();
    void onStrainerIn();
    void onStrainerReleased();
    void onStrainerArrived();
    void clearAway();
    void slideOut();
};

}  // namespace game
