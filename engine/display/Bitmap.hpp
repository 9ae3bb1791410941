#pragma once
#include <memory>

#include "engine/display/BitmapData.hpp"
#include "engine/display/DisplayObject.hpp"

namespace engine {

// A leaf that shows a BitmapData at its origin, one pixel per unit. Several
// bitmaps may share one BitmapData; changes to the pixels show at once. With
// smoothing the pixels are filtered (bilinear) when the bitmap is scaled or
// rotated, else the nearest pixel is taken.
//
// Not a pointer target itself (a hit goes to its interactive ancestor). The
// drawn-shape hit test asks the pixel under the point: any alpha above 0 is a
// hit, so transparent parts of a picture let the point through.
class Bitmap : public DisplayObject {
public:
    Bitmap() = default;
    explicit Bitmap(std::shared_ptr<BitmapData> data, bool smoothing = false)
        : bitmapData(std::move(data)), smoothing(smoothing) {}

    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing = false;

    Rect contentBounds(bool withStroke) const override;
    bool hitTestLocal(Point local, bool shapeFlag) const override;
    const Bitmap* asBitmap() const override { return this; }
};

}  // namespace engine
