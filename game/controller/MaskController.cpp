/*
 * Runs the frame shared by scene changes between two views: the constructor lays the overlay and
 * measures the stage, a derived kind animates from start(), and maskComplete() or destroy() ends
 * it. Both endings set complete_, so whichever comes first takes the overlay away and the other
 * finds nothing left to remove.
 */
#include "game/controller/MaskController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/system/Trace.hpp"

namespace game {

MaskController::MaskController(std::shared_ptr<engine::DisplayObject> cur, std::shared_ptr<engine::DisplayObject> next)
    : curView(std::move(cur)), nextView(std::move(next)), maskContainer(std::make_shared<engine::Sprite>()) {
    maskContainer->setName("maskContainer");
    // The next view shows during the change: its texts are laid out in the
    // frames before, not all in the frame that first shows it.
    if (nextView) engine::TextField::prepareTexts(*nextView);
    auto parent = curView ? curView->parentShared() : nullptr;
    // On this path maskContainer exists but has no parent and viewRect keeps its default; start()
    // in a derived kind tests for that parent.
    if (!parent) {
        engine::system::trace("MaskController: the current view has no parent; no overlay");
        return;
    }
    parent->addChild(maskContainer);
    double w = 0, h = 0;
    if (auto* stage = maskContainer->stage()) {
        w = stage->stageWidth();
        h = stage->stageHeight();
    } else {
        engine::system::trace("MaskController: the current view is not on the stage; the overlay covers nothing");
    }
    engine::Point a = maskContainer->globalToLocal({0, 0});
    engine::Point b = maskContainer->globalToLocal({w, h});
    // Taking the minimum and the absolute difference keeps the size positive under a mirrored
    // parent: corners at x 0 and -800 give x -800, width 800.
    viewRect = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

MaskController::~MaskController() = default;

void MaskController::maskComplete() {
    if (complete_) return;
    // Set before the dispatch, so a listener that calls destroy() only drops the views.
    complete_ = true;
    if (curView) curView->mask = nullptr;
    if (nextView) nextView->mask = nullptr;
    if (maskContainer) {
        maskContainer->removeFromParent();
        maskContainer = nullptr;
    }
    dispatchEvent(engine::Event(MASK_COMPLETE));
}

void MaskController::destroy() {
    if (!complete_) {
        complete_ = true;
        // Must run while maskContainer is still set, since a kind may need it to find its tweens.
        stopAnimation();
        if (maskContainer) {
            maskContainer->removeFromParent();
            maskContainer = nullptr;
        }
    }
    curView = nullptr;
    nextView = nullptr;
}

}  // namespace game
