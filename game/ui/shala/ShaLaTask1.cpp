/*
 * Supplies the chopping course with the salad's three ingredients in the order of the step
 * constants; the tomato comes without an item class.
 */
#include "game/ui/shala/ShaLaTask1.hpp"

#include "game/ui/particleViews/ShengCaiXie.hpp"

namespace game {

ShaLaTask1::ShaLaTask1(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : ChopCourse(std::move(view), std::move(extraData),
                 {{{"fanQie", std::nullopt},
                   {"yangCong", ParticleSystem::ItemClass("TPL_YANGCONG_ITEM")},
                   {"shengCai", ParticleSystem::ItemClass::of<ShengCaiXie>()}},
                  "shala1",
                  "沙拉step1开始",
                  "沙拉step1结束",
                  STEP_FAN_QIE}) {}

void ShaLaTask1::setup() {
    // The base sets up first, and its pieces are fetched by name afterwards into members of their
    // own.
    ChopCourse::setup();
    fanQie = piece("fanQie");
    yangCong = piece("yangCong");
    shengCai = piece("shengCai");
}

}  // namespace game
