#pragma once
// Private to engine/render: how a cacheAsSprite object is drawn in a window
// frame from a shared sprite (SpriteCache), and the look that keys it.
#include <cmath>
#include <vector>

#include "engine/render/Pass.hpp"
#include "engine/render/SpriteCache.hpp"

namespace engine::render::detail {

// The shared sprite of the object's look at its scale bucket, its origin on
// the whole pixel nearest to where it is.
struct SpritePlan {
    SpriteCache::Key key;
    double scaleX = 1, scaleY = 1;
    std::vector<BlurFilter> blurs;  // the filters in device pixels, bucketed
    PixelBox box;                   // around the origin
    int x = 0, y = 0;               // where the origin goes
};

// Whether the object, at device matrix m, is drawn from a sprite.
inline bool spriteable(const DisplayObject& o, const Matrix& m) {
    return o.cacheAsSprite && !o.mask && !o.scrollRect &&
           (o.blendMode == BlendMode::Normal || o.blendMode == BlendMode::Layer) && m.b == 0 && m.c == 0 && m.a > 0 &&
           m.d > 0 && std::fabs(m.tx) < 1e7 && std::fabs(m.ty) < 1e7;
}

SpritePlan planSprite(const Pass& pass, SpriteCache& sprites, const DisplayObject& o, const Matrix& m);

}  // namespace engine::render::detail
