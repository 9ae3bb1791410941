#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Geometry.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/MusicSymbolGame.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/EggCrack.hpp"
#include "game/ui/families/WhiskRing.hpp"
#include "game/ui/families/ZonePour.hpp"

namespace game {

// The batter bowl course (the cake's and the macarons' first step): the bag
// of powder arrives and is poured (ZonePour), then the sugar jar (ZonePour),
// then the egg is cracked into the bowl (EggCrack) and the batter is whisked
// to the music-note game (WhiskRing); stars, the end event, the end.
//
// Each tool arrives from TOOL_ENTRY_DX to the right (the powder from
// POWDER_START_DX after the dish's delay) with an elastic ease and is then
// enabled with its press effect, drag controller and the batter hint
// (presets::batterHint), owned by the step.
class BatterCourse : public SubTaskBase {
public:
    // What one dish's batter bowl makes its own: the powder's clips and how it
    // pours, the whisk's way out, whether the view waits for the first tool
    // before it takes touches, and the log events of the step.
    struct Config {
        // The powder bag, its pouring clip and the productView layer it fills.
        std::string powderName;
        std::string powderAniName;
        std::string powderLayerName;
        double powderStartDelaySec = 1;
        // The pouring clip's rotation at rest (at the press and after a release)
        // and over the bowl.
        double powderRest = 0;
        double powderTilt = 0;
        engine::Point powderEmitter;
        std::optional<ParticleSystem::ItemClass> powderItem;
        double powderEmitAngle = 90;
        // Nothing takes a touch until the first tool is there.
        bool touchesAfterArrival = false;
        // The whisk slides out and fades rather than vanishing, and the bowl's
        // content turns back upright in this time.
        std::optional<double> whiskSlidesOutContentBackSec;
        std::string startEvent;
        std::string endEvent;
    };

    static constexpr int STEP_POWDER = 1;
    static constexpr int STEP_SUGAR = 3;
    static constexpr int STEP_EGG = 5;
    static constexpr int STEP_JIAO_BAN = 6;
    static constexpr double TOOL_ENTRY_DX = 800;
    static constexpr double POWDER_START_DX = 500;

    BatterCourse(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData,
                 Config config);

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    // The member rows of the batter.
    ZonePourMember powderRow();
    ZonePourMember sugarRow();
    EggCrackMember eggRow();
    WhiskRingMember whiskRow();

    const Config& config() const { return config_; }

    std::shared_ptr<engine::MovieClip> powder, powderAni, sugar, tangFenAni, egg, eggAni, daDanQi, productView;
    std::shared_ptr<MusicSymbolGame> musicSymbol;
    // Layers of productView: powder, sugar ("tangFen"), yolk ("danYe"),
    // finished batter.
    std::shared_ptr<engine::DisplayObject> powderLayer, sugarLayer, yolkLayer, completeView;

    std::shared_ptr<ZonePour> powderPour, sugarPour;
    std::shared_ptr<EggCrack> eggCrack;
    std::shared_ptr<WhiskRing> whisk;

protected:
    void onDestroy() override;

private:
    // The tool back at its saved place, TOOL_ENTRY_DX to the right, shown,
    // and sliding in; `then` when it is there.
    void arrive(const std::shared_ptr<engine::MovieClip>& tool, engine::tween::Callback then);
    SlideHint toolHint();
    void onPowderArrived();
    void onPowderPoured();
    void onPowderGone();
    void onSugarArrived();
    void onSugarPoured();
    void onSugarGone();
    void onEggArrived();
    void onCracked();
    void onWhisked();
    void enableTouches();

    Config config_;
};

}  // namespace game
