#include "engine/render/KeptRasters.hpp"

#include <algorithm>
#include <cmath>

namespace engine::render::detail {

namespace {

// Matrices that draw the same pixels up to a shift by whole pixels.
bool sameUpToWholePixels(const Matrix& was, const Matrix& now, int& dx, int& dy) {
    if (was.a != now.a || was.b != now.b || was.c != now.c || was.d != now.d) return false;
    double mx = now.tx - was.tx, my = now.ty - was.ty;
    double rx = std::round(mx), ry = std::round(my);
    if (std::fabs(mx - rx) > 1e-9 || std::fabs(my - ry) > 1e-9 || std::fabs(rx) > 1e8 || std::fabs(ry) > 1e8)
        return false;
    dx = int(rx);
    dy = int(ry);
    return true;
}

}  // namespace

cairo_surface_t* KeptRasters::retained(Slot slot, const DisplayObject& o, std::uint64_t sig, const Matrix& m,
                                       const PixelBox& full, bool always, int& dx, int& dy, SurfacePtr& fresh,
                                       Paint paint, cairo_t* costedOn) {
    dx = dy = 0;
    std::shared_ptr<const DisplayObject> self = o.weak_from_this().lock();
    auto makeSurface = [&]() -> SurfacePtr {
        SurfacePtr s = makeOffscreen(full);
        if (s) {
            ++stats_.offscreens;
            ++making_;
            paint(s.get(), nullptr);
            --making_;
        }
        return s;
    };
    // Rows [from, from + count) of a raster made band by band.
    auto paintRows = [&](cairo_surface_t* s, int from, int count) {
        PixelBox band{full.x0, full.y0 + from, full.x1, full.y0 + std::min(from + count, full.height())};
        ++making_;
        paint(s, &band);
        --making_;
        madePixels_ += std::int64_t(band.width()) * band.height();
    };
    // Rows of a raster this frame may still make.
    auto bandRows = [&]() -> int {
        std::int64_t rows = (makeBudget_ - madePixels_) / std::max(full.width(), 1);
        if (rows < 8) rows = madePixels_ == 0 ? 8 : 0;
        return int(std::min<std::int64_t>(rows, full.height()));
    };
    if (!self) {
        if (!always) return nullptr;
        fresh = makeSurface();
        return fresh.get();
    }
    Key key{&o, slot};
    auto it = kept_.find(key);
    bool match = false;
    if (it != kept_.end()) {
        Kept& k = it->second;
        match = k.owner.lock().get() == &o && k.signature == sig && sameUpToWholePixels(k.matrix, m, dx, dy);
        if (match && k.surface && k.rowsDone >= full.height()) {
            k.lastFrame = frame_;
            ++stats_.cacheHits;
            return k.surface.get();
        }
        if (match && k.surface && dx == 0 && dy == 0 && making_ == 0) {
            // Being made band by band while it stays where it is; drawn
            // in place until the last band is in.
            k.lastFrame = frame_;
            if (int rows = bandRows(); rows > 0) {
                paintRows(k.surface.get(), k.rowsDone, rows);
                k.rowsDone += rows;
            }
            if (k.rowsDone < full.height()) return nullptr;
            ++stats_.cacheHits;
            return k.surface.get();
        }
        if (k.surface && k.rowsDone < full.height()) {
            // Changed or moved before it was finished: start again later.
            keptBytes_ -= k.bytes;
            k.surface.reset();
            k.bytes = 0;
            match = false;
        }
    }
    // Drawn the same way in the previous frame (not only earlier in this
    // one, in another damaged box).
    bool steady = match && it->second.lastFrame + 1 == frame_;
    std::size_t bytes = std::size_t(full.width()) * std::size_t(full.height()) * 4;
    bool affordable = always || keptBytes_ + bytes <= MAX_KEPT_BYTES;
    // Inside a raster being made, pieces are drawn in place: the outer
    // raster stands in for them from now on, and making both would draw
    // them twice. Making rasters costs a drawing and a composite, so a
    // frame makes only so many pixels of them; the rest are drawn in
    // place and made in the following frames.
    // A raster larger than what is left of the budget is made band by
    // band over the following frames when it can be (shapes, texts and
    // containers; groups are blurred and masked as a whole).
    std::int64_t pixels = std::int64_t(full.width()) * full.height();
    bool banded = costedOn && madePixels_ + pixels > makeBudget_;
    bool inBudget = always || madePixels_ == 0 || madePixels_ + pixels <= makeBudget_ || (banded && bandRows() > 0);
    if (!always && making_ > 0) return nullptr;
    bool cheaper = false;
    if (steady && costedOn && it->second.drawNs >= 0) {
        PixelBox seen = pixelBox(intersect(
            clipExtents(costedOn), {double(full.x0), double(full.y0), double(full.width()), double(full.height())}));
        double composite = 1000 + double(std::max<std::int64_t>(0, std::int64_t(seen.width()) * seen.height())) *
                                      compositeNsPerPixel();
        cheaper = it->second.drawNs < composite;
    }
    if (!always && (!steady || !affordable || !inBudget || cheaper)) {
        // Drawn directly this time; remembered as drawn (with what
        // drawing it cost, until it is measured again).
        Kept& k = kept_[key];
        if (k.surface) keptBytes_ -= k.bytes;
        double cost = k.drawNs;
        k = Kept{self, sig, m, nullptr, 0, frame_};
        k.drawNs = cost;
        dx = dy = 0;
        return nullptr;
    }
    ++stats_.cacheMisses;
    dx = dy = 0;
    SurfacePtr s;
    int rowsDone = full.height();
    if (banded) {
        s = makeOffscreen(full);
        if (!s) return nullptr;
        ++stats_.offscreens;
        rowsDone = bandRows();
        paintRows(s.get(), 0, rowsDone);
    } else {
        madePixels_ += pixels;
        s = makeSurface();
        if (!s) return nullptr;
    }
    Kept& k = kept_[key];
    if (k.surface) keptBytes_ -= k.bytes;
    double cost = k.drawNs;
    k = Kept{self, sig, m, std::move(s), bytes, frame_};
    k.drawNs = cost;
    k.rowsDone = rowsDone;
    keptBytes_ += bytes;
    if (++insertsSinceSweep_ > 256) sweepDead();
    return rowsDone >= full.height() ? k.surface.get() : nullptr;
}

void KeptRasters::noteInPlaceCost(Slot slot, const DisplayObject& o, double ns) {
    auto it = kept_.find(Key{&o, slot});
    if (it != kept_.end() && !it->second.surface) it->second.drawNs = ns;
}

double KeptRasters::compositeNsPerPixel() {
    if (nsPerPixel_ > 0) return nsPerPixel_;
    const int side = 256;
    SurfacePtr src(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
    SurfacePtr dst(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
    {
        ContextPtr cr(cairo_create(src.get()));
        cairo_set_source_rgba(cr.get(), 0.8, 0.4, 0.2, 0.7);
        cairo_arc(cr.get(), side / 2.0, side / 2.0, side / 2.5, 0, 2 * M_PI);
        cairo_fill(cr.get());
    }
    ContextPtr cr(cairo_create(dst.get()));
    double best = INFINITY;
    for (int i = 0; i < 4; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        cairo_set_source_surface(cr.get(), src.get(), 0, 0);
        cairo_paint(cr.get());
        cairo_surface_flush(dst.get());
        best = std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
    }
    nsPerPixel_ = std::clamp(best / (side * side), 0.05, 20.0);
    return nsPerPixel_;
}

void KeptRasters::drop(Map::iterator& it) {
    if (it->second.surface) keptBytes_ -= it->second.bytes;
    it = kept_.erase(it);
}

void KeptRasters::sweepDead() {
    insertsSinceSweep_ = 0;
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->second.owner.expired()) drop(it);
        else ++it;
    }
}

void KeptRasters::endFrame() {
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->second.owner.expired() || it->second.lastFrame + KEEP_FRAMES < frame_) drop(it);
        else ++it;
    }
    ++frame_;
}

}  // namespace engine::render::detail
