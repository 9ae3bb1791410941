/*
 * Works out which shared sprite stands for an object and where it goes, without drawing anything.
 * planSprite() splits the object's scale into buckets, has look() hash the content recursively,
 * adds the bucketed blurs to that hash, and derives the pixel box the sprite needs. Objects whose
 * results agree in look and buckets get the same key.
 */
#include "engine/render/SpritePlan.hpp"

#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/render/Blur.hpp"
#include "engine/render/Measure.hpp"

namespace engine::render::detail {

namespace {

// Identity-free hash of everything that draws the object's content: two
// particles of the same look hash the same.
std::uint64_t look(const Pass& pass, SpriteCache& sprites, const DisplayObject& o, std::uint64_t h, bool top,
                   int depth) {
    // The top object's own transform, alpha and filters stay out, so copies that differ in
    // position or opacity still match; planSprite() adds scale and blurs in bucketed form. For
    // descendants these values shape the picture and are hashed exactly.
    if (!top) {
        h = mixMatrix(h, o.transformMatrix());
        h = mixDouble(h, o.alpha());
        h = mix(mix(mix(h, o.visible()), std::uint64_t(o.blendMode)), pass.masks.count(&o));
        for (const BlurFilter& f : o.filters) h = mix(mixDouble(mixDouble(h, f.blurX), f.blurY), f.quality);
        if (o.mask)
            h = signature(pass, *o.mask, mix(h, reinterpret_cast<std::uintptr_t>(o.mask.get())), false, depth + 1);
        if (o.scrollRect)
            h = mixDouble(mixDouble(mixDouble(mixDouble(h, o.scrollRect->x), o.scrollRect->y), o.scrollRect->width),
                          o.scrollRect->height);
    }
    if (const Graphics* g = graphicsOf(o)) h = mix(h, sprites.graphicsLook(*g));
    if (auto* tf = o.asTextField()) h = textSignature(h, *tf);
    if (auto* bm = o.asBitmap()) {
        // Pixels are told apart by address and version, not compared, so equal bitmaps held in two
        // BitmapData objects give two looks.
        h = mix(h, reinterpret_cast<std::uintptr_t>(bm->bitmapData.get()));
        h = mix(mix(h, bm->bitmapData ? bm->bitmapData->version() : 0), bm->smoothing);
    }
    if (auto* c = o.asContainer()) {
        h = mix(h, c->children().size());
        if (depth < 64)
            for (auto& child : c->children()) h = look(pass, sprites, *child, h, false, depth + 1);
    }
    return h;
}

}  // namespace

// Reads only m.a and m.d as scales, so it relies on spriteable() having ruled out rotation, skew
// and flips. A scale of 1.5 falls into bucket 20 and is drawn at about 1.486.
SpritePlan planSprite(const Pass& pass, SpriteCache& sprites, const DisplayObject& o, const Matrix& m) {
    SpritePlan p;
    p.key.scaleX = SpriteCache::scaleBucket(m.a);
    p.key.scaleY = SpriteCache::scaleBucket(m.d);
    p.scaleX = SpriteCache::bucketScale(p.key.scaleX);
    p.scaleY = SpriteCache::bucketScale(p.key.scaleY);
    std::uint64_t h = look(pass, sprites, o, 0x5B, true, 0);
    double fx = 0, fy = 0;
    for (const BlurFilter& f : o.filters) {
        BlurFilter d{SpriteCache::bucketBlur(f.blurX * pass.blurScale),
                     SpriteCache::bucketBlur(f.blurY * pass.blurScale), f.quality};
        h = mix(mixDouble(mixDouble(h, d.blurX), d.blurY), d.quality);
        // Paddings add up because each blur spreads what the one before it has already spread.
        fx += blurPadding(d.blurX, d.quality);
        fy += blurPadding(d.blurY, d.quality);
        p.blurs.push_back(d);
    }
    p.key.look = h;
    // Bounds use the bucketed scale and no translation, so the box fits every object sharing the
    // key, wherever it stands.
    Matrix at{p.scaleX, 0, 0, p.scaleY, 0, 0};
    Rect bounds = deviceBounds(pass, o, at, true);
    p.box = pixelBox(pad(bounds, fx + 1, fy + 1));
    // Halves round away from zero; spriteable() keeps the offsets below 1e7, so they fit an int.
    p.x = int(std::lround(m.tx));
    p.y = int(std::lround(m.ty));
    return p;
}

}  // namespace engine::render::detail
