#include "game/ui/buding/BuDingStep4.hpp"

namespace game {

namespace {

BuDingTransfer::Course custardCourse() {
    BuDingTransfer::Course c;
    c.names = {"productView", "t_liao"};
    c.hiddenUntilStart = false;
    c.drop = {{1344, 514}, "buding4", std::nullopt};
    c.transfer = {{{"scaleX", 0}, {"scaleY", 0}}, std::nullopt, std::nullopt};
    return c;
}

}  // namespace

BuDingStep4::BuDingStep4(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : BuDingTransfer(std::move(view), std::move(extraData), custardCourse()) {}

}  // namespace game
