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
// press (StoveSwitch, silent, on frame 4); the water jug pours into the pot
// for 5000 ms (ZonePour; the water grows with the pour and spins 5 degrees a
// tick while it pours); the salt pours its own 5000 ms (ZonePour); the water
// boils (PaoPaoManager, below `paopao`) and after 5000 ms of its ticks the
// dry pasta comes: dropped anywhere (ReleaseDrop), it slides into the pot,
// and after 1 s fades into the cooking pasta over 2 s; the strainer dropped
// anywhere (ReleaseDrop) slides in and lifts it out; stars at (944, 458),
// and 2 s later the pot and everything in it slide one screen to the left;
// then the step's end. The boil runs at full strength until then. Each tool
// comes from 1000 px to the right (0.5 s, back-out 1.4, fading in), grows to
// 1.1 at the grab and keeps that scale. Hints are owned by "yimian2". No
// sound of its own, no analytics, no dish result.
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
    // The tool comes from 1000 px right of its place, fading in; `then` at
    // its arrival.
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
