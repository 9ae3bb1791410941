#pragma once
#include <memory>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Geometry.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/events/EventDispatcher.hpp"

namespace game {

// The base of a scene change between two views. The constructor lays an empty
// overlay as the topmost child of the current view's parent (the caller has
// already placed the next view in the tree, normally in the same parent), and
// measures the whole stage in the overlay's coordinates (viewRect), letterbox
// bars included. A kind draws into the overlay and runs its animation from
// start(); at its end it calls maskComplete(), which dispatches "MaskComplete"
// (not bubbling) once the overlay has left the tree.
//
// The current view must have a parent when the controller is made; without
// one the overlay is not laid (traced) and the change completes at once.
class MaskController : public engine::EventDispatcher {
public:
    static constexpr const char* MASK_COMPLETE = "MaskComplete";

    MaskController(std::shared_ptr<engine::DisplayObject> curView, std::shared_ptr<engine::DisplayObject> nextView);
    ~MaskController() override;

    // Begins the change. The base does nothing visible.
    virtual void start() {}
    // Drops both views. A change destroyed before its end also takes its
    // overlay away and stops its animation (without "MaskComplete").
    virtual void destroy();

    std::shared_ptr<engine::DisplayObject> curView;
    std::shared_ptr<engine::DisplayObject> nextView;
    // The overlay, until the change ends.
    std::shared_ptr<engine::Sprite> maskContainer;
    // The whole stage in the overlay's coordinates.
    engine::Rect viewRect;

protected:
    // Clears the mask of both views, removes and forgets the overlay, then
    // dispatches "MaskComplete". Runs once; later calls do nothing.
    void maskComplete();
    bool isComplete() const { return complete_; }
    // Kinds stop their animation here (destroy before the end).
    virtual void stopAnimation() {}

private:
    bool complete_ = false;
};

}  // namespace game
