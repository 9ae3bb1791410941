#pragma once
#include <memory>

#include "engine/events/EventDispatcher.hpp"
#include "game/controller/ScreenSolution.hpp"

namespace engine {
class DisplayObject;
}

namespace game {

// Keeps one display object at a fixed place relative to the real screen edges.
// The object's position when the anchor is made is its place in the design
// layout; each axis follows a policy:
//  - TYPE_AUTO: the same fraction of the screen size as in the design;
//  - TYPE_RELATIVE with anchor r: the design distance to the line r, scaled
//    uniformly, from where that line lies on the real screen (anchor 0 keeps the
//    distance to the left/top edge, the design width/height to the
//    right/bottom edge).
// The object is also scaled by ScreenSolution::scale times its scale at creation.
//
// It places the object when the object reaches the stage (at once if it is
// there) and after every "RESIZE"; when the object leaves the stage the anchor
// ends for good (destroy), even if the object comes back later.
//
// The caller owns the anchor and keeps it as long as the object should follow
// the screen; dropping it ends the anchoring. The anchor holds the object weakly.
class AutoResize : public std::enable_shared_from_this<AutoResize> {
public:
    static constexpr unsigned TYPE_AUTO = 1;
    static constexpr unsigned TYPE_RELATIVE = 2;

    [[nodiscard]] static std::shared_ptr<AutoResize> create(const std::shared_ptr<engine::DisplayObject>& target);
    ~AutoResize();
    AutoResize(const AutoResize&) = delete;
    AutoResize& operator=(const AutoResize&) = delete;

    // Policy and anchor (design units) of one axis; used from the next placement
    // on (set them before the object reaches the stage).
    void setXPolicy(unsigned type, double anchor = 0);
    void setYPolicy(unsigned type, double anchor = 0);

    // Places the object; does nothing while it has no parent or after destroy.
    void update(const ScreenSolution::ResizeInfo& = {});

    // Stops listening to the object and to ScreenSolution and drops the object.
    // Idempotent; safe from inside its own handlers.
    void destroy();

    bool destroyed() const { return destroyed_; }

private:
    struct Passkey {};

public:
    AutoResize(Passkey, const std::shared_ptr<engine::DisplayObject>& target);

private:
    void start();
    double place(double design, unsigned type, double anchor, double axisScale, double scale) const;

    std::weak_ptr<engine::DisplayObject> target_;
    double sX_ = 0, sY_ = 0;
    double baseScaleX_ = 1, baseScaleY_ = 1;
    unsigned xType_ = TYPE_AUTO, yType_ = TYPE_AUTO;
    double rX_ = 0, rY_ = 0;
    bool started_ = false;
    bool destroyed_ = false;
    engine::Connection waitForStage_;
    engine::Connection waitForRemoval_;
};

}  // namespace game
