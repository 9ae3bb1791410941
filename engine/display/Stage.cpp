/*
 * Turns raw mouse and touch input into events on display objects, and drives the clips in the
 * tree. An input method picks mouse or touch events by mode and calls route, which finds the
 * target under the point, updates the roll chain and then sends the press, move or release. The
 * pointers_ entry for each key links these calls: it holds the press target and the objects last
 * rolled over. Listeners may change the tree or clear that map, so entries are not reused after an
 * event without a new lookup.
 */
#include "engine/display/Stage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"

namespace engine {
namespace {

// Passive means a drawing was hit on an object that takes no input itself, so an ancestor may
// claim the hit. The target is set only for Hit.
enum class HitKind { Miss, Hit, Passive };
struct HitResult {
    HitKind kind = HitKind::Miss;
    DisplayObject* target = nullptr;
};

// Whether the stage point can reach obj at all: visible, drawn at a size,
// inside its scroll rectangle and mask. Gives obj's matrix to the stage and
// the point in obj's own space.
bool reach(const DisplayObject& obj, const Matrix& parentM, Point p, Matrix& m, Point& local) {
    if (!obj.visible()) return false;
    m = obj.localToParentMatrix().then(parentM);
    // A zero scale gives determinant 0, which cannot be inverted; a non-finite one would give a
    // meaningless local point.
    double det = m.determinant();
    if (det == 0 || !std::isfinite(det)) return false;
    local = m.inverted().apply(p);
    if (obj.scrollRect && !obj.scrollRect->contains(local)) return false;
    // The mask is a separate object with its own transform, so it gets the stage point, not local.
    // An object set as its own mask is not tested.
    if (obj.mask && obj.mask.get() != &obj && !obj.mask->hitTestPoint(p.x, p.y, true)) return false;
    return true;
}

// Tells whether obj or any descendant draws at the point, ignoring mouseEnabled and mouseChildren.
// It only needs a yes or no, so it ends at the first hit.
bool drawsAt(const DisplayObject& obj, const Matrix& parentM, Point p) {
    Matrix m;
    Point local;
    if (!reach(obj, parentM, p, m, local)) return false;
    if (obj.hitTestLocal(local, true)) return true;
    if (auto* c = obj.asContainer()) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (drawsAt(**it, m, p)) return true;
    }
    return false;
}

HitResult findTarget(DisplayObject& obj, const Matrix& parentM, Point p) {
    Matrix m;
    Point local;
    if (!reach(obj, parentM, p, m, local)) return {};
    if (!obj.isInteractive()) return obj.hitTestLocal(local, true) ? HitResult{HitKind::Passive, nullptr} : HitResult{};
    auto* c = obj.asContainer();
    if (!c) {
        if (obj.mouseEnabled() && obj.hitTestLocal(local, true)) return {HitKind::Hit, &obj};
        return {};
    }
    if (!c->mouseChildren()) {
        if (!obj.mouseEnabled()) return {};
        return drawsAt(obj, parentM, p) ? HitResult{HitKind::Hit, &obj} : HitResult{};
    }
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        HitResult r = findTarget(**it, m, p);
        if (r.kind == HitKind::Hit) return r;
        // A passive hit under an enabled container ends the search here, so lower siblings are not
        // asked. With mouseEnabled off the loop goes on to them.
        if (r.kind == HitKind::Passive && obj.mouseEnabled()) return {HitKind::Hit, &obj};
    }
    if (obj.mouseEnabled() && obj.hitTestLocal(local, true)) return {HitKind::Hit, &obj};
    return {};
}

void collectUnder(const std::shared_ptr<DisplayObject>& obj, const Matrix& parentM, Point p,
                  std::vector<std::shared_ptr<DisplayObject>>& out) {
    Matrix m;
    Point local;
    if (!reach(*obj, parentM, p, m, local)) return;
    if (auto* c = obj->asContainer()) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) collectUnder(*it, m, p, out);
    }
    if (obj->hitTestLocal(local, true)) out.push_back(obj);
}

void collectClips(DisplayObject& obj, std::vector<std::shared_ptr<MovieClip>>& out) {
    if (auto* mc = obj.asMovieClip()) out.push_back(std::static_pointer_cast<MovieClip>(mc->shared_from_this()));
    if (auto* c = obj.asContainer())
        for (auto& ch : c->children()) collectClips(*ch, out);
}

}  // namespace

