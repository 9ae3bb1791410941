#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ReleaseDrop.hpp"
#include "game/ui/families/SpatulaFry.hpp"
#include "game/ui/families/StoveSwitch.hpp"
#include "game/ui/families/ZonePour.hpp"

namespace game {

// Step 1 of the wrap: oil and tortillas. Shortly after start() the stove
// knob waits for its press (switchRow: a StoveSwitch with a click hint owned
// by "maco1"). The press brings in the tray with the olive-oil bottle,
// poured over the pan (oilRow: a ZonePour whose bottle takes the tray's
// place in the hand and tilts inside the row's pour zone for the row's
// duration, while the oil layer grows). The oil then heats for HEAT_MS (the
// bubbling layer fades in on the ticks), the tray comes back with two
// tortillas, and twice a tortilla is dragged and let go anywhere (bingRow:
// a ReleaseDrop, it flies into the pan) and pushed about with the tongs,
// which follow every pointer move, until it is fried (fryRow: a SpatulaFry).
// After the second tortilla: stars over the oil and the step's end.
// Durations are milliseconds of engine time, counted on the ticks' dt.
class MacoTask1 : public SubTaskBase {
public:
    static constexpr int STEP_NOTHING = 0;
    static constexpr int STEP_OIL = 1;
    static constexpr int STEP_HEAT = 2;
    static constexpr int STEP_BING1 = 3;
    static constexpr int STEP_BING_HEAT1 = 4;
    static constexpr int STEP_BING2 = 5;
    static constexpr int STEP_BING_HEAT2 = 6;
    static constexpr int STEP_END = 7;
    // Milliseconds of heating, on the ticks' dt.
    static constexpr int HEAT_MS = 2000;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    StoveSwitchMember switchRow();
    ZonePourMember oilRow();
    // The row of the tortilla the tray holds now (the phase says which).
    ReleaseDropMember bingRow();
    SpatulaFryMember fryRow();

    std::shared_ptr<engine::MovieClip> switcher, tools, ganLanYou, oil, paopao, bing, jiaZi;
    std::shared_ptr<engine::DisplayObject> s, d, hitMc;

    std::shared_ptr<StoveSwitch> stove;
    std::shared_ptr<ZonePour> oilPour;
    // The current tortilla's drop and frying (a new one for each tortilla).
    std::shared_ptr<ReleaseDrop> drop;
    std::shared_ptr<SpatulaFry> fry;
    // Milliseconds of heating so far.
    int times = 0;

protected:
    void onDestroy() override;

private:
    void onArm();
    void onStoveOn();
    void onOilPoured();
    void bringTortillas();
    void enableTortilla();
    void onTortillaPressed();
    void onTortillaLanded();
    void onTortillaFried();
    engine::Point oilAt() const;
};

}  // namespace game
