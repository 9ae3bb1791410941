/*
 * Finds which pixel areas changed between two frames. collectPieces flattens the display tree into
 * a list in walk order, each piece carrying a key, a signature of what shapes its look and a
 * device box. comparePieces matches that list with the map kept from the frame before and returns
 * the boxes that differ, filling the map for the next frame. joinBoxes reduces such a list to
 * fewer rectangles.
 */
#include "engine/render/Damage.hpp"

#include <algorithm>

#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/render/Measure.hpp"
#include "engine/render/SpritePlan.hpp"

namespace engine::render::detail {

// `alpha` is the product of the ancestors' alphas: a child at 0.5 in a parent at 0.5 gets 0.25.
// `unbounded` is only ever raised here, so the caller must start it at false.
void collectPieces(const Pass& pass, SpriteCache& sprites, const DisplayObject& o, const Matrix& parentContentM,
                   double alpha, PieceList& out, bool& unbounded) {
    if (pass.masks.count(&o) || !o.visible()) return;
    Matrix m = localToParent(o).then(parentContentM);
    if (!usable(m)) return;
    double a = alpha * std::clamp(o.alpha(), 0.0, 1.0);
    if (!(a > 0) && o.blendMode != BlendMode::Alpha) return;
    // The position in the list is part of each signature, so a change in stacking counts as
    // damage. A piece inserted at 2 moves the old 2 and 3 to 3 and 4, and both are redrawn.
    std::uint64_t order = out.size();
    if (spriteable(o, m)) {
        SpritePlan p = planSprite(pass, sprites, o, m);
        std::uint64_t sig = mix(
            mix(mix(mix(p.key.look, std::uint64_t(p.key.scaleX)), std::uint64_t(p.key.scaleY)), order), 0x5B);
        sig = mixDouble(mix(mix(sig, std::uint64_t(p.x)), std::uint64_t(p.y)), a);
        PixelBox box{p.box.x0 + p.x, p.box.y0 + p.y, p.box.x1 + p.x, p.box.y1 + p.y};
        out.push_back({Key{&o, Slot::Body}, Piece{o.weak_from_this(), sig, box}});
        // Children are not visited, so a change inside a sprite is noticed only through the plan's
        // key, place or box offset.
        return;
    }
    if (isolates(o)) {
        if (o.blendMode == BlendMode::Alpha) unbounded = true;
        std::uint64_t sig = signature(pass, o, 0xA11, true);
        sig = mixMatrix(mixDouble(mix(mix(sig, std::uint64_t(o.blendMode)), order), a), m);
        // The mask is no piece of its own, so its matrix goes in here; otherwise moving only the
        // mask would go unnoticed.
        if (o.mask) sig = mixMatrix(sig, contentToDevice(pass, *o.mask));
        out.push_back({Key{&o, Slot::Body}, Piece{o.weak_from_this(), sig, pixelBox(deviceBounds(pass, o, m, false))}});
        return;
    }
    // A scroll rectangle clips what lies inside it: its content's pieces
    // damage only what shows of them, and the rectangle is a piece of its
    // own, so moving or resizing it damages what it showed and shows.
    std::size_t clippedFrom = out.size();
    PixelBox clip;
    if (o.scrollRect) {
        const Rect& sr = *o.scrollRect;
        if (!sr.isEmpty()) clip = pixelBox(pad(m.applyRect(sr), 1, 1));
        std::uint64_t rectSig = mixDouble(mixDouble(mixDouble(mixDouble(mix(0x5C, order), sr.x), sr.y), sr.width), sr.height);
        out.push_back({Key{&o, Slot::Body}, Piece{o.weak_from_this(), mixMatrix(rectSig, m), clip}});
        // The rectangle's piece is added before this return, so a rectangle that shrinks to
        // nothing still damages the area it used to show.
        if (clip.empty()) return;
        clippedFrom = out.size();
    }
    Rect own;
    std::uint64_t sig = 0x0E;
    if (const Graphics* g = graphicsOf(o)) {
        if (!g->items().empty()) {
            own = drawingBounds(*g);
            sig = mix(mix(sig, g->version()), g->items().size());
        }
    } else if (auto* tf = o.asTextField()) {
        if (!tf->text().empty()) {
            own = textBounds(*tf);
            sig = textSignature(sig, *tf);
        }
    } else if (auto* bm = o.asBitmap()) {
        if (bm->bitmapData && !bm->bitmapData->empty()) {
            own = bm->contentBounds(false);
            // The address catches a swapped bitmap, the version an edited one.
            sig = mix(mix(mix(sig, reinterpret_cast<std::uintptr_t>(bm->bitmapData.get())), bm->bitmapData->version()),
                      bm->smoothing);
        }
    }
    if (!own.isEmpty()) {
        sig = mixMatrix(mixDouble(mix(sig, order), a), m);
        // The Content slot keeps this key apart from the Body piece a scroll rectangle adds for
        // the same object.
        out.push_back(
            {Key{&o, Slot::Content}, Piece{o.weak_from_this(), sig, pixelBox(pad(m.applyRect(own), 1.5, 1.5))}});
    }
    if (auto* c = o.asContainer())
        for (auto& child : c->children()) collectPieces(pass, sprites, *child, m, a, out, unbounded);
    // Runs after the recursion, so pieces under nested scroll rectangles are cut by the inner one
    // first and then by this one.
    if (o.scrollRect)
        for (std::size_t i = clippedFrom; i < out.size(); ++i) {
            PixelBox& b = out[i].second.box;
            b = clipTo(b, clip);
        }
}

// With `whole` set nothing is compared and the result is empty, but `now` is still filled for the
// next frame. The pieces are moved from, and matched entries leave `before`.
std::vector<PixelBox> comparePieces(PieceList& pieces, PieceMap& before, PieceMap& now, bool whole) {
    std::vector<PixelBox> damage;
    now.reserve(pieces.size());
    for (auto& [key, piece] : pieces) {
        if (!whole) {
            auto it = before.find(key);
            // A new object can be allocated at a freed one's address and get the same key. The old
            // weak pointer has then expired, so the two are not taken for the same.
            bool same = it != before.end() && it->second.signature == piece.signature &&
                        it->second.owner.lock().get() == key.object;
            if (!same) {
                // Both places need redrawing: a box moved from 0..10 to 20..30 uncovers the first
                // and covers the second.
                if (!piece.box.empty()) damage.push_back(piece.box);
                if (it != before.end() && !it->second.box.empty()) damage.push_back(it->second.box);
            }
            if (it != before.end()) before.erase(it);
        }
        now.emplace(key, std::move(piece));
    }
    // What is left in `before` was not met in this frame, so its old area must be redrawn.
    if (!whole)
        for (auto& [key, gone] : before)
            if (!gone.box.empty()) damage.push_back(gone.box);
    return damage;
}

// Returns at most 64 boxes, which may still overlap; an empty list stays empty.
std::vector<PixelBox> joinBoxes(std::vector<PixelBox> boxes) {
    auto area = [](const PixelBox& b) { return std::int64_t(b.width()) * b.height(); };
    auto join = [](const PixelBox& a, const PixelBox& b) {
        return PixelBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    // Many small changes (a particle shower) are cheaper as one box: the
    // pairwise joining below restarts after each merge and would grow with
    // the cube of the box count.
    if (boxes.size() > 128) {
        PixelBox all = boxes[0];
        for (auto& b : boxes) all = join(all, b);
        return {all};
    }
    for (bool joined = true; joined && boxes.size() > 1;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < boxes.size() && !joined; ++j) {
                PixelBox u = join(boxes[i], boxes[j]);
                // Joins when the union costs no more than the two apart. Two 10x10 boxes 5 apart
                // in x give 150 against 200 and join; 5 apart in both axes they give 225 and stay
                // separate.
                if (area(u) <= area(boxes[i]) + area(boxes[j])) {
                    boxes[i] = u;
                    boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                    joined = true;
                }
            }
    }
    if (boxes.size() > 64) {
        PixelBox all = boxes[0];
        for (auto& b : boxes) all = join(all, b);
        boxes = {all};
    }
    return boxes;
}

}  // namespace engine::render::detail
