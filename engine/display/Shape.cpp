/*
 * Answers hit tests on the vector drawings of both Shape and Sprite through one shared helper.
 */
#include "engine/display/Shape.hpp"

#include "engine/display/Sprite.hpp"

namespace engine {
namespace {
bool graphicsHit(const Graphics& g, Point local, bool shapeFlag) {
    if (g.empty()) return false;
    if (shapeFlag) return g.containsPoint(local);
    // Strokes count towards the box, and points exactly on its edges are hits.
    Rect b = g.bounds(true);
    return local.x >= b.x && local.x <= b.right() && local.y >= b.y && local.y <= b.bottom();
}
}  // namespace

bool Shape::hitTestLocal(Point local, bool shapeFlag) const { return graphicsHit(graphics_, local, shapeFlag); }
bool Sprite::hitTestLocal(Point local, bool shapeFlag) const { return graphicsHit(graphics_, local, shapeFlag); }

}  // namespace engine
