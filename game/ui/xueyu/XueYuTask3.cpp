/*
 * Fits the plated-sauce course to the cod: the constructor passes a callback that stores the
 * number it receives in GameData::xueYuType, and adjustRow() replaces some pour values.
 */
#include "game/ui/xueyu/XueYuTask3.hpp"

#include "game/vo/GameData.hpp"

namespace game {

XueYuTask3::XueYuTask3(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : PlatedSauceCourse(std::move(view), std::move(extraData),
                        {{"coffee", "chazi"}, START_LABEL, [](int n) { GameData::xueYuType = n; }}) {}

void XueYuTask3::setup() {
    // The base setup runs before side() is asked for its clips.
    PlatedSauceCourse::setup();
    coffee = side("coffee");
    chazi = side("chazi");
}

void XueYuTask3::adjustRow(SauceChoiceMember& m) {
    m.pour.rotation = -24;
    m.pour.carryRotation = 0;
    m.blob.offset = {-80, 40};
    m.labels.end = "香煎鳕鱼step3结束";
}

}  // namespace game
