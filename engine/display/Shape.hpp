#pragma once
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Graphics.hpp"

namespace engine {

// A leaf that shows vector drawing. Not a pointer target itself: a hit on its
// drawing goes to its nearest interactive ancestor.
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    const Graphics* ownGraphics() const override { return &graphics_; }

    Rect contentBounds(bool withStroke) const override { return graphics_.bounds(withStroke); }
    bool hitTestLocal(Point local, bool shapeFlag) const override;

private:
    Graphics graphics_;
};

}  // namespace engine
