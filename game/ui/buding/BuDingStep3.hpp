#pragma once
#include <array>
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/MusicSymbolGame.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/EggCrack.hpp"
#include "game/ui/families/WhiskRing.hpp"
#include "game/ui/families/ZonePour.hpp"

namespace game {

// Step 3 of the caramel pudding, the custard: three eggs cracked into the
// bowl one after another (EggCrack, each egg of the holder in turn), milk,
// cream, vanilla and sugar poured (ZonePour), then the custard
// whisked to the music-note game (WhiskRing); stars at the bowl, the bowl
// turns back, "布丁Step3结束", the end.
//
// Every tool (the egg holder, the pourers, the sugar bag, the whisk) comes
// from TOOL_ENTRY_DX to the right, fading in, back to its place and only
// then takes presses. The pours are silent and have no hint.
class BuDingStep3 : public SubTaskBase {
public:
    static constexpr int STEP_EGG1 = 1;
    static constexpr int STEP_EGG2 = 2;
    static constexpr int STEP_EGG3 = 3;
    static constexpr int STEP_MILK = 4;
    static constexpr int STEP_CREAM = 5;
    static constexpr int STEP_VANILLA = 6;
    static constexpr int STEP_SUGAR = 7;
    static constexpr int STEP_JIAOBAN = 8;
    static constexpr int EGGS = 3;
    static constexpr double TOOL_ENTRY_DX = 800;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    // The member rows of the custard; n is 1..3 for the eggs.
    EggCrackMember eggRow(int n);
    ZonePourMember milkRow();
    ZonePourMember creamRow();
    ZonePourMember vanillaRow();
    ZonePourMember sugarRow();
    WhiskRingMember whiskRow();

    std::shared_ptr<engine::MovieClip> productView, t_eggs, eggAni, t_milk, t_cream, t_vanilla, t_sugar, sugarAni,
        daDanQi;
    std::shared_ptr<MusicSymbolGame> musicSymbol;
    // Layers of productView.
    std::shared_ptr<engine::DisplayObject> completeView, milk, cream, vanilla, sugar;
    std::array<std::shared_ptr<engine::DisplayObject>, EGGS> bowlEggs;

    std::array<std::shared_ptr<EggCrack>, EGGS> eggs;
    std::shared_ptr<ZonePour> milkPour, creamPour, vanillaPour, sugarPour;
    std::shared_ptr<WhiskRing> whisk;

    // The pour of the running sub-step (null outside the pours).
    ZonePour* currentPour() const;

protected:
    void onDestroy() override;

private:
    // The tool shown at alpha 0, TOOL_ENTRY_DX right of its place, sliding
    // back in; `then` when it is there.
    void arrive(const std::shared_ptr<engine::MovieClip>& tool, engine::tween::Callback then);
    ZonePourMember pourRow(const std::shared_ptr<engine::MovieClip>& tool);
    void onEggsArrived();
    void onCracked();
    void onPoured();
    void onPourGone();
    void onWhisked();
};

}  // namespace game
