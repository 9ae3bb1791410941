#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Geometry.hpp"
#include "engine/display/PropertyTarget.hpp"
#include "engine/events/EventDispatcher.hpp"

namespace engine {

class Bitmap;
class DisplayObjectContainer;
class Graphics;
class MovieClip;
class Stage;
class TextField;

enum class BlendMode { Normal, Layer, Alpha, Erase, Multiply, Add, Screen };

// Gaussian-like blur drawn by the renderer; sizes in pixels, quality 1..3 passes.
struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;
    friend bool operator==(const BlurFilter&, const BlurFilter&) = default;
};

// A node of the display tree. Display objects live in std::shared_ptr: a
// container holds its children, a child points back at its parent without
// owning it (the pointer is cleared when the child is removed or the parent is
// destroyed, so parent() is never dangling).
//
// The transform is x, y, scaleX, scaleY, rotation (degrees, clockwise on
// screen, read back normalised to (-180, 180]). Setting a transform property
// from code also tells a parent timeline to stop animating that object.
//
// mask, scrollRect, blendMode, filters and cacheAsBitmap are plain data read by
// the renderer; mask and scrollRect also clip hit tests.
class DisplayObject : public EventDispatcher, public PropertyTarget {
public:
    DisplayObject();
    ~DisplayObject() override;

    std::shared_ptr<DisplayObject> shared_from_this();
    std::shared_ptr<const DisplayObject> shared_from_this() const;
    std::weak_ptr<DisplayObject> weak_from_this();
    std::weak_ptr<const DisplayObject> weak_from_this() const;
    // shared_from_this cast to a subclass (null when not of that class).
    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setPosition(Point p) { setPosition(p.x, p.y); }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v) { visible_ = v; }

    // Size of the bounds in the parent's space; setting one scales the object
    // (no effect on an object with empty content).
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Whether the pointer can target this object; for containers see also
    // mouseChildren. Shapes and bitmaps never are targets themselves: a hit on
    // them goes to their nearest enabled ancestor.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    // The container holding this object, or null.
    DisplayObjectContainer* parent() const { return parent_; }
    std::shared_ptr<DisplayObjectContainer> parentShared() const;
    // The stage when this object is on it, else null.
    Stage* stage() const;
    // The topmost ancestor (the object itself when it has no parent).
    DisplayObject* root();
    // Removes this object from its parent; no effect without a parent.
    void removeFromParent();

    // The transform from x, y, scale and rotation.
    Matrix transformMatrix() const;
    // Parent space <- local space: the transform after the scroll rectangle's
    // offset (local point (scrollRect.x, scrollRect.y) shows at (x, y)).
    Matrix localToParentMatrix() const;
    // Sets the transform from a matrix (decomposed into scale, rotation, x, y).
    void setTransformMatrix(const Matrix& m);
    // Stage space <- local space (the whole chain, up to the root).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // Bounds of everything drawn by this object and its descendants, in the
    // coordinates of targetSpace (null: this object's own space; this object's
    // root space when not related). getBounds includes strokes, getRect not.
    Rect getBounds(const DisplayObject* targetSpace) const;
    Rect getRect(const DisplayObject* targetSpace) const;
    // Bounds in the object's own coordinates.
    Rect localBounds(bool withStroke = true) const;
    // Does the stage point lie in this object's bounds (shapeFlag false) or on
    // something it draws (shapeFlag true)? Visibility is not considered, masks
    // and scroll rectangles are.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Do the stage-space bounds of the two objects overlap?
    bool hitTestObject(const DisplayObject& other) const;

    // Render data.
    std::shared_ptr<DisplayObject> mask;
    std::optional<Rect> scrollRect;
    BlendMode blendMode = BlendMode::Normal;
    std::vector<BlurFilter> filters;
    bool cacheAsBitmap = false;
    // Window frames may draw the object from a raster shared by every object
    // that looks the same (same drawing, filters within half a pixel, scale
    // within 1 %), composited at whole pixels with its alpha: many small
    // moving copies of one look (particles) cost a copy each. It may sit up
    // to half a pixel off; bitmaps drawn with BitmapData::draw and
    // screenshots always draw it exactly. Ignored for rotated or skewed,
    // masked or blended objects.
    bool cacheAsSprite = false;

    // PropertyTarget: x, y, scaleX, scaleY, rotation, alpha, width, height
    // (clips add frame).
    bool getNumber(std::string_view name, double& out) const override;
    bool setNumber(std::string_view name, double value) override;

    // Own drawn content (not children), in local coordinates.
    virtual Rect contentBounds(bool withStroke) const { return {}; }
    // Own drawn content under a local point: the box (shapeFlag false) or the
    // shape (true). Subclasses with content override it.
    virtual bool hitTestLocal(Point local, bool shapeFlag) const { return false; }
    // True for objects that can be pointer targets (sprites, clips, text,
    // the stage); false for shapes and bitmaps.
    virtual bool isInteractive() const { return false; }
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual MovieClip* asMovieClip() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    // What the renderer draws of the object itself, without type checks.
    virtual const Graphics* ownGraphics() const { return nullptr; }
    virtual const TextField* asTextField() const { return nullptr; }
    virtual const Bitmap* asBitmap() const { return nullptr; }

    EventDispatcher* eventParent() const override;

    // Set by the owning timeline: false once code has moved, scaled or rotated
    // the object (the timeline then leaves its transform alone); the same for
    // alpha.
    bool timelineDrivesTransform() const { return timelineTransform_; }
    bool timelineDrivesAlpha() const { return timelineAlpha_; }
    // Applies a timeline keyframe without taking the object away from its timeline.
    void applyTimelineTransform(double x, double y, double scaleX, double scaleY, double rotation);
    void applyTimelineAlpha(double alpha);

    // Counts changes that move the object's content on screen, so renderers
    // and caches can tell when to redraw.
    std::uint64_t changeCount() const { return changes_; }

    // Bounds of this subtree's drawing after `toTarget` (local -> target).
    // A scroll rectangle bounds the whole subtree.
    Rect boundsIn(const Matrix& toTarget, bool withStroke) const;

protected:
    void touched() { ++changes_; }

private:
    friend class DisplayObjectContainer;
    static double normaliseRotation(double degrees);
    bool shapeHit(Point global) const;
    // Sets a transform value set by code (finite values only).
    void setTransformValue(double& field, double v);

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool removing_ = false;  // removal events are being sent
    bool timelineTransform_ = true;
    bool timelineAlpha_ = true;
    std::uint64_t changes_ = 0;
    DisplayObjectContainer* parent_ = nullptr;  // non-owning; cleared on removal
};

}  // namespace engine
