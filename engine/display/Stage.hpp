#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/display/DisplayObjectContainer.hpp"

namespace engine {

// Which pointer events the stage sends. The game's pointer-name mapper picks
// one at start-up.
// - Mouse: mouse input gives mouse events; touch input gives mouse events for
//   the primary touch point only (the first finger down while no other is).
// - Touch: touch input gives touch events with its point ids; mouse input
//   gives touch events as touch point 0.
enum class InputMode { Mouse, Touch };

// The root of the display tree: the window's drawing area in pixels. It takes
// raw pointer input and routes it.
//
// Routing: the target is the topmost visible object under the point that
// accepts input: children are searched from the top; invisible objects,
// objects with a zero scale and points outside a mask or scroll rectangle are
// skipped; a container with mouseChildren false takes the hits of its
// descendants; an object with mouseEnabled false lets the point through
// (its children still count); a hit on a shape or bitmap goes to its nearest
// interactive ancestor. When nothing is hit the stage itself is the target.
// Pointer events bubble from the target to the stage, so stage listeners hear
// every press, move and release anywhere.
//
// Click (touch tap) follows a release on the same object that was pressed by
// the same pointer. Roll over / roll out (touch over / touch out) go, without
// bubbling, to each object that the pointer enters or leaves along the target's
// ancestor chain.
class Stage : public DisplayObjectContainer {
public:
    Stage(double width = 1920, double height = 1080);
    ~Stage() override;

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    // Sets the size and sends "resize" to the stage's listeners when it changed.
    void setSize(double width, double height);
    double frameRate = 24;
    std::uint32_t color = 0xFFFFFF;

    InputMode inputMode() const { return mode_; }
    void setInputMode(InputMode m) { mode_ = m; }

    // Raw input in stage pixels.
    void mouseDown(Point p);
    void mouseMove(Point p);
    void mouseUp(Point p);
    void touchBegin(int id, Point p);
    void touchMove(int id, Point p);
    void touchEnd(int id, Point p);
    // Forgets every pressed pointer without events (focus loss).
    void cancelPointers();
    // Stage point of the latest pointer input routed (a press, move or release
    // of any pointer); (0, 0) before the first. What "the pointer position" is
    // for objects that follow the pointer every frame.
    Point pointerPosition() const { return lastPointer_; }

    // The object that a press at the stage point would target (the stage when
    // nothing else accepts it).
    std::shared_ptr<DisplayObject> hitTarget(Point stagePoint);
    // Every object on the stage under the point, topmost first, that draws
    // there (no input rules applied; invisible ones skipped).
    std::vector<std::shared_ptr<DisplayObject>> objectsUnderPoint(Point stagePoint);

    // The playing clips advance, then the pending frame scripts run (step 2
    // of a display frame).
    void advanceClips();

    bool isInteractive() const override { return true; }
    Rect contentBounds(bool) const override { return {}; }

private:
    struct Pointer {
        std::weak_ptr<DisplayObject> pressTarget;
        std::vector<std::weak_ptr<DisplayObject>> over;  // roll chain, target first
        bool down = false;
        bool primary = false;
    };
    enum class Phase { Down, Move, Up };
    // kind: mouse (-1 id) or touch; decides the emitted family per mode.
    void route(bool touchEvents, int id, bool primary, Phase phase, Point p);
    void dispatchPointer(const char* type, bool bubbles, const std::shared_ptr<DisplayObject>& target, bool touch,
                         int id, bool primary, Point p, bool buttonDown);
    void updateRoll(Pointer& ptr, const std::shared_ptr<DisplayObject>& target, bool touch, int id, bool primary,
                    Point p, bool buttonDown);

    double width_, height_;
    InputMode mode_ = InputMode::Mouse;
    // Pointers by key: -1 mouse, >= 0 touch ids (touch families), or the
    // primary touch in mouse mode (-1).
    std::map<int, Pointer> pointers_;
    int primaryTouch_ = -1;
    bool primaryTouchActive_ = false;
    Point lastPointer_;
};

}  // namespace engine
