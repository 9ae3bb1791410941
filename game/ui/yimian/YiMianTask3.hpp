#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ButterMelt.hpp"
#include "game/ui/families/ReleaseDrop.hpp"
#include "game/ui/families/StirCount.hpp"

namespace game {

// Step 3 of the spaghetti, the sauté. The pan comes in from the right; the
// tray brings the butter, which any release drops into the pan (trayRow: a
// ReleaseDrop with its pour clip); the lump, dragged with its grab offset
// close to the pan's centre, melts into the hot oil (meltRow: a ButterMelt,
// "fx_hot_butter"); then the tray brings the tomato, the onion, the bacon
// and the carrot in turn, each dropped anywhere and poured into the pan
// (trayRow); the spatula comes in and stirs the pan's content, which turns
// with the finger, until the finished sauté shows (stirRow: a StirCount);
// stars over the pan, the end. Every grab grows the tray by the row's grab
// scale and nothing shrinks it back. The stove knob stands lit and takes no
// input. No analytics.
class YiMianTask3 : public SubTaskBase {
public:
    static constexpr int STEP_BUTTER = 1;
    static constexpr int STEP_MELT = 2;
    static constexpr int STEP_FAN_QIE = 3;
    static constexpr int STEP_YANG_CONG = 4;
    static constexpr int STEP_PEI_GEN = 5;
    static constexpr int STEP_HU_LUO_BO = 6;
    static constexpr int STEP_STIR = 7;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;

    // The tray's drop for phase STEP_BUTTER .. STEP_HU_LUO_BO.
    ReleaseDropMember trayRow(int phase);
    ButterMeltMember meltRow();
    StirCountMember stirRow();

    std::shared_ptr<engine::MovieClip> guo, contentView, tools, butterAni, fanQieAni, yangCongAni, peiGenAni,
        huLuoBoAni, chanzi, switcher;
    // Children of contentView.
    std::shared_ptr<engine::DisplayObject> hotOil, butter, fanQie, yangCong, peiGen, huLuoBo, completeView, paopao;
    std::shared_ptr<engine::DisplayObject> hitMc;

    // The drop of the tray's current load (a new one for each load).
    std::shared_ptr<ReleaseDrop> tray;
    std::shared_ptr<ButterMelt> melt;
    std::shared_ptr<StirCount> stir;

protected:
    void onDestroy() override;

private:
    // The pour clip and the pan's layer of an ingredient phase.
    std::shared_ptr<engine::MovieClip> pourClip(int phase) const;
    std::shared_ptr<engine::DisplayObject> panLayer(int phase) const;
    // The tray comes in with the load of the current phase, then takes a drag.
    void enterTray();
    void onTrayReleased();
    void onIngredientArrived();
    void startMelting();
    void onMelted();
    void onStirred();
};

}  // namespace game
