/*
 * Fits the shared pan-fry course to the cod: the names, hints and frying values go in through the
 * constructor, and two overrides supply the dish's own clips and its cooked layer.
 */
#include "game/ui/xueyu/XueYuTask2.hpp"

namespace game {

namespace {

PanFryCourse::Config codCourse() {
    PanFryCourse::Config c;
    c.names = {"", "xueYu", "hitMc"};
    c.arming = {1, false};
    c.labels = {XueYuTask2::KNOB_HINT, XueYuTask2::HINT_OWNER, XueYuTask2::MELT_HINT_OWNER, "香煎鳕鱼step2",
                "香煎鳕鱼step2结束"};
    c.frying = {{887, 1018, 335, 561}, 100, false};
    return c;
}

}  // namespace

XueYuTask2::XueYuTask2(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : PanFryCourse(std::move(view), std::move(extraData), codCourse()) {}

// Looks `c` up under food, so food has to be set before this runs; otherwise cooked stays null.
void XueYuTask2::setUpDish() {
    retrieveView({{"xueYuAni", xueYuAni}});
    if (food) cooked = food->getChildByName("c");
    if (cooked) cooked->setAlpha(0);
    hideObjs(xueYuAni);
}

std::vector<SpatulaFryMember::CookedLayer> XueYuTask2::cookedLayers() { return {{cooked, 0, 100, false}}; }

}  // namespace game