Stage::Stage(double width, double height) : width_(width), height_(height) { setName("stage"); }
Stage::~Stage() = default;

void Stage::setSize(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height)) return;
    width = std::max(0.0, width);
    height = std::max(0.0, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    dispatchEvent(Event(Event::RESIZE));
}

std::shared_ptr<DisplayObject> Stage::hitTarget(Point p) {
    HitResult r = findTarget(*this, Matrix{}, p);
    if (r.kind == HitKind::Hit && r.target) return r.target->shared_from_this();
    return shared_from_this();
}

std::vector<std::shared_ptr<DisplayObject>> Stage::objectsUnderPoint(Point p) {
    std::vector<std::shared_ptr<DisplayObject>> out;
    // Starts at the children, so the stage itself is not listed, and passes the stage's matrix as
    // their parent matrix.
    for (auto it = children().rbegin(); it != children().rend(); ++it) collectUnder(*it, localToParentMatrix(), p, out);
    return out;
}

void Stage::dispatchPointer(const char* type, bool bubbles, const std::shared_ptr<DisplayObject>& target, bool touch,
                            int id, bool primary, Point p, bool buttonDown) {
    if (!target) return;
    Point local = target->globalToLocal(p);
    if (touch) {
        TouchEvent e(type, bubbles, id, primary, p.x, p.y);
        e.localX = local.x;
        e.localY = local.y;
        target->dispatchEvent(e);
    } else {
        MouseEvent e(type, bubbles, p.x, p.y, buttonDown);
        e.localX = local.x;
        e.localY = local.y;
        target->dispatchEvent(e);
    }
}

// Compares the old and new ancestor chains. Moving from C to D, both inside B, stores D, B and
// sends out to C and over to D, while B hears nothing.
void Stage::updateRoll(Pointer& ptr, const std::shared_ptr<DisplayObject>& target, bool touch, int id, bool primary,
                       Point p, bool buttonDown) {
    std::vector<std::shared_ptr<DisplayObject>> now;
    for (DisplayObject* o = target.get(); o && o != this; o = o->parent()) now.push_back(o->shared_from_this());
    std::vector<std::shared_ptr<DisplayObject>> before;
    for (auto& w : ptr.over)
        if (auto o = w.lock()) before.push_back(o);
    // Stored before any event goes out: a listener may route input again or clear pointers_, which
    // would leave ptr dangling.
    ptr.over.clear();
    for (auto& o : now) ptr.over.push_back(o);
    auto has = [](const auto& v, const std::shared_ptr<DisplayObject>& o) { return std::find(v.begin(), v.end(), o) != v.end(); };
    const char* outType = touch ? TouchEvent::TOUCH_OUT : MouseEvent::ROLL_OUT;
    const char* overType = touch ? TouchEvent::TOUCH_OVER : MouseEvent::ROLL_OVER;
    // Outs go from the innermost object outwards and overs from the outermost inwards. Objects
    // that an earlier listener took off the stage are skipped.
    for (auto& o : before)
        if (!has(now, o) && o->stage() == this) dispatchPointer(outType, false, o, touch, id, primary, p, buttonDown);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!has(before, *it) && (*it)->stage() == this) dispatchPointer(overType, false, *it, touch, id, primary, p, buttonDown);
}

