#pragma once
#include <memory>

#include "game/ui/families/BatterCourse.hpp"

namespace game {

// Step 1 of the cake, the batter: the batter bowl course (BatterCourse) with
// the flour bag ("mianFen"), which waits a while before it slides in and
// tilts over the bowl; nothing takes a touch until each tool is there; the
// whisk vanishes at the end. "蛋糕step1开始" / "蛋糕step1结束".
class CakeTask1 : public BatterCourse {
public:
    static constexpr int STEP_MIAN_FEN = STEP_POWDER;
    static constexpr double FLOUR_START_DX = POWDER_START_DX;

    CakeTask1(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    // The cake's names for the course's rows, clips and members.
    ZonePourMember flourRow() { return powderRow(); }
    std::shared_ptr<engine::MovieClip>& mianFen = powder;
    std::shared_ptr<engine::MovieClip>& mianFenAni = powderAni;
    std::shared_ptr<engine::DisplayObject>& flourLayer = powderLayer;
    std::shared_ptr<ZonePour>& flourPour = powderPour;
};

}  // namespace game
