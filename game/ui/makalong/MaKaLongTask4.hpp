#pragma once
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/display/TextField.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/OvenBake.hpp"

namespace game {

// Step 4 of the macaron: baking the six shells (OvenBake). The tray carries
// the raw shells o1..o6 and the baked shells d1..d6, all on the colouring's
// frame; while baking, the baked shells fade in as the raw ones fade out.
// The closing door sounds, and the step ends when the tray has come out.
class MaKaLongTask4 : public SubTaskBase {
public:
    static constexpr int STEP_IDLE = OvenBake::STEP_IDLE;
    static constexpr int STEP_FIRE = OvenBake::STEP_FIRE;
    static constexpr int SHELLS = 6;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void tick(const TickInfo& info) override;
    OvenBakeMember trayRow();

    std::shared_ptr<engine::MovieClip> objs, doorOpen, doorClose, lightAni, switcher;
    std::shared_ptr<engine::TextField> timeTxt;
    std::vector<std::shared_ptr<engine::MovieClip>> rawShells, bakedShells;
    std::shared_ptr<OvenBake> oven;
    int colorIdx = 1;

protected:
    void onDestroy() override;

private:
    void onTrayUp();
    void onBaked();
};

}  // namespace game
