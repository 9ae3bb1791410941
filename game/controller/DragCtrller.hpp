#pragma once
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Geometry.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/controller/DragCallbackListener.hpp"
#include "game/vo/DragRestrict.hpp"

namespace game {

// The one drag mechanism of the cooking steps. It watches one view for a press;
// from the press to the release it moves `movedTarget` (the view itself unless
// the owner names another object in onTouchBefore) so that it keeps the offset
// at which it was grabbed, and it reports the press, every move and the release
// to its callback (Before: may refuse; After: told).
//
// - Press (on the view or any child): the touch id is noted, touchedPt set,
//   onTouchBefore asked; then the grab offset is taken (so the owner may place
//   or replace movedTarget in onTouchBefore), move and release listeners go on
//   the stage and onTouchAfter runs. A press while dragging grabs again: the
//   new finger takes over and the old one is ignored.
// - Move and release: under touch input only the finger that pressed counts;
//   mouse events always count. A move is refused by onMoveBefore or by the
//   first restriction that says no; a refused move leaves the object where it
//   was (no clamping). A release refused by onStopBefore lets the drag go on.
//   After a completed release onStopAfter runs with movedTarget still set, and
//   movedTarget is cleared after it.
//
// Make controllers with DragCtrller::create. The owner keeps the controller;
// the view's and stage's listeners hold it weakly, so a dropped controller hears
// nothing more. The callback is held strongly (give it a DragCallback, which
// holds the step weakly). destroy() may be called from inside any callback,
// onStopAfter included: the running handler then ends without calling anything
// else; the controller stays alive until that handler returns.
class DragCtrller : public std::enable_shared_from_this<DragCtrller> {
    struct Key {};

public:
    // Starts listening for presses on the view ("mouseDown" through MouseTouch).
    static std::shared_ptr<DragCtrller> create(std::shared_ptr<engine::DisplayObject> view,
                                               std::shared_ptr<DragCallbackListener> callback = nullptr);
    DragCtrller(Key, std::shared_ptr<engine::DisplayObject> view, std::shared_ptr<DragCallbackListener> callback);
    ~DragCtrller();
    DragCtrller(const DragCtrller&) = delete;
    DragCtrller& operator=(const DragCtrller&) = delete;

    // Appends a move restriction; restrictions are asked in the order added.
    void addRestrict(std::shared_ptr<DragRestrict> restrict);
    // Ends a running drag silently: no callback, movedTarget kept. Returns the
    // controller, so that `ctrl->stop()->destroy()` reads as one step. Without
    // a running drag it does nothing.
    DragCtrller* stop();
    // Ends a running drag as stop() does, drops the restrictions and the
    // callback (a DragCallback is not destroyed), stops listening on the view
    // and forgets the view and movedTarget. Idempotent.
    void destroy();

    // The view a press starts a drag on (null after destroy).
    const std::shared_ptr<engine::DisplayObject>& target() const { return target_; }
    bool isDragging() const { return dragging_; }
    bool isDestroyed() const { return destroyed_; }
    // The touch point id of the press that began the drag (-1: none or mouse).
    int touchId() const { return touchId_; }
    // The grab offset: pointer minus moved object, in the moved object's
    // parent's coordinates, taken at the press.
    engine::Point moveOffset() const { return moveOffset_; }
    std::size_t restrictCount() const { return restricts_.size(); }

    // The object that follows the pointer; the owner may set it (usually in
    // onTouchBefore). Cleared when a release completes and by destroy().
    std::shared_ptr<engine::DisplayObject> movedTarget;
    // The six callbacks (may be empty: a plain drag of the view).
    std::shared_ptr<DragCallbackListener> callback;
    // Stage point of the latest press, move or release this controller
    // handled, refused ones included.
    engine::Point touchedPt;

private:
    void onPress(engine::PointerEvent& e);
    void onMove(engine::PointerEvent& e);
    void onRelease(engine::PointerEvent& e);
    // False for a touch event of a finger other than the one that pressed.
    bool isOwnPointer(const engine::PointerEvent& e) const;
    void listenStage(engine::DisplayObject& stage);
    void unlistenStage();
    // The stage point in the coordinates of the moved object's parent.
    engine::Point toMoveSpace(engine::Point stagePt) const;

    std::shared_ptr<engine::DisplayObject> target_;
    std::vector<std::shared_ptr<DragRestrict>> restricts_;
    engine::Point moveOffset_;
    int touchId_ = -1;
    std::weak_ptr<engine::DisplayObject> stage_;  // where the move and release listeners are
    bool dragging_ = false;
    bool destroyed_ = false;
};

}  // namespace game
