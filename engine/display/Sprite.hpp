#pragma once
#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/Graphics.hpp"

namespace engine {

// A container with its own vector drawing, below its children.
class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    const Graphics* ownGraphics() const override { return &graphics_; }

    // Marks the sprite as a button for the game's own use (the engine does
    // not change the cursor).
    bool buttonMode = false;

    Rect contentBounds(bool withStroke) const override { return graphics_.bounds(withStroke); }
    bool hitTestLocal(Point local, bool shapeFlag) const override;

private:
    Graphics graphics_;
};

}  // namespace engine
