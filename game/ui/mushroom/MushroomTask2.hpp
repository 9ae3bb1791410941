#pragma once
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ReleaseDrop.hpp"
#include "game/ui/families/SpatulaFry.hpp"
#include "game/ui/families/StoveSwitch.hpp"
#include "game/ui/families/ZonePour.hpp"
#include "game/ui/mushroom/MushroomStir.hpp"

namespace game {

// Step 2 of the mushroom soup, the pot on the induction hob; it begins by
// itself. After a moment ("马蘑菇汤step2开始") the knob waits (StoveSwitch);
// its press brings the butter pack, which any release drops into the pot
// (ReleaseDrop); the lump melts by itself in MELT_MS (milliseconds of the
// ticks' dt); flour is poured
// (ZonePour) and stirred in by time (MushroomStir); water is poured and
// stirred in; the bowl of slices is dropped in (ReleaseDrop, the bowl can be
// taken back during its flight); the spatula pushes the slices about until
// they are fried (SpatulaFry over pieces, by drag, to FRIED_AT); milk is
// poured;
// stars at the pot, "马蘑菇汤step2结束", the end. No finger hints; nothing is
// written to GameData.
class MushroomTask2 : public SubTaskBase {
public:
    static constexpr int STEP_WAIT = 1;
    static constexpr int STEP_BUTTER = 2;
    static constexpr int STEP_RONG_JI_BUTTER = 3;
    static constexpr int STEP_MIANFEN = 4;
    static constexpr int STEP_RONG_JI_MIANFEN = 5;
    static constexpr int STEP_WATER = 6;
    static constexpr int STEP_RONG_JI_WATER = 7;
    static constexpr int STEP_MUSHROOM = 8;
    static constexpr int STEP_CHAN_ZI = 9;
    static constexpr int STEP_JIAO_BAN = 10;
    static constexpr int STEP_MILK = 11;
    static constexpr int STEP_END = 12;

    static constexpr int MELT_MS = 5000;
    static constexpr int FRIED_AT = 400;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void tick(const TickInfo& info) override;

    StoveSwitchMember switchRow();
    ReleaseDropMember butterRow();
    ZonePourMember flourRow();
    ZonePourMember waterRow();
    ZonePourMember milkRow();
    MushroomStir::Member stirRow(std::shared_ptr<engine::DisplayObject> stirred);
    ReleaseDropMember bowlRow();
    SpatulaFryMember fryRow();

    // The melt's remaining time (ms) while the butter melts.
    int times = 0;

    std::shared_ptr<engine::MovieClip> dianCiLu, switcher, productView, t_butter, t_mianfen, t_water, t_mushroom,
        t_milk, chanzi, butterAni, mushroomAni, mianfenAni, waterAni, milkAni;
    // The pot's layers.
    std::shared_ptr<engine::MovieClip> butter, hotOil, mianfen, yMianFen, water, jiaoban1, complete1, mushroom;
    std::vector<std::shared_ptr<engine::MovieClip>> slices;
    std::shared_ptr<engine::DisplayObject> hit, butterAniButter, mushroomAniMushrooms;

    std::shared_ptr<StoveSwitch> stove;
    std::shared_ptr<ReleaseDrop> butterPack, bowl;
    std::shared_ptr<ZonePour> flourPour, waterPour, milkPour;
    std::shared_ptr<MushroomStir> rouxStir, waterStir;
    std::shared_ptr<SpatulaFry> fry;

protected:
    void onDestroy() override;

private:
    void onIntro();
    void onStoveOn();
    // The tool slides home from `dx` right of it (optionally fading in), then `then`.
    void bringIn(const std::shared_ptr<engine::MovieClip>& tool, double dx, bool fade, engine::tween::Callback then);
    // The spatula slides to its home x from `from`, fading in, then `then`.
    void spatulaIn(engine::Point from, engine::tween::Callback then);
    void onButterPackArrived();
    void onButterIn();
    void melt(const TickInfo& info);
    void onFlourPoured();
    void onRouxStirred();
    void onWaterPoured();
    void onWaterStirred();
    void onBowlArrived();
    void onSlicesIn();
    void onFried();
    void onSpatulaGone();
    void onMilkPoured();
    void secondStirLayers(int t);
};

}  // namespace game
