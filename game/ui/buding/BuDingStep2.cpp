#include "game/ui/buding/BuDingStep2.hpp"

namespace game {

namespace {

BuDingTransfer::Course caramelCourse() {
    BuDingTransfer::Course c;
    c.names = {"diskView", "bowlView"};
    c.hiddenUntilStart = true;
    c.drop = {{1388, 343}, "buding2", BuDingTransfer::Course::Drop::Hint{{1638, 791}, {873, 561}}};
    c.transfer = {{{"x", -627}, {"y", 87}, {"alpha", 0}}, engine::tween::Ease::linear(), BuDingStep2::STARS_AT};
    return c;
}

}  // namespace

BuDingStep2::BuDingStep2(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : BuDingTransfer(std::move(view), std::move(extraData), caramelCourse()) {}

}  // namespace game
