#pragma once
#include <memory>

#include "game/ui/families/BatterCourse.hpp"

namespace game {

// Step 1 of the macaron, the batter: the batter bowl course (BatterCourse)
// with the almond-flour bag ("xingRen"), whose pouring clip rests tilted
// (ALMOND_REST) and straightens over the bowl; the view keeps taking
// touches; at the end the whisk slides out and the bowl's content turns back
// upright. "马卡龙step1开始" / "马卡龙step1结束".
class MaKaLongTask1 : public BatterCourse {
public:
    static constexpr int STEP_XING_REN_FEN = STEP_POWDER;
    static constexpr double ALMOND_START_DX = POWDER_START_DX;
    static constexpr double ALMOND_START_DELAY = 0.5;
    static constexpr double ALMOND_REST = 68;

    MaKaLongTask1(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    // The macaron's names for the course's rows, clips and members.
    ZonePourMember almondRow() { return powderRow(); }
    std::shared_ptr<engine::MovieClip>& xingRen = powder;
    std::shared_ptr<engine::MovieClip>& xingRenFenAni = powderAni;
    std::shared_ptr<engine::DisplayObject>& xingRenFen = powderLayer;
    std::shared_ptr<engine::DisplayObject>& tangFen = sugarLayer;
    std::shared_ptr<engine::DisplayObject>& danYe = yolkLayer;
    std::shared_ptr<ZonePour>& almondPour = powderPour;
};

}  // namespace game
