/*
 * Describes the four ingredients of the spaghetti to the shared chopping course, which runs the
 * step, and adjusts where the first one enters from.
 */
#include "game/ui/yimian/YiMianTask1.hpp"

namespace game {

YiMianTask1::YiMianTask1(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : ChopCourse(std::move(view), std::move(extraData),
                 {{{"fanQie", std::nullopt},
                   {"yangCong", ParticleSystem::ItemClass("TPL_YANGCONG_ITEM")},
                   {"peiGen", ParticleSystem::ItemClass("TPL_PEIGENXIE")},
                   {"huLuoBo", ParticleSystem::ItemClass("TPL_HULUOBO_XIE")}},
                  "shala1",
                  "意面step1开始",
                  "意面step1结束",
                  STEP_FAN_QIE}) {}

void YiMianTask1::setup() {
    // The base setup comes first, then the pieces are fetched. The names are those of the
    // constructor's list, so a rename has to be made in both places.
    ChopCourse::setup();
    fanQie = piece("fanQie");
    yangCong = piece("yangCong");
    peiGen = piece("peiGen");
    huLuoBo = piece("huLuoBo");
}

void YiMianTask1::adjustRow(CutterChopMember& m) {
    // The tomato comes from further right than the family's default.
    m.firstEntry.dx = 960;
}

}  // namespace game
