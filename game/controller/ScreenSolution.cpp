/*
 * Computes how the design area fits onto the current stage and tells listeners when that changes.
 * init() sets the design size, and update() derives the scales, offsets, tablet flag and drag lift
 * from it and the stage size.
 */
#include "game/controller/ScreenSolution.hpp"

#include <algorithm>
#include <cmath>

#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"

namespace game {

namespace {
double screenDpi();
}  // namespace

ScreenSolution& ScreenSolution::getInstance() {
    static ScreenSolution instance;
    return instance;
}

void ScreenSolution::resetForTests() {
    ScreenSolution& s = getInstance();
    s.listener_.clear();
    s.sw = 1920;
    s.sh = 1080;
    s.curW = s.curH = 0;
    s.scaleX = s.scaleY = s.maxScale = s.minScale = s.scale = 1;
    s.xOffset = s.yOffset = 0;
    s.isPad = false;
    s.dragYOffset = 0;
}

void ScreenSolution::init(double designWidth, double designHeight) {
    // The negated comparisons also catch NaN. Refusing these sizes keeps sw and sh positive, and
    // update() divides by both.
    if (!(designWidth > 0) || !(designHeight > 0) || !std::isfinite(designWidth) || !std::isfinite(designHeight)) {
        engine::system::trace("ScreenSolution: design size " + std::to_string(designWidth) + " x " +
                              std::to_string(designHeight) + " refused");
    } else {
        sw = designWidth;
        sh = designHeight;
    }
    dragYOffset = 0;
}

double ScreenSolution::dragYOffsetFor(double dpi) {
    if (!std::isfinite(dpi)) return 0;
    // At 144 dpi this gives -(2 - 1) * 30 = -30; the max keeps densities below BASE_DPI from
    // pushing the tool downwards.
    return -std::max(dpi / BASE_DPI - 1.0, 0.0) * DRAG_LIFT;
}

void ScreenSolution::update(double stageWidth, double stageHeight) {
    // A zero or broken stage size (a minimised window) keeps the design numbers
    // finite: it counts as an empty stage of scale 0.
    curW = std::isfinite(stageWidth) ? std::max(stageWidth, 0.0) : 0.0;
    curH = std::isfinite(stageHeight) ? std::max(stageHeight, 0.0) : 0.0;
    scaleX = curW / sw;
    scaleY = curH / sh;
    maxScale = std::max(scaleX, scaleY);
    minScale = std::min(scaleX, scaleY);
    scale = minScale;
    // Splits the unused space evenly. A 1920 x 1080 design on a 2048 x 1536 stage has scale 1.0667
    // and fills the width, so xOffset is 0 and yOffset is (1536 - 1152) / 2 = 192.
    xOffset = (curW - sw * scale) / 2;
    yOffset = (curH - sh * scale) / 2;
    // The test of curW prevents a division by zero on an empty stage.
    isPad = curW > 0 && curH / curW > PAD_RATIO;
    dragYOffset = dragYOffsetFor(screenDpi());
    // Comes last, so that listeners read the finished numbers.
    listener_.broadcast(RESIZE);
}

namespace {
double screenDpi() { return engine::system::SystemServices::current().capabilities().screenDpi; }
}  // namespace

}  // namespace game
