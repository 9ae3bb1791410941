#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/StirCount.hpp"
#include "game/ui/families/StoveSwitch.hpp"
#include "game/ui/families/ZonePour.hpp"
#include "game/ui/yimian/PaoPaoManager.hpp"

namespace game {

// Step 1 of the caramel pudding, the caramel. The stove knob is pressed
// (StoveSwitch, silent); the water jug comes in and is poured into the pot
// (ZonePour), then the sugar from a pouring bag under the finger
// (ZonePour, presets::puddingSugarBag); the spatula comes in from the left and the pot starts
// to boil (PaoPaoManager inside the pot's content, so it turns with it);
// stirring (StirCount, two phases, turning the pot's content) first
// turns the water and sugar into syrup and then the syrup into caramel; the
// knob is pressed again to switch the stove off: stars over the pot, the
// end. No analytics.
class BuDingStep1 : public SubTaskBase {
public:
    static constexpr int STEP_WATER = 1;
    static constexpr int STEP_SUGAR = 2;
    static constexpr int STEP_JIA_RE = 3;
    static constexpr int STEP_JIAO_BAN2 = 4;
    static constexpr const char* HINT_KEY = "buding1";

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    // The member rows of the caramel.
    StoveSwitchMember knobOnRow();
    StoveSwitchMember knobOffRow();
    ZonePourMember waterRow();
    ZonePourMember sugarRow();
    StirCountMember stirRow();

    // 1: the pour's tool is not pouring; 2: pouring (held inside the zone).
    int objStatus() const;

    std::shared_ptr<engine::MovieClip> switcher, t_water, t_sugar, sugarAni, waterAni, chanzi, contentView;
    // Layers of contentView.
    std::shared_ptr<engine::DisplayObject> water, sugar, tangShui, jiaoTang, jiaoTangPao;

    std::shared_ptr<StoveSwitch> knobOn, knobOff;
    std::shared_ptr<ZonePour> waterPour, sugarPour;
    std::shared_ptr<StirCount> stir;
    // The boil, made when the spatula has come in; stopped when the syrup
    // is ready (its bubbles die out).
    std::shared_ptr<PaoPaoManager> paoPao;

protected:
    void onDestroy() override;

private:
    void onStoveOn();
    void onWaterPoured();
    void onWaterGone();
    void onSugarPoured();
    void onSugarGone();
    void onSpatulaIn();
    void onSyrupReady();
    void onCaramelReady();
    void onStoveOff();
};

}  // namespace game
