#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/controller/HintOwner.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/PanFry.hpp"
#include "game/ui/families/presets/ButterMeltPresets.hpp"

namespace game {

// The frying step of the pan-fried dishes (the steak's BeafTask2, the cod's
// XueYuTask2): the stove knob waits for a press (StoveSwitch); the press
// brings in the butter pack, which any release drops into the pan
// (ReleaseDrop); the lump is rubbed about the pan until the pool has grown
// (ButterMelt); the food falls in, the spatula slides in and pushes the food
// about until it is fried (SpatulaFry); stars at the pool, the dish's end
// event, taskComplete(). The four run as one PanFry (panFryRow()); a dish
// step names its clips and values in a Config and gives its cooked layers.
class PanFryCourse : public SubTaskBase {
public:
    static constexpr int STEP_BUTTER = PanFry::BUTTER;
    static constexpr int STEP_RONG_JI_BUTTER = PanFry::MELTING;
    static constexpr int STEP_BEAF = PanFry::FOOD_IN;
    static constexpr int STEP_JIAN_BEAF = PanFry::FRYING;
    static constexpr int STEP_END = PanFry::END;

    // What differs between the dishes that fry this way.
    struct Config {
        // The view's children: the knob's holder (empty: the knob is the
        // view's child "switcher"), the food, and the spatula's working end.
        struct Names {
            std::string knobHolder;
            std::string food;
            std::string hit;
        };
        // When the knob starts waiting: this long after setup() (with the
        // view taking no touches until then) or after start() (the view's
        // children taking none until then).
        struct Arming {
            double delaySec = 1;
            bool fromSetup = false;
        };
        // The hints' owners and places, the labels sent.
        struct Labels {
            engine::Point knobHint;
            HintOwner knobHintOwner;
            HintOwner meltHintOwner;
            std::string analytics;  // when the knob starts waiting
            std::string endEvent;   // when the food is fried
        };
        // The box the food slides in (its parent's coordinates) and the
        // progress at which it is done.
        struct Frying {
            SpatulaFryMember::Bounds bounds;
            int doneAt = 200;
            bool fromLastMelt = false;  // PanFryMember::Spatula::fryFromLastMelt
        };
        Names names;
        Arming arming;
        Labels labels;
        Frying frying;
    };

    PanFryCourse(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData, Config config);

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    StoveSwitchMember switchRow();
    ReleaseDropMember butterPackRow();
    ButterMeltMember meltRow();
    SpatulaFryMember fryRow();
    PanFryMember panFryRow();

    const Config& config() const { return config_; }

    std::shared_ptr<engine::MovieClip> switcher, t_butter, butterAni, butterAniButter, butter, hotButter, food, chanZi;
    std::shared_ptr<engine::DisplayObject> hit;

    std::shared_ptr<PanFry> panFry;
    // Its four actions.
    std::shared_ptr<StoveSwitch> stove;
    std::shared_ptr<ReleaseDrop> butterPack;
    std::shared_ptr<ButterMelt> melt;
    std::shared_ptr<SpatulaFry> fry;

protected:
    // The dish's own clips, found and hidden or cleared before the fry is
    // built (the food is already found).
    virtual void setUpDish() {}
    // The cooked layers over the food, in SpatulaFry's terms.
    virtual std::vector<SpatulaFryMember::CookedLayer> cookedLayers() = 0;
    void onDestroy() override;

private:
    void onArm();
    void onFried();

    Config config_;
};

}  // namespace game
