#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/MusicSymbolGame.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/EggCrack.hpp"
#include "game/ui/families/WhiskRing.hpp"
#include "game/ui/families/ZonePour.hpp"

namespace game {

// Step 1 of the cake, the batter: the flour bag arrives and is poured
// (ZonePour, 3000 ms), then the sugar jar (ZonePour, 3000 ms), then the egg
// is cracked into the bowl (EggCrack) and the batter is whisked to the
// music-note game (WhiskRing); stars, "蛋糕step1结束", the end.
//
// The family members are the rows flourRow() ... whiskRow(); each tool
// arrives from 800 px to the right (the flour bag from 500 px, after 1 s)
// with an elastic ease and is then enabled: the view's children take
// touches, the tool gets its press effect, its drag controller and the slide
// hint from (1656, 780) to (1288, 292) after 2000 ms, owned by the step.
class CakeTask1 : public SubTaskBase {
public:
    static constexpr int STEP_MIAN_FEN = 1;
    static constexpr int STEP_SUGAR = 3;
    static constexpr int STEP_EGG = 5;
    static constexpr int STEP_JIAO_BAN = 6;
    static constexpr double TOOL_ENTRY_DX = 800;
    static constexpr double FLOUR_START_DX = 500;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    // The member rows of the cake's batter.
    ZonePourMember flourRow();
    ZonePourMember sugarRow();
    EggCrackMember eggRow();
    WhiskRingMember whiskRow();

    std::shared_ptr<engine::MovieClip> mianFen, mianFenAni, sugar, tangFenAni, egg, eggAni, daDanQi, productView;
    std::shared_ptr<MusicSymbolGame> musicSymbol;
    // Layers of productView: flour, sugar, yolk, finished batter.
    std::shared_ptr<engine::DisplayObject> flourLayer, sugarLayer, yolkLayer, completeView;

    std::shared_ptr<ZonePour> flourPour, sugarPour;
    std::shared_ptr<EggCrack> eggCrack;
    std::shared_ptr<WhiskRing> whisk;

protected:
    void onDestroy() override;

private:
    // The tool back at its saved place, TOOL_ENTRY_DX to the right, shown,
    // and sliding in; `then` when it is there.
    void arrive(const std::shared_ptr<engine::MovieClip>& tool, engine::tween::Callback then);
    SlideHint toolHint();
    void onFlourArrived();
    void onFlourPoured();
    void onFlourGone();
    void onSugarArrived();
    void onSugarPoured();
    void onSugarGone();
    void onEggArrived();
    void onCracked();
    void onWhisked();
    void enableTouches();
};

}  // namespace game
