/*
 * Describes the macaron's batter to the shared BatterCourse, which runs the step. All that differs
 * for this dish is in the Config that macaronBatter() fills and the constructor passes on.
 */
#include "game/ui/makalong/MaKaLongTask1.hpp"

#include "game/ui/particleViews/XingRenFenItem.hpp"

namespace game {

namespace {

// A free function, because the base class needs the Config before this class's own members exist.
// The clip's rotation goes from a rest of 68 to 0 over the bowl.
BatterCourse::Config macaronBatter() {
    BatterCourse::Config c;
    c.powderName = "xingRen";
    c.powderAniName = "xingRenFenAni";
    c.powderLayerName = "xingRenFen";
    c.powderStartDelaySec = MaKaLongTask1::ALMOND_START_DELAY;
    c.powderRest = MaKaLongTask1::ALMOND_REST;
    c.powderTilt = 0;
    c.powderEmitter = {-120, 50};
    c.powderItem = ParticleSystem::ItemClass::of<XingRenFenItem>();
    c.powderEmitAngle = 90;
    c.touchesAfterArrival = false;
    c.whiskSlidesOutContentBackSec = 0.5;
    c.startEvent = "马卡龙step1开始";
    c.endEvent = "马卡龙step1结束";
    return c;
}

}  // namespace

MaKaLongTask1::MaKaLongTask1(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : BatterCourse(std::move(view), std::move(extraData), macaronBatter()) {}

}  // namespace game