void Stage::route(bool touch, int id, bool primary, Phase phase, Point p) {
    auto keepStage = shared_from_this();
    lastPointer_ = p;
    int key = touch ? id : -1;
    // Found once, before any listener runs, so the events of this call share one target even if
    // the tree changes.
    auto target = hitTarget(p);
    Pointer& ptr = pointers_[key];
    switch (phase) {
        case Phase::Down: {
            ptr.down = true;
            ptr.primary = primary;
            ptr.pressTarget = target;
            updateRoll(pointers_[key], target, touch, id, primary, p, true);
            dispatchPointer(touch ? TouchEvent::TOUCH_BEGIN : MouseEvent::MOUSE_DOWN, true, target, touch, id, primary, p,
                            true);
            break;
        }
        case Phase::Move: {
            bool down = ptr.down;
            // touchMove passes false for every finger, so the value stored at the press is used.
            if (touch) primary = ptr.primary;
            updateRoll(pointers_[key], target, touch, id, primary, p, down);
            dispatchPointer(touch ? TouchEvent::TOUCH_MOVE : MouseEvent::MOUSE_MOVE, true, target, touch, id, primary, p,
                            down);
            break;
        }
        case Phase::Up: {
            if (touch) primary = ptr.primary;
            // Read and reset before any event, because a listener may call cancelPointers and
            // destroy the entry behind ptr.
            auto pressed = ptr.pressTarget.lock();
            bool wasDown = ptr.down;
            ptr.down = false;
            ptr.pressTarget.reset();
            updateRoll(pointers_[key], target, touch, id, primary, p, false);
            dispatchPointer(touch ? TouchEvent::TOUCH_END : MouseEvent::MOUSE_UP, true, target, touch, id, primary, p,
                            false);
            // The release listeners may have removed the target, so it must still be on the stage
            // to be clicked.
            if (wasDown && pressed && pressed == target && target->stage() == this)
                dispatchPointer(touch ? TouchEvent::TOUCH_TAP : MouseEvent::CLICK, true, target, touch, id, primary, p,
                                false);
            if (touch) {
                // The finger is gone: it leaves whatever it was over.
                auto it = pointers_.find(key);
                // The entry may be gone by now if a listener cleared the map. Erasing by key also
                // copes with a listener clearing it during the touch out.
                if (it != pointers_.end()) {
                    updateRoll(it->second, nullptr, touch, id, primary, p, false);
                    pointers_.erase(key);
                }
            }
            break;
        }
    }
}

void Stage::mouseDown(Point p) {
    if (mode_ == InputMode::Mouse) route(false, -1, true, Phase::Down, p);
    else route(true, 0, true, Phase::Down, p);
}

void Stage::mouseMove(Point p) {
    if (mode_ == InputMode::Mouse) {
        route(false, -1, true, Phase::Move, p);
    } else {
        auto it = pointers_.find(0);
        if (it != pointers_.end() && it->second.down) route(true, 0, true, Phase::Move, p);
    }
}

void Stage::mouseUp(Point p) {
    if (mode_ == InputMode::Mouse) {
        route(false, -1, true, Phase::Up, p);
    } else {
        auto it = pointers_.find(0);
        if (it != pointers_.end() && it->second.down) route(true, 0, true, Phase::Up, p);
    }
}

void Stage::touchBegin(int id, Point p) {
    if (mode_ == InputMode::Touch) {
        // Primary only when no other finger is down; the mouse key -1 does not count.
        bool primary = true;
        for (auto& [k, ptr] : pointers_)
            if (k >= 0 && ptr.down) primary = false;
        route(true, id, primary, Phase::Down, p);
        return;
    }
    // Touch acts as a single mouse: with finger 5 down, finger 7 is ignored. If 5 lifts first, 7
    // does not take over; the next touchBegin does.
    if (primaryTouchActive_) return;
    primaryTouchActive_ = true;
    primaryTouch_ = id;
    route(false, -1, true, Phase::Down, p);
}

void Stage::touchMove(int id, Point p) {
    if (mode_ == InputMode::Touch) {
        auto it = pointers_.find(id);
        if (it != pointers_.end() && it->second.down) route(true, id, false, Phase::Move, p);
        return;
    }
    if (primaryTouchActive_ && id == primaryTouch_) route(false, -1, true, Phase::Move, p);
}

void Stage::touchEnd(int id, Point p) {
    if (mode_ == InputMode::Touch) {
        auto it = pointers_.find(id);
        if (it != pointers_.end() && it->second.down) route(true, id, false, Phase::Up, p);
        return;
    }
    if (primaryTouchActive_ && id == primaryTouch_) {
        primaryTouchActive_ = false;
        route(false, -1, true, Phase::Up, p);
    }
}

// The roll chains go too, so nothing gets a roll out, and a later mouse release sends no click
// because the press is forgotten.
void Stage::cancelPointers() {
    pointers_.clear();
    primaryTouchActive_ = false;
}

void Stage::advanceClips() {
    auto keepStage = shared_from_this();
    std::vector<std::shared_ptr<MovieClip>> clips;
    collectClips(*this, clips);
    for (auto& c : clips)
        if (c->isPlaying() && c->stage() == this) c->advanceFrame();
    // Collected again because advancing can add and remove clips. New clips run their first script
    // in this pass without having advanced.
    clips.clear();
    collectClips(*this, clips);
    // A clip added by one of these scripts waits for the next call, and its pending flag keeps it
    // on its first frame until then.
    for (auto& c : clips)
        if (c->scriptPending() && c->stage() == this) c->runPendingScript();
}

}  // namespace engine
