/*
 * Supplies the wrap's ingredients, logging labels and first phase to the shared ChopCourse, which
 * runs the chopping. setup() then keeps the course's pieces in named members.
 */
#include "game/ui/macos/MacoTask2.hpp"

#include "game/ui/particleViews/ShengCaiXie.hpp"

namespace game {

// The entries stand in the order of the STEP constants, 1 to 4. `fanQie` passes nullopt and so
// names no particle class.
MacoTask2::MacoTask2(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : ChopCourse(std::move(view), std::move(extraData),
                 {{{"beaf", ParticleSystem::ItemClass("TPL_BEAF_ITEM")},
                   {"fanQie", std::nullopt},
                   {"shengCai", ParticleSystem::ItemClass::of<ShengCaiXie>()},
                   {"cheese", ParticleSystem::ItemClass("TPL_CHEESE_ITEM")}},
                  "macostep2",
                  "墨西哥卷step2开始",
                  "墨西哥卷Step2结束",
                  STEP_BEAF}) {}

void MacoTask2::setup() {
    ChopCourse::setup();
    beaf = piece("beaf");
    fanQie = piece("fanQie");
    shengCai = piece("shengCai");
    cheese = piece("cheese");
}

}  // namespace game
