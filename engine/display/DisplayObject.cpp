/*
 * Keeps a display node's transform and answers questions about where it is drawn and what lies on
 * it. Setters called from code store a value, take the object away from its timeline and count a
 * change, while the timeline's own entry points store and count but leave those flags alone.
 * Matrices are built on demand from the stored fields, and concatenatedMatrix chains them through
 * the parent pointers. Bounds and hit tests go the other way, from a node down into its children.
 */
#include "engine/display/DisplayObject.hpp"

#include <cmath>

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/Stage.hpp"

namespace engine {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

std::shared_ptr<DisplayObject> DisplayObject::shared_from_this() {
    return std::static_pointer_cast<DisplayObject>(EventDispatcher::shared_from_this());
}
std::shared_ptr<const DisplayObject> DisplayObject::shared_from_this() const {
    return std::static_pointer_cast<const DisplayObject>(EventDispatcher::shared_from_this());
}
// Goes through lock(), so an object that no shared_ptr owns any more yields an empty weak_ptr.
std::weak_ptr<DisplayObject> DisplayObject::weak_from_this() {
    return std::static_pointer_cast<DisplayObject>(EventDispatcher::weak_from_this().lock());
}
std::weak_ptr<const DisplayObject> DisplayObject::weak_from_this() const {
    return std::static_pointer_cast<const DisplayObject>(EventDispatcher::weak_from_this().lock());
}

// fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough to land
// in (-180, 180]. For example 270 becomes -90, 540 becomes 180, and -180 becomes 180.
double DisplayObject::normaliseRotation(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}

void DisplayObject::setX(double v) { setTransformValue(x_, v); }
void DisplayObject::setY(double v) { setTransformValue(y_, v); }
// A NaN or infinite value is dropped before anything changes. A finite one clears the timeline
// flag even when it equals the current value.
void DisplayObject::setTransformValue(double& field, double v) {
    if (!std::isfinite(v)) return;
    field = v;
    timelineTransform_ = false;
    touched();
}

void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}
void DisplayObject::setScaleX(double v) { setTransformValue(scaleX_, v); }
void DisplayObject::setScaleY(double v) { setTransformValue(scaleY_, v); }
void DisplayObject::setScale(double v) {
    setScaleX(v);
    setScaleY(v);
}
void DisplayObject::setRotation(double degrees) {
    // Checked here too, because normaliseRotation would turn NaN into 0 and so reset the angle.
    if (!std::isfinite(degrees)) return;
    rotation_ = normaliseRotation(degrees);
    timelineTransform_ = false;
    touched();
}
// Alpha has its own flag, so fading an object from code leaves its position under the timeline.
// The value is stored without clamping to 0..1.
void DisplayObject::setAlpha(double v) {
    if (!std::isfinite(v)) return;
    alpha_ = v;
    timelineAlpha_ = false;
    touched();
}

void DisplayObject::applyTimelineTransform(double x, double y, double sx, double sy, double rot) {
    x_ = x;
    y_ = y;
    scaleX_ = sx;
    scaleY_ = sy;
    rotation_ = normaliseRotation(rot);
    touched();
}
void DisplayObject::applyTimelineAlpha(double a) {
    alpha_ = a;
    touched();
}

Matrix DisplayObject::transformMatrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }

Matrix DisplayObject::localToParentMatrix() const {
    Matrix m = transformMatrix();
    // The offset comes first, in unscaled local units. With scrollRect->x 10, x 50 and scaleX 2,
    // local 15 goes to 5, then 10, then shows at 60.
    if (scrollRect) return Matrix::translation(-scrollRect->x, -scrollRect->y).then(m);
    return m;
}

void DisplayObject::setTransformMatrix(const Matrix& m) {
    double sx = std::sqrt(m.a * m.a + m.b * m.b);
    double sy = std::sqrt(m.c * m.c + m.d * m.d);
    // Lengths are never negative, so a mirrored matrix is recognised by its determinant and the
    // flip is put on the y axis. A horizontal flip (a = -1, d = 1) therefore reads back as scaleX
    // 1, scaleY -1, rotation 180. Skew has no field and is lost.
    if (m.determinant() < 0) sy = -sy;
    double rot = sx != 0 ? std::atan2(m.b, m.a) * 180.0 / M_PI : 0;
    if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return;
    x_ = m.tx;
    y_ = m.ty;
    scaleX_ = sx;
    scaleY_ = sy;
    rotation_ = normaliseRotation(rot);
    timelineTransform_ = false;
    touched();
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localToParentMatrix();
    // Each step appends the parent's matrix after what is gathered so far, so the order is local
    // first, root last. Off the stage, the result is in the space of the topmost ancestor.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->localToParentMatrix());
    return m;
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().apply(local); }
Point DisplayObject::globalToLocal(Point global) const { return concatenatedMatrix().inverted().apply(global); }

