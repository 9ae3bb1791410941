#pragma once
#include <memory>
#include <vector>

#include "game/ui/families/OvenCourse.hpp"

namespace game {

// Step 4 of the macaron: baking the six shells (OvenBake). The tray carries
// the raw shells o1..o6 and the baked shells d1..d6, all on the colouring's
// frame; while baking, the baked shells fade in as the raw ones fade out.
// The closing door sounds, and the step ends when the tray has come out.
class MaKaLongTask4 : public OvenCourse {
public:
    static constexpr int SHELLS = 6;

    MaKaLongTask4(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    OvenBakeMember trayRow() override;

    std::shared_ptr<engine::MovieClip>& objs = tray;
    std::vector<std::shared_ptr<engine::MovieClip>> rawShells, bakedShells;
    int colorIdx = 1;

protected:
    void prepareTray() override;
};

}  // namespace game
