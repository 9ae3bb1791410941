/*
 * Cuts a polygon-outlined picture in two along a swipe. A swipe arrives in stage coordinates, is
 * converted to the piece's own, and is intersected with the outline's edges; exactly two crossings
 * split the vertex list into two closed polygons. The piece is then drawn once into a bitmap, and
 * each half copies its part of it into a new masked container. New pieces keep the coordinates of
 * the old one, so they can be cut again by the same path.
 */
#include "game/vo/CutItem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/Bitmap.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Sprite.hpp"

namespace game {

namespace {

// An empty list gives a default rectangle; the first point seeds all four sides, so outlines lying
// wholly in negative coordinates come out right.
engine::Rect boundsOf(const std::vector<engine::Point>& points) {
    if (points.empty()) return {};
    double l = points[0].x, t = points[0].y, r = l, b = t;
    for (const auto& p : points) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

// Whole units, clamped so that a wild coordinate never overflows an int.
int floorUnit(double v) { return int(std::clamp(std::floor(v), -1e8, 1e8)); }
int ceilUnit(double v) { return int(std::clamp(std::ceil(v), -1e8, 1e8)); }

// The box grown to whole units of the piece's coordinates. Pictures of a piece
// sit on that grid, so cutting a cut piece copies its pixels without
// resampling them.
struct UnitBox {
    // The far sides x1 and y1 are exclusive, so the width is a plain difference.
    int x0, y0, x1, y1;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// Near sides round down and far sides round up, so the box never loses a partly covered unit: x
// 2.3 with width 4.8 ends at 7.1 and becomes 2 to 8, six units wide.
UnitBox unitBox(const engine::Rect& r) {
    return {floorUnit(r.x), floorUnit(r.y), ceilUnit(r.x + r.width), ceilUnit(r.y + r.height)};
}

}  // namespace

std::shared_ptr<CutItem> CutItem::parseItem(std::shared_ptr<engine::DisplayObjectContainer> view) {
    auto item = std::make_shared<CutItem>();
    item->view = std::move(view);
    // The bounds are taken in the view's own space because doCut compares the edges with a swipe
    // converted by globalToLocal. Without a view the outline stays empty and doCut refuses the
    // piece.
    if (item->view) item->setPolygonsFromRect(item->view->getBounds(item->view.get()));
    return item;
}

std::shared_ptr<CutItem> CutItem::createFromBmp(std::shared_ptr<engine::BitmapData> bitmap,
                                                const std::vector<engine::Point>& vertices, engine::Point position,
                                                std::optional<engine::Point> bitmapOrigin) {
    auto container = std::make_shared<engine::Sprite>();
    auto picture = std::make_shared<engine::Bitmap>(std::move(bitmap), true);
    const engine::Rect box = boundsOf(vertices);
    picture->setPosition(bitmapOrigin.value_or(engine::Point{box.x, box.y}));
    container->addChild(picture);

    auto mask = std::make_shared<engine::Shape>();
    mask->graphics().beginFill(0xFFFFFF);
    mask->graphics().drawPolygon(vertices);
    mask->graphics().endFill();
    container->addChild(mask);
    // The mask is both child and mask of the container. doCut tests for that parentage to decide
    // whether to clip the copied picture, and hitsDrawnShape skips this child as content.
    container->mask = mask;
    container->setPosition(position);

    auto item = std::make_shared<CutItem>();
    item->view = container;
    item->setPolygonsFromVerticles(vertices);
    return item;
}

void CutItem::setPolygonsFromVerticles(const std::vector<engine::Point>& vertices) {
    polygons.clear();
    const std::size_t n = vertices.size();
    // The modulo closes the outline: with four vertices, edge 3 runs from vertex 3 back to vertex
    // 0.
    for (std::size_t i = 0; i < n; ++i) polygons.emplace_back(vertices[i], vertices[(i + 1) % n]);
}

void CutItem::setPolygonsFromRect(const engine::Rect& r) {
    setPolygonsFromVerticles({{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}});
}

std::vector<engine::Point> CutItem::vertices() const {
    std::vector<engine::Point> out;
    out.reserve(polygons.size());
    for (const auto& edge : polygons) out.push_back(edge.pt1);
    return out;
}

engine::Rect CutItem::outlineBounds() const { return boundsOf(vertices()); }

// Tests from the outside in: a point off the mask or outside the scroll rectangle is rejected
// before the view's own drawing and then its children are tried.
bool CutItem::hitsDrawnShape(engine::Point stagePt) const {
    const engine::DisplayObjectContainer& v = *view;
    const engine::DisplayObject* mask = v.mask.get();
    if (mask && mask != &v && !mask->hitTestPoint(stagePt.x, stagePt.y, true)) return false;
    const engine::Matrix m = v.concatenatedMatrix();
    const double det = m.determinant();
    // A view scaled to zero has no inverse matrix, so the point cannot be brought into its
    // coordinates and counts as a miss.
    if (det == 0 || !std::isfinite(det)) return false;
    const engine::Point local = m.inverted().apply(stagePt);
    if (v.scrollRect && !v.scrollRect->contains(local)) return false;
    if (v.hitTestLocal(local, true)) return true;
    for (const auto& child : v.children()) {
        if (child.get() == mask) continue;
        if (child->hitTestPoint(stagePt.x, stagePt.y, true)) return true;
    }
    return false;
}

std::optional<CutItem::Result> CutItem::doCut(engine::Point start, engine::Point end) const {
    if (!view || polygons.size() < 3) return std::nullopt;
    const engine::Point s = view->globalToLocal(start);
    const engine::Point e = view->globalToLocal(end);
    // Written as a negated comparison so that a NaN length is refused too; the size checks below
    // use the same form.
    if (!(std::hypot(e.x - s.x, e.y - s.y) >= MIN_SWIPE)) return std::nullopt;

    LineVo cutLine(s, e);
    const engine::Rect box = outlineBounds();
    if (!(box.width >= MIN_OUTLINE) || !(box.height >= MIN_OUTLINE)) return std::nullopt;

    struct Crossing {
        engine::Point pt;
        std::size_t edge;
    };
    std::vector<Crossing> crossings;
    // The first try uses the swipe as drawn, and up to three more use a longer line. This lets a
    // swipe that ends inside the piece still reach the opposite edge.
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        crossings.clear();
        for (std::size_t i = 0; i < polygons.size(); ++i)
            if (auto p = LineVo::getCrossPoint(cutLine, polygons[i])) crossings.push_back({*p, i});
        if (crossings.size() >= 2) break;
        // A swipe that misses the drawn shape at both ends is not lengthened:
        // only a swipe starting or ending on the ingredient reaches through it.
        if (crossings.empty() && !hitsDrawnShape(start) && !hitsDrawnShape(end)) break;
        cutLine.toLong(LENGTHEN);
    }
    // More than two crossings would not split the outline into just two parts, and fewer do not
    // split it at all.
    if (crossings.size() != 2) return std::nullopt;

    const std::vector<engine::Point> verts = vertices();
    // The search walks the edges in ascending order, so e0 is less than e1 and the vertex ranges
    // below are valid.
    const std::size_t e0 = crossings[0].edge, e1 = crossings[1].edge;
    const engine::Point c0 = crossings[0].pt, c1 = crossings[1].pt;

    // Example: a rectangle with vertices v0 to v3, crossed on edges 0 and 2, gives v0, c0, c1, v3
    // here and c0, v1, v2, c1 for the second polygon. Both keep the old vertex order.
    std::vector<engine::Point> first(verts.begin(), verts.begin() + std::ptrdiff_t(e0) + 1);
    first.push_back(c0);
    first.push_back(c1);
    first.insert(first.end(), verts.begin() + std::ptrdiff_t(e1) + 1, verts.end());
    const engine::Rect box1 = boundsOf(first);
    if (!(box1.width >= MIN_FIRST) || !(box1.height >= MIN_FIRST)) return std::nullopt;

    std::vector<engine::Point> second{c0};
    second.insert(second.end(), verts.begin() + std::ptrdiff_t(e0) + 1, verts.begin() + std::ptrdiff_t(e1) + 1);
    second.push_back(c1);
    const engine::Rect box2 = boundsOf(second);
    if (!(box2.width >= MIN_SECOND) || !(box2.height >= MIN_SECOND)) return std::nullopt;

    // The piece as it shows now, in its own coordinates, over the outline's box.
    const UnitBox pictureBox = unitBox(box);
    engine::BitmapData picture(pictureBox.width(), pictureBox.height());
    // Shifts the box's near corner to pixel 0, 0; a box starting at x -12 is moved by +12.
    const engine::Matrix toPicture = engine::Matrix::translation(-pictureBox.x0, -pictureBox.y0);
    picture.draw(*view, toPicture);
    // Drawing leaves the view's own mask out; a cut piece's mask is its own
    // child, so it is applied here: nothing outside the old polygon is copied.
    if (view->mask && view->mask->parent() == view.get()) {
        engine::BitmapData maskPicture(pictureBox.width(), pictureBox.height());
        maskPicture.draw(*view->mask, view->mask->transformMatrix().then(toPicture));
        picture.clearWhereTransparent(maskPicture);
    }
    const engine::Point pictureOrigin{double(pictureBox.x0), double(pictureBox.y0)};

    Result result;
    result.pt1 = view->localToGlobal(c0);
    result.pt2 = view->localToGlobal(c1);
    result.item1 = makePiece(first, box1, picture, pictureOrigin, cutLine);
    // Both halves read the same picture, and each gets its own bitmap. This piece itself stays
    // unchanged.
    result.item2 = makePiece(second, box2, picture, pictureOrigin, cutLine);
    return result;
}

std::shared_ptr<CutItem> CutItem::makePiece(const std::vector<engine::Point>& vertices, const engine::Rect& box,
                                            const engine::BitmapData& picture, engine::Point pictureOrigin,
                                            const LineVo& cutLine) const {
    const UnitBox unit = unitBox(box);
    auto bitmap = std::make_shared<engine::BitmapData>(unit.width(), unit.height());
    // The source rectangle is relative to the picture's corner: a half starting at unit 40 in a
    // picture that starts at -10 is copied from column 50.
    bitmap->copyPixels(picture,
                       {unit.x0 - pictureOrigin.x, unit.y0 - pictureOrigin.y, double(unit.width()),
                        double(unit.height())},
                       {0, 0});
    // The push is in the piece's own coordinates; the new container keeps the
    // old one's scale and rotation, so the push moves it away from the cut
    // line as the player sees it.
    const engine::Point push = cutLine.getNormalLineFarPt(vertices);
    // Since the vertices keep the old coordinates, a zero push would leave the half exactly where
    // it was. With the old view at 300, 200, scale 2 and no rotation, a push of 5, 0 places the
    // new container at 310, 200.
    const engine::Point position = view->transformMatrix().apply(push);
    auto piece = createFromBmp(std::move(bitmap), vertices, position, engine::Point{double(unit.x0), double(unit.y0)});
    piece->view->setScaleX(view->scaleX());
    piece->view->setScaleY(view->scaleY());
    piece->view->setRotation(view->rotation());
    return piece;
}

}  // namespace game
