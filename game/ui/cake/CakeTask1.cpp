/*
 * Hands BatterCourse the settings for a flour pour and leaves the run of the step to that base
 * class.
 */
#include "game/ui/cake/CakeTask1.hpp"

#include "game/ui/particleViews/MianFenItem.hpp"

namespace game {

namespace {

// Built afresh and returned by value on each call, so one task's course cannot change the settings
// of another.
BatterCourse::Config cakeBatter() {
    BatterCourse::Config c;
    c.powderName = "mianFen";
    c.powderAniName = "mianFenAni";
    c.powderLayerName = "mianFen";
    c.powderStartDelaySec = 1;
    c.powderRest = 0;
    c.powderTilt = -70;
    c.powderEmitter = {-180, 90};
    c.powderItem = ParticleSystem::ItemClass::of<MianFenItem>();
    c.powderEmitAngle = 100;
    c.touchesAfterArrival = true;
    c.startEvent = "蛋糕step1开始";
    c.endEvent = "蛋糕step1结束";
    return c;
}

}  // namespace

CakeTask1::CakeTask1(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : BatterCourse(std::move(view), std::move(extraData), cakeBatter()) {}

}  // namespace game
