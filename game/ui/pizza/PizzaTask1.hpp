#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/MusicSymbolGame.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/WhiskRing.hpp"
#include "game/ui/families/ZonePour.hpp"

namespace game {

// Step 1 of the pizza, the dough: the flour bag, the olive-oil bottle and the
// sugar are poured into the bowl one after another (ZonePour),
// then the dough is whisked to the music-note game (WhiskRing); stars at the
// bowl, "披萨step1结束", the end.
//
// The bag and the bottle are dragged themselves and rest tilted as placed in
// the clip (FLOUR_REST, OIL_REST); they straighten inside the pour zone. The
// sugar tool stays on the table while its proxy `sugarAni` follows the
// finger. Each tool comes in from the right with a back-out ease and is then
// enabled with the batter bowls' slide hint (presets::batterHint).
class PizzaTask1 : public SubTaskBase {
public:
    static constexpr int STEP_MIAN_FEN = 1;
    static constexpr int STEP_GAN_LAN_YOU = 2;
    static constexpr int STEP_SUGAR = 3;
    static constexpr int STEP_JIAO_BAN = 4;
    static constexpr double FLOUR_REST = 76;
    static constexpr double OIL_REST = 91;
    static constexpr double FLOUR_START_DX = 1920;
    static constexpr double TOOL_ENTRY_DX = 800;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    // The member rows of the pizza's dough.
    ZonePourMember flourRow();
    ZonePourMember oilRow();
    ZonePourMember sugarRow();
    WhiskRingMember whiskRow();

    // The pour of the running sub-step (null while whisking or done).
    std::shared_ptr<ZonePour> currentPour() const;

    std::shared_ptr<engine::MovieClip> mianFen, ganLanYou, sugar, sugarAni, mianFenAni, ganLanYouAni, daDanQi,
        productView;
    std::shared_ptr<MusicSymbolGame> musicSymbol;
    // Layers of productView.
    std::shared_ptr<engine::DisplayObject> flourLayer, oilLayer, sugarLayer, completeView, jiaoBanView;

    std::shared_ptr<ZonePour> flourPour, oilPour, sugarPour;
    std::shared_ptr<WhiskRing> whisk;

protected:
    void onDestroy() override;

private:
    ZonePourMember toolRow(const std::shared_ptr<engine::MovieClip>& tool);
    void arrive(const std::shared_ptr<engine::MovieClip>& tool, double dx, double delaySec,
                engine::tween::Callback then);
    void onFlourArrived();
    void onFlourGone();
    void onOilArrived();
    void onOilGone();
    void onSugarArrived();
    void onSugarGone();
    void onWhisked();
};

}  // namespace game
