#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/MusicSymbolGame.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/EggCrack.hpp"
#include "game/ui/families/WhiskRing.hpp"
#include "game/ui/families/ZonePour.hpp"

namespace game {

// Step 1 of the macaron, the batter: the almond-flour bag arrives and is
// poured (ZonePour, 3000 ms), then the sugar jar (ZonePour, 3000 ms), then
// the egg is cracked into the bowl (EggCrack) and the batter is whisked to
// the music-note game (WhiskRing); stars, "马卡龙step1结束", the end.
//
// The almond-flour bag slides in from 500 px to the right after 0.5 s; the
// later tools from 800 px. The bag's pouring clip rests tilted (ALMOND_REST)
// and straightens over the bowl. At the end the whisk slides out and the
// bowl's content turns back upright.
class MaKaLongTask1 : public SubTaskBase {
public:
    static constexpr int STEP_XING_REN_FEN = 1;
    static constexpr int STEP_SUGAR = 3;
    static constexpr int STEP_EGG = 5;
    static constexpr int STEP_JIAO_BAN = 6;
    static constexpr double TOOL_ENTRY_DX = 800;
    static constexpr double ALMOND_START_DX = 500;
    static constexpr double ALMOND_START_DELAY = 0.5;
    static constexpr double ALMOND_REST = 68;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    // The member rows of the macaron's batter.
    ZonePourMember almondRow();
    ZonePourMember sugarRow();
    EggCrackMember eggRow();
    WhiskRingMember whiskRow();

    std::shared_ptr<engine::MovieClip> xingRen, xingRenFenAni, sugar, tangFenAni, egg, eggAni, daDanQi, productView;
    std::shared_ptr<MusicSymbolGame> musicSymbol;
    // Layers of productView: almond flour, sugar, yolk, finished batter.
    std::shared_ptr<engine::DisplayObject> xingRenFen, tangFen, danYe, completeView;

    std::shared_ptr<ZonePour> almondPour, sugarPour;
    std::shared_ptr<EggCrack> eggCrack;
    std::shared_ptr<WhiskRing> whisk;

protected:
    void onDestroy() override;

private:
    void arrive(const std::shared_ptr<engine::MovieClip>& tool, engine::tween::Callback then);
    SlideHint toolHint();
    void onAlmondArrived();
    void onAlmondPoured();
    void onAlmondGone();
    void onSugarArrived();
    void onSugarPoured();
    void onSugarGone();
    void onEggArrived();
    void onCracked();
    void onWhisked();
};

}  // namespace game
