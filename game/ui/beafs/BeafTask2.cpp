/*
 * Sets up the shared frying course for the steak: steakCourse() gives the base its names, labels
 * and frying values, setUpDish() finds the two browning layers, and cookedLayers() passes them on.
 */
#include "game/ui/beafs/BeafTask2.hpp"

namespace game {

namespace {

PanFryCourse::Config steakCourse() {
    PanFryCourse::Config c;
    c.names = {"luZi", "beaf", "hit"};
    c.arming = {2, true};
    c.labels = {BeafTask2::KNOB_HINT, "beafTask2", "beaf2", "牛排step2", "牛排step2结束"};
    c.frying = {{818, 1018, 327, 691}, 200, true};
    return c;
}

}  // namespace

BeafTask2::BeafTask2(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : PanFryCourse(std::move(view), std::move(extraData), steakCourse()) {}

void BeafTask2::setUpDish() {
    luZi = std::dynamic_pointer_cast<engine::MovieClip>(view->getChildByName("luZi"));
    if (food) {
        half = food->getChildByName("half");
        full = food->getChildByName("full");
    }
    for (const auto& layer : {half, full})
        if (layer) layer->setAlpha(0);
}

// Reads half and full as setUpDish() left them, so before that call both layers are null.
std::vector<SpatulaFryMember::CookedLayer> BeafTask2::cookedLayers() {
    return {{half, 0, 100, true}, {full, 100, 100, false}};
}

}  // namespace game
