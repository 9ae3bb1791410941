#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Geometry.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/core/TickInfo.hpp"

namespace game {

// The base of the side panels from which the player taps or drags out tools,
// colourings, toppings and decorations. The panel is an editor clip bound to
// a subclass; its child named `listName` holds the items as its own children
// and is scrolled through its scroll rectangle (`viewRect`), so scrolling
// never moves the items.
//
// Gesture: a press notes the item under it (bounding box, topmost first);
// once the pointer has moved more than `thershold` from the press point,
// a move across the scroll axis makes a drag-out (setAsDrag; the across test
// comes first) and a move along it a scroll. A press beside every item, or on
// a panel with canDrag false, scrolls from its first move. A release that is
// still undecided, or lies less than `thershold` from the press point, over an item is
// a tap (onClick, at the release), and then a drag-out ends with onDragStop
// and a scroll with onMoveStop: beyond a bound the list springs back in
// SlideCtrller::SPRING_BACK_SEC; otherwise inertia runs on the Ticker
// (SlideCtrller::inertiaStep, stopping at a bound or when slow enough).
// While the offset is at or beyond a bound a scroll move covers
// SlideCtrller::RUBBER_BAND of the finger's movement.
//
// Only the touch point that pressed moves the gesture; the release of any
// point ends it.
//
// A subclass overrides initConfig() (calling the base first) to set viewRect,
// maxVal and, where needed, minVal, canDrag and listName, and fills in the
// hooks. Construction work runs in onCreated() (the library calls it once the
// clip has its children): initConfig(), the list lookup, the window, the press
// listener.
//
// Ownership: listeners and the Ticker hold the panel weakly; the spring-back
// and entrance tweens hold it until they end. destroy() drops all of them;
// it is idempotent and safe from the panel's own hooks.
class ScrollBase : public engine::MovieClip {
public:
    static constexpr int TOUCH_TYPE_UNKNOWN = 1;
    static constexpr int TOUCH_TYPE_DRAG = 2;
    static constexpr int TOUCH_TYPE_MOVE = 3;

    // The property a tween drives to move the scroll offset.
    static constexpr const char* SCROLL_OFFSET = "scrollOffset";
    static constexpr double ENTRANCE_DELAY_SEC = 1;
    static constexpr double ENTRANCE_SEC = 1;

    void onCreated() override;

    // The unrolling entrance: input off, the offset at maxVal; after
    // ENTRANCE_DELAY_SEC it tweens to minVal in ENTRANCE_SEC (quadratic
    // ease-out), then input comes back on.
    void show();
    // Ends a running gesture silently, stops the inertia and the panel's
    // tweens and stops listening for presses. Idempotent.
    void destroy();
    bool isDestroyed() const { return destroyed_; }

    // The scroll offset: viewRect's coordinate along the axis.
    double offset() const;
    void setOffset(double v);
    bool inertiaRunning() const { return inertia_; }
    int touchType() const { return touchType_; }

    // PropertyTarget: adds SCROLL_OFFSET (setting it re-applies the window).
    bool getNumber(std::string_view name, double& out) const override;
    bool setNumber(std::string_view name, double value) override;

protected:
    // Sets the defaults: direction "y", listName "list", viewRect
    // (0, 0, 100, 100), minVal 0, maxVal 0, canDrag true, thershold 30.
    virtual void initConfig();
    // A tap on touchedItem. Base: nothing.
    virtual void onClick() {}
    // The gesture became a drag-out. Base: touchType DRAG, ptOffset (0, 0).
    // An override calls the base first, then creates dragedItem (for example
    // with newInstanceOf(*touchedItem)), puts it at lastPt (still the press
    // point) and adds it to the panel above the list.
    virtual void setAsDrag();
    // After every drag-out move / scroll move, with the pointer on the stage.
    virtual void updateDrag(engine::Point stagePt) {}
    virtual void updateMove(engine::Point stagePt) {}
    // The release of a drag-out; dragedItem is forgotten afterwards (the
    // subclass removes the copy or passes it on). Base: nothing.
    virtual void onDragStop() {}
    // The release of a scroll: spring-back or inertia.
    virtual void onMoveStop();
    virtual void onDown(engine::PointerEvent& e);
    virtual void onMove(engine::PointerEvent& e);
    // Without an event (a gesture ended from code) the release point counts
    // as (0, 0).
    virtual void onStop(engine::PointerEvent* e = nullptr);
    // One inertia step with the tick's dt.
    virtual void checkScroll(const TickInfo& info);
    // The topmost list item whose bounding box (or, with shapeFlag, drawn
    // shape) holds the stage point; null when none.
    virtual std::shared_ptr<engine::DisplayObject> findClickedItem(engine::Point stagePt, bool shapeFlag = false);
    // Applies viewRect to the list clip as its scroll rectangle.
    virtual void updateView();
    // Switches input on again (the end of the entrance).
    virtual void showEnd();
    // The press point on the stage.
    engine::Point globalTouchedPt() const { return localToGlobal(touchedPt); }

    // Makes `copy` the dragged item for a setAsDrag override: it takes no
    // touches and lies at the press point (lastPt) on top of the panel's own
    // children, following the finger without an offset.
    void dragCopy(const std::shared_ptr<engine::DisplayObject>& copy);

    // A new instance of the item's library symbol (null, traced, for an
    // object that was not made from the library).
    static std::shared_ptr<engine::DisplayObject> newInstanceOf(const engine::DisplayObject& item);

    std::string direction = "y";
    std::string listName = "list";
    std::shared_ptr<engine::DisplayObjectContainer> listView;
    engine::Rect viewRect{0, 0, 100, 100};
    double minVal = 0;
    double maxVal = 0;
    bool canDrag = true;
    double thershold = 30;
    engine::Point touchedPt;
    engine::Point lastPt;
    std::shared_ptr<engine::DisplayObject> touchedItem;
    std::shared_ptr<engine::DisplayObject> dragedItem;
    engine::Point ptOffset;
    // Offset change per ms of the last scroll move (NaN or infinite after two
    // moves within one millisecond; see checkScroll).
    double scrollSpeed = 0;
    std::uint32_t lastStamp = 0;
    int touchId = -1;
    int touchType_ = TOUCH_TYPE_UNKNOWN;

private:
    void onStopEvent(engine::PointerEvent& e) { onStop(&e); }
    void listenStage();
    void unlistenStage();
    void startInertia();
    void stopInertia();
    // Along / across the scroll axis.
    double along(engine::Point p) const { return direction == "x" ? p.x : p.y; }
    double across(engine::Point p) const { return direction == "x" ? p.y : p.x; }
    std::shared_ptr<ScrollBase> self();

    std::weak_ptr<engine::DisplayObject> stage_;
    bool inertia_ = false;
    bool destroyed_ = false;
};

}  // namespace game