std::shared_ptr<DisplayObjectContainer> DisplayObject::parentShared() const {
    if (!parent_) return nullptr;
    return std::static_pointer_cast<DisplayObjectContainer>(parent_->shared_from_this());
}

DisplayObject* DisplayObject::root() {
    DisplayObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* r = this;
    while (r->parent_) r = r->parent_;
    return const_cast<Stage*>(dynamic_cast<const Stage*>(r));
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

Rect DisplayObject::boundsIn(const Matrix& toTarget, bool withStroke) const {
    // Content and children are not visited: the scroll rectangle stands for the whole subtree,
    // even when less is drawn inside it.
    if (scrollRect) return toTarget.applyRect(*scrollRect);
    Rect r = toTarget.applyRect(contentBounds(withStroke));
    if (auto* c = asContainer()) {
        // The child's content is mapped straight to the target by one combined matrix. Mapping a
        // box of a box instead would grow the result at each rotated level.
        for (auto& child : c->children()) r = r.united(child->boundsIn(child->localToParentMatrix().then(toTarget), withStroke));
    }
    return r;
}

namespace {
// Goes up to the root and back down into the target. This relies on both objects sharing a root.
Matrix toSpace(const DisplayObject& self, const DisplayObject* target) {
    if (!target || target == &self) return {};
    return self.concatenatedMatrix().then(target->concatenatedMatrix().inverted());
}
}  // namespace

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const { return boundsIn(toSpace(*this, targetSpace), true); }
Rect DisplayObject::getRect(const DisplayObject* targetSpace) const { return boundsIn(toSpace(*this, targetSpace), false); }
Rect DisplayObject::localBounds(bool withStroke) const { return boundsIn({}, withStroke); }

// Measured after the object's own transform, so content 100 by 50 turned by 90 degrees has width
// 50.
double DisplayObject::width() const { return boundsIn(localToParentMatrix(), true).width; }
double DisplayObject::height() const { return boundsIn(localToParentMatrix(), true).height; }

void DisplayObject::setWidth(double w) {
    double cur = width();
    // Without a positive size there is no ratio to scale by. An unrotated object set to width 0
    // thus stays there until setScaleX gives it a scale again.
    if (cur <= 0 || !std::isfinite(w)) return;
    setScaleX(scaleX_ * w / cur);
}
void DisplayObject::setHeight(double h) {
    double cur = height();
    if (cur <= 0 || !std::isfinite(h)) return;
    setScaleY(scaleY_ * h / cur);
}

bool DisplayObject::shapeHit(Point global) const {
    Matrix m = concatenatedMatrix();
    double det = m.determinant();
    if (det == 0 || !std::isfinite(det)) return false;  // nothing is drawn
    Point local = m.inverted().apply(global);
    if (scrollRect && !scrollRect->contains(local)) return false;
    // The mask is tested with the global point because it has its own place in the tree. Comparing
    // it with this keeps an object that masks itself from recursing forever.
    if (mask && mask.get() != this && !mask->hitTestPoint(global.x, global.y, true)) return false;
    if (hitTestLocal(local, true)) return true;
    if (auto* c = asContainer()) {
        for (auto& child : c->children())
            if (child->shapeHit(global)) return true;
    }
    return false;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    Point g{stageX, stageY};
    if (!shapeFlag) {
        Rect b = boundsIn(concatenatedMatrix(), true);
        // All four edges count as inside, but an empty box is never hit.
        return g.x >= b.x && g.x <= b.right() && g.y >= b.y && g.y <= b.bottom() && !b.isEmpty();
    }
    return shapeHit(g);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return boundsIn(concatenatedMatrix(), true).intersects(other.boundsIn(other.concatenatedMatrix(), true));
}

bool DisplayObject::getNumber(std::string_view n, double& out) const {
    if (n == "x") out = x_;
    else if (n == "y") out = y_;
    else if (n == "scaleX") out = scaleX_;
    else if (n == "scaleY") out = scaleY_;
    else if (n == "rotation") out = rotation_;
    else if (n == "alpha") out = alpha_;
    else if (n == "width") out = width();
    else if (n == "height") out = height();
    else return false;
    return true;
}

// The result tells whether the name is known, not whether the value was taken: a NaN for "x"
// returns true and changes nothing.
bool DisplayObject::setNumber(std::string_view n, double v) {
    if (n == "x") setX(v);
    else if (n == "y") setY(v);
    else if (n == "scaleX") setScaleX(v);
    else if (n == "scaleY") setScaleY(v);
    else if (n == "rotation") setRotation(v);
    else if (n == "alpha") setAlpha(v);
    else if (n == "width") setWidth(v);
    else if (n == "height") setHeight(v);
    else return false;
    return true;
}

}  // namespace engine
