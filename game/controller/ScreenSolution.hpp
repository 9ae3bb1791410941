#pragma once
#include <memory>

#include "game/core/Listener.hpp"

namespace game {

// Screen metrics of the run: fits the design space (sw x sh) onto the real
// stage. `scale` is the letterbox scale (the whole design space visible),
// (xOffset, yOffset) where the fitted design space's top-left corner lies on the
// stage. Listeners hear "RESIZE" after every update.
//
// One instance for the whole run (getInstance). All numbers are stage pixels or
// plain ratios.
class ScreenSolution {
public:
    // The "RESIZE" payload: empty; every listener receives its own.
    struct ResizeInfo {};

    static constexpr const char* RESIZE = "RESIZE";
    // A stage taller than this share of its width counts as a tablet's.
    static constexpr double PAD_RATIO = 0.7;
    // The drag offset: DRAG_LIFT design pixels per BASE_DPI of density above
    // BASE_DPI.
    static constexpr double BASE_DPI = 72;
    static constexpr double DRAG_LIFT = 30;

    static ScreenSolution& getInstance();
    // Puts the instance back as it was at creation (listeners dropped). Tests only.
    static void resetForTests();

    // Stores the design size; dragYOffset = 0. Sizes that are not positive are
    // refused (traced) and the previous design size stays.
    void init(double designWidth, double designHeight);

    // Recomputes every field from the stage size and the screen density, then
    // broadcasts "RESIZE" (listeners run inside this call).
    void update(double stageWidth, double stageHeight);

    template <class R>
    void addListener(Listener<ResizeInfo>::Method<R> callback, const std::shared_ptr<R>& receiver) {
        listener_.addListener(RESIZE, callback, receiver);
    }
    template <class R>
    void removeListener(Listener<ResizeInfo>::Method<R> callback, const std::shared_ptr<R>& receiver) {
        listener_.removeListener(RESIZE, callback, receiver);
    }

    double sw = 1920, sh = 1080;  // design size
    double curW = 0, curH = 0;    // stage size of the last update
    double scaleX = 1, scaleY = 1;
    double maxScale = 1;
    double minScale = 1;
    double scale = 1;  // == minScale; the one every user reads
    double xOffset = 0, yOffset = 0;
    bool isPad = false;  // curH / curW > PAD_RATIO
    // Design pixels added to the y of a dragged pouring tool so that it shows
    // above the fingertip: -max(dpi / BASE_DPI - 1, 0) * DRAG_LIFT. Never
    // positive.
    double dragYOffset = 0;

    // The drag offset for a screen density (dots per inch); 0 for BASE_DPI or less
    // and for a density that is not a finite number.
    static double dragYOffsetFor(double dpi);

private:
    ScreenSolution() = default;

    Listener<ResizeInfo> listener_;
};

}  // namespace game
