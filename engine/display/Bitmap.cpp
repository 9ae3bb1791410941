/*
 * Tells how large the bitmap's content is and whether a point hits it; a missing or empty
 * BitmapData gives empty bounds and no hit.
 */
#include "engine/display/Bitmap.hpp"

#include <cmath>

namespace engine {

Rect Bitmap::contentBounds(bool) const {
    if (!bitmapData || bitmapData->empty()) return {};
    return bitmapData->rect();
}

bool Bitmap::hitTestLocal(Point local, bool shapeFlag) const {
    if (!bitmapData || bitmapData->empty() || !bitmapData->rect().contains(local)) return false;
    if (!shapeFlag) return true;
    return (bitmapData->getPixel32(int(std::floor(local.x)), int(std::floor(local.y))) >> 24) > 0;
}

}  // namespace engine
