/*
 * Records drawing calls as a list of styled path items and answers bounds and point queries on
 * them. Style calls only store the new style and raise a flag; the next path command opens an item
 * that takes a copy of it. Each drawing call appends commands, moves the shared pen and takes a
 * new version number. The queries go through one lazily built cache, which flattens curves into
 * polylines and measures each drawn item, and which is rebuilt when its version no longer matches.
 * Code that edits the items must therefore take a new version afterwards, or queries keep
 * answering from old geometry.
 */
#include "engine/display/Graphics.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Control-point distance of a quarter circle drawn with one cubic curve.
constexpr double kKappa = 0.5522847498307936;

// Running box that starts inside out, so the first added point sets all four sides. Until then
// valid() is false and rect() gives a zero rectangle. A box of zero width or height is still
// valid, which keeps the bounds of a straight horizontal or vertical line.
struct Bounds {
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    void add(Point p) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    // Two opposite corners of the disk's bounding square are enough to widen all four sides.
    void addDisk(Point p, double rad) {
        add({p.x - rad, p.y - rad});
        add({p.x + rad, p.y + rad});
    }
    bool valid() const { return l <= r && t <= b; }
    Rect rect() const { return valid() ? Rect{l, t, r - l, b - t} : Rect{}; }
};

Point quadAt(Point a, Point c, Point b, double t) {
    double u = 1 - t;
    return {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y};
}

Point cubicAt(Point a, Point c1, Point c2, Point b, double t) {
    double u = 1 - t;
    // Bernstein weights, which sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * a.x + w1 * c1.x + w2 * c2.x + w3 * b.x, w0 * a.y + w1 * c1.y + w2 * c2.y + w3 * b.y};
}

// Parameters in (0, 1) where one coordinate of a curve has an extremum.
void quadExtrema(double a, double c, double b, std::vector<double>& ts) {
    double den = a - 2 * c + b;
    // A zero denominator means the derivative is constant, so there is no turning point inside the
    // curve. For a = 0, c = 10, b = 0 the denominator is -20 and t = -10 / -20 = 0.5, where the
    // coordinate peaks at 5. Ends are left out because the caller adds them itself.
    if (den != 0) {
        double t = (a - c) / den;
        if (t > 0 && t < 1) ts.push_back(t);
    }
}

void cubicExtrema(double a, double c1, double c2, double b, std::vector<double>& ts) {
    // Derivative / 3: qa t^2 + qb t + qc.
    double qa = -a + 3 * c1 - 3 * c2 + b;
    double qb = 2 * (a - 2 * c1 + c2);
    double qc = c1 - a;
    // With almost no squared term the quadratic formula would divide by nearly zero, so the linear
    // equation is solved instead. For 0, 10, 10, 0: qa = 0, qb = -20, qc = 10, giving t = 0.5.
    if (std::abs(qa) < 1e-12) {
        if (qb != 0) {
            double t = -qc / qb;
            if (t > 0 && t < 1) ts.push_back(t);
        }
        return;
    }
    double disc = qb * qb - 4 * qa * qc;
    // No real root: this coordinate runs one way along the whole curve, and its ends already bound
    // it.
    if (disc < 0) return;
    double sq = std::sqrt(disc);
    for (double t : {(-qb + sq) / (2 * qa), (-qb - sq) / (2 * qa)})
        if (t > 0 && t < 1) ts.push_back(t);
}

double dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Picks the number of straight pieces from the length of the control polygon, which is never
// shorter than the curve. Pieces thus average at most 2 units until the cap applies: length 100
// gives 50 steps, length 4 is raised to 8, and length 1000 is held at 256.
int curveSteps(double controlLength) { return std::clamp(static_cast<int>(std::ceil(controlLength / 2.0)), 8, 256); }

// One subpath flattened: points and whether each is a true corner (false for
// the inner points of a curve).
struct Polyline {
    std::vector<Point> pts;
    // Runs parallel to pts, so each push to one needs a push to the other. strokeBounds reads it
    // to tell real joins from curve samples.
    std::vector<bool> corner;
    // The closing segment is implied and the first point is not necessarily repeated at the end,
    // so users of a closed polyline must wrap round themselves.
    bool closed = false;
};

// Turns path commands into one polyline per subpath, tracking the pen as it goes. Every polyline
// returned has at least two points, which strokeBounds, onStroke and inFill rely on when they
// index neighbours or compute n - 1.
std::vector<Polyline> flatten(const std::vector<PathCommand>& path) {
    std::vector<Polyline> out;
    Polyline cur;
    Point pen{};
    auto flush = [&] {
        if (cur.pts.size() >= 1) out.push_back(cur);
        cur = Polyline{};
    };
    for (const auto& c : path) {
        switch (c.op) {
            case PathCommand::Op::MoveTo:
                flush();
                pen = c.p[0];
                cur.pts.push_back(pen);
                cur.corner.push_back(true);
                break;
            case PathCommand::Op::LineTo:
                if (cur.pts.empty()) {
                    cur.pts.push_back(pen);
                    cur.corner.push_back(true);
                }
                pen = c.p[0];
                cur.pts.push_back(pen);
                cur.corner.push_back(true);
                break;
            case PathCommand::Op::QuadTo: {
                if (cur.pts.empty()) {
                    cur.pts.push_back(pen);
                    cur.corner.push_back(true);
                }
                int n = curveSteps(dist(pen, c.p[0]) + dist(c.p[0], c.p[1]));
                for (int i = 1; i <= n; ++i) {
                    // The pen must stay at the curve's start until the loop ends, since every
                    // sample is computed from it. At i == n, t is exactly 1, so the last sample is
                    // the end point itself and counts as a corner.
                    cur.pts.push_back(quadAt(pen, c.p[0], c.p[1], double(i) / n));
                    cur.corner.push_back(i == n);
                }
                pen = c.p[1];
                break;
            }
            case PathCommand::Op::CubicTo: {
                if (cur.pts.empty()) {
                    cur.pts.push_back(pen);
                    cur.corner.push_back(true);
                }
                int n = curveSteps(dist(pen, c.p[0]) + dist(c.p[0], c.p[1]) + dist(c.p[1], c.p[2]));
                for (int i = 1; i <= n; ++i) {
                    cur.pts.push_back(cubicAt(pen, c.p[0], c.p[1], c.p[2], double(i) / n));
                    cur.corner.push_back(i == n);
                }
                pen = c.p[2];
                break;
            }
            case PathCommand::Op::Close:
                if (!cur.pts.empty()) {
                    cur.closed = true;
                    pen = cur.pts.front();
                    flush();
                    // A drawing command after a close starts from the subpath's start.
                    cur.pts.push_back(pen);
                    // This seeded point becomes a polyline only if a drawing command follows.
                    // After a move or at the end of the path it is a lone point and is dropped
                    // below.
                    cur.corner.push_back(true);
                }
                break;
        }
    }
    flush();
    // Drop lone points left by a move or a close with nothing after.
    out.erase(std::remove_if(out.begin(), out.end(), [](const Polyline& p) { return p.pts.size() < 2; }), out.end());
    return out;
}

// Exact bounds of the path itself (curve extrema included).
Bounds pathBounds(const std::vector<PathCommand>& path) {
    Bounds b;
    Point pen{};
    // A move alone covers nothing, so the pen is added only once something is drawn from it.
    // Moving to (0, 0), then to (50, 50), then drawing a line to (60, 50) gives bounds that start
    // at x = 50, not 0.
    bool started = false;
    auto start = [&] {
        if (!started) {
            b.add(pen);
            started = true;
        }
    };
    std::vector<double> ts;
    for (const auto& c : path) {
        switch (c.op) {
            case PathCommand::Op::MoveTo:
                pen = c.p[0];
                started = false;
                break;
            case PathCommand::Op::LineTo:
                start();
                pen = c.p[0];
                b.add(pen);
                break;
            case PathCommand::Op::QuadTo:
                start();
                ts.clear();
                quadExtrema(pen.x, c.p[0].x, c.p[1].x, ts);
                quadExtrema(pen.y, c.p[0].y, c.p[1].y, ts);
                // Extrema of both axes share one list. A parameter found for x also adds its y,
                // which does no harm because the point lies on the curve.
                for (double t : ts) b.add(quadAt(pen, c.p[0], c.p[1], t));
                pen = c.p[1];
                b.add(pen);
                break;
            case PathCommand::Op::CubicTo:
                start();
                ts.clear();
                cubicExtrema(pen.x, c.p[0].x, c.p[1].x, c.p[2].x, ts);
                cubicExtrema(pen.y, c.p[0].y, c.p[1].y, c.p[2].y, ts);
                for (double t : ts) b.add(cubicAt(pen, c.p[0], c.p[1], c.p[2], t));
                pen = c.p[2];
                b.add(pen);
                break;
            // The closing line joins two points that are already covered, so it cannot widen the
            // box.
            case PathCommand::Op::Close:
                break;
        }
    }
    return b;
}

// A thickness of 0 is measured as width 1, so a hairline still reaches 0.5 to each side in bounds
// and point tests.
double halfWidth(const LineStyle& l) { return (l.thickness > 0 ? l.thickness : 1.0) / 2.0; }

Point unit(Point a, Point b) {
    double d = dist(a, b);
    // Coinciding points have no direction; a zero vector keeps NaN out of the offsets computed
    // from it.
    if (d == 0) return {0, 0};
    return {(b.x - a.x) / d, (b.y - a.y) / d};
}

// Bounds of a stroke whose caps or joins are not round.
void strokeBounds(const Polyline& pl, const LineStyle& line, Bounds& b) {
    double h = halfWidth(line);
    const auto& p = pl.pts;
    std::size_t n = p.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Point d = unit(p[i], p[i + 1]);
        // The direction turned by 90 degrees and scaled to half the width, so adding and
        // subtracting it gives the two edges of the stroke.
        Point nrm{-d.y * h, d.x * h};
        for (Point q : {p[i], p[i + 1]}) {
            b.add({q.x + nrm.x, q.y + nrm.y});
            b.add({q.x - nrm.x, q.y - nrm.y});
        }
    }
    // Joins.
    auto join = [&](std::size_t prev, std::size_t at, std::size_t next) {
        Point v = p[at];
        // Inner points of a flattened curve are not joins the user drew, so they get a disk
        // whatever the joint style, and no miter spikes appear along a curve.
        if (!pl.corner[at] || line.joints == JointStyle::Round) {
            b.addDisk(v, h);
            return;
        }
        // The corners of a bevel are the segment edge points added above, so nothing more is
        // needed.
        if (line.joints == JointStyle::Bevel) return;
        Point d1 = unit(p[prev], v), d2 = unit(v, p[next]);
        double cosTurn = d1.x * d2.x + d1.y * d2.y;
        // Angle between the two segments at the vertex.
        double theta = std::acos(std::clamp(-cosTurn, -1.0, 1.0));
        double s = std::sin(theta / 2);
        // The path doubles back on itself here, and the miter would be endless.
        if (s <= 1e-9) return;
        double miter = 1.0 / s;  // miter length / half width
        // Past the limit the join counts as a bevel. With a limit of 3, a 90 degree corner has
        // ratio 1 / sin 45 = 1.41 and keeps its tip, while a 30 degree corner has 1 / sin 15 =
        // 3.86 and loses it.
        if (miter > line.miterLimit) return;
        Point bis{d1.x - d2.x, d1.y - d2.y};
        double bl = std::hypot(bis.x, bis.y);
        // On a straight run both directions are equal, so there is no outward side and no tip to
        // add.
        if (bl == 0) return;
        b.add({v.x + bis.x / bl * h * miter, v.y + bis.y / bl * h * miter});
    };
    for (std::size_t i = 1; i + 1 < n; ++i) join(i - 1, i, i + 1);
    if (pl.closed && n >= 3) {
        // A curve may already end on the start point, as in drawEllipse, while drawRect leaves the
        // return to the close. With a repeated end, the neighbour before the start is n - 2; using
        // n - 1 would give a segment of zero length with no direction.
        bool dupEnd = p.front() == p.back();
        std::size_t last = dupEnd ? n - 2 : n - 1;
        join(last, 0, 1);
        if (!dupEnd) {
            // The closing segment and its join at the last point.
            Point d = unit(p[n - 1], p[0]);
            Point nrm{-d.y * h, d.x * h};
            for (Point q : {p[n - 1], p[0]}) {
                b.add({q.x + nrm.x, q.y + nrm.y});
                b.add({q.x - nrm.x, q.y - nrm.y});
            }
            join(n - 2, n - 1, 0);
        }
        return;
    }
    // Caps at the open ends.
    auto cap = [&](Point end, Point dirOut) {
        if (line.caps == CapStyle::Round) b.addDisk(end, h);
        if (line.caps == CapStyle::Square) {
            Point nrm{-dirOut.y * h, dirOut.x * h};
            Point e{end.x + dirOut.x * h, end.y + dirOut.y * h};
            b.add({e.x + nrm.x, e.y + nrm.y});
            b.add({e.x - nrm.x, e.y - nrm.y});
        }
    };
    cap(p[0], unit(p[1], p[0]));
    cap(p[n - 1], unit(p[n - 2], p[n - 1]));
}

// Distance from q to the segment, plus the position along its line before clamping. For a segment
// from (0, 0) to (10, 0) and q = (-2, 0), the distance is 2 and tOut is -0.2, which tells onStroke
// that q lies before the start. A segment of zero length gives t = 0 and the distance to a.
double segmentDistance(Point q, Point a, Point b, double* tOut = nullptr) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2 : 0;
    if (tOut) *tOut = t;
    t = std::clamp(t, 0.0, 1.0);
    return dist(q, {a.x + t * dx, a.y + t * dy});
}

bool onStroke(const Polyline& pl, const LineStyle& line, Point q) {
    double h = halfWidth(line);
    const auto& p = pl.pts;
    std::size_t n = p.size();
    // A closed polyline has one more segment, from the last point back to the first; the modulo
    // below supplies its end.
    std::size_t segs = pl.closed ? n : n - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        Point a = p[i], b = p[(i + 1) % n];
        bool firstOpen = !pl.closed && i == 0;
        bool lastOpen = !pl.closed && i + 1 == segs;
        if (line.caps == CapStyle::Square) {
            Point d = unit(a, b);
            if (firstOpen) a = {a.x - d.x * h, a.y - d.y * h};
            if (lastOpen) b = {b.x + d.x * h, b.y + d.y * h};
        }
        double t = 0;
        double d = segmentDistance(q, a, b, &t);
        if (d > h) continue;
        // Without caps the stroke stops level with its open ends, so points beyond them are
        // rejected even when they are within half a width. Inner ends are not cut, because a
        // neighbouring segment continues there.
        if (line.caps == CapStyle::None && ((firstOpen && t < 0) || (lastOpen && t > 1))) continue;
        return true;
    }
    return false;
}

// Even-odd crossing count over every subpath, each closed.
bool inFill(const std::vector<Polyline>& subpaths, Point q) {
    bool inside = false;
    for (const auto& pl : subpaths) {
        const auto& p = pl.pts;
        std::size_t n = p.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            // One side of the test is strict and the other is not, so a ray through a shared
            // vertex is not counted twice when the outline merely passes through. It also skips
            // horizontal edges, which keeps the division below from being by zero.
            if ((p[i].y > q.y) != (p[j].y > q.y)) {
                double x = p[j].x + (q.y - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y);
                if (q.x < x) inside = !inside;
            }
        }
    }
    return inside;
}

// A box given with a negative size starts at its other corner.
void normaliseBox(double& x, double& y, double& w, double& h) {
    // For example x = 10, w = -4 becomes x = 6, w = 4, which covers the same span.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
}

std::uint64_t nextVersion() {
    // One counter serves all drawings. It hands out 1 first, so 0 remains the version of a drawing
    // that has never changed.
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

// Result of one pass over the items, valid for a single version. Undrawn items are left out, so
// positions here differ from those in items_ and each entry records its source index.
struct Graphics::GeometryCache {
    std::uint64_t version = 0;
    struct Item {
        std::size_t index;  // into items_
        std::vector<Polyline> subpaths;
        Rect box;  // with stroke
    };
    std::vector<Item> items;  // drawn items only
    Rect withStroke, withoutStroke;
};

void Graphics::changed() { version_ = nextVersion(); }

// Returns the cache, rebuilding it first if the version has moved on. It is const yet writes to
// the mutable holder. The reference describes the drawing only until the next change.
const Graphics::GeometryCache& Graphics::geometry() const {
    auto& c = cache_.cache;
    if (c && c->version == version_) return *c;
    if (!c) c = std::make_shared<GeometryCache>();
    c->version = version_;
    c->items.clear();
    Bounds all, allNoStroke;
    for (std::size_t index = 0; index < items_.size(); ++index) {
        const auto& it = items_[index];
        if (it.path.empty() || (!it.fill.enabled && !it.line.enabled)) continue;
        Bounds b = pathBounds(it.path);
        // Happens for a path holding only moves, such as the one lineStyle can leave behind.
        if (!b.valid()) continue;
        // Two corners are added rather than uniting rectangles, because Rect::united ignores a box
        // of zero width or height and would lose straight lines.
        allNoStroke.add({b.l, b.t});
        allNoStroke.add({b.r, b.b});
        auto subpaths = flatten(it.path);
        if (it.line.enabled) {
            double h = halfWidth(it.line);
            // With round caps and joins the stroke reaches exactly half a width beyond the path on
            // every side, so the exact path box can simply be grown.
            if (it.line.caps == CapStyle::Round && it.line.joints == JointStyle::Round) {
                // The copy is needed because the first disk already widens b. For a vertical line
                // at x = 0 with h = 5, the right side becomes 5, and a second disk centred there
                // would push it to 10.
                Bounds core = b;
                b.addDisk({core.l, core.t}, h);
                b.addDisk({core.r, core.b}, h);
            } else {
                for (const auto& pl : subpaths) strokeBounds(pl, it.line, b);
            }
        }
        all.add({b.l, b.t});
        all.add({b.r, b.b});
        c->items.push_back({index, std::move(subpaths), b.rect()});
    }
    c->withStroke = all.rect();
    c->withoutStroke = allNoStroke.rect();
    return *c;
}

void Graphics::clear() {
    items_.clear();
    fill_ = {};
    line_ = {};
    pen_ = {};
    needItem_ = true;
    changed();
}

void Graphics::startItem() { needItem_ = true; }

// Opens an item only when something is about to be drawn, so several style changes in a row
// normally leave no empty items. It does not mark the drawing as changed; callers do that after
// their edit. The reference lasts until another item is added.
GraphicsItem& Graphics::current() {
    if (needItem_ || items_.empty()) {
        GraphicsItem item;
        item.fill = fill_;
        item.line = line_;
        items_.push_back(std::move(item));
        needItem_ = false;
    }
    return items_.back();
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    fill_ = {true, rgb & 0xFFFFFFu, std::clamp(alpha, 0.0, 1.0)};
    startItem();
    changed();
}

void Graphics::endFill() {
    fill_ = {};
    startItem();
    changed();
}

void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha, CapStyle caps, JointStyle joints,
                         double miterLimit) {
    if (std::isnan(thickness)) {
        line_ = {};
    } else {
        line_ = {true, std::max(0.0, thickness), rgb & 0xFFFFFFu, std::clamp(alpha, 0.0, 1.0), caps, joints,
                 std::max(1.0, miterLimit)};
    }
    // The pen stays where it is: the next item continues from there.
    bool continuing = !items_.empty() && !items_.back().path.empty();
    startItem();
    // If a moveTo or a whole shape comes next, this move stays a lone point, which both pathBounds
    // and flatten ignore.
    if (continuing) current().path.push_back({PathCommand::Op::MoveTo, {pen_}});
    changed();
}

// Call this before updating pen_: a new path starts at the old pen position, and with the new one
// a first lineTo would have zero length.
std::vector<PathCommand>& Graphics::pathFromPen() {
    auto& path = current().path;
    if (path.empty()) path.push_back({PathCommand::Op::MoveTo, {pen_}});
    return path;
}

void Graphics::moveTo(double x, double y) {
    pen_ = {x, y};
    current().path.push_back({PathCommand::Op::MoveTo, {pen_}});
    changed();
}

void Graphics::lineTo(double x, double y) {
    auto& path = pathFromPen();
    pen_ = {x, y};
    path.push_back({PathCommand::Op::LineTo, {pen_}});
    changed();
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    auto& path = pathFromPen();
    pen_ = {x, y};
    path.push_back({PathCommand::Op::QuadTo, {Point{cx, cy}, pen_}});
    changed();
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    auto& path = pathFromPen();
    pen_ = {x, y};
    path.push_back({PathCommand::Op::CubicTo, {Point{c1x, c1y}, Point{c2x, c2y}, pen_}});
    changed();
}

void Graphics::closePath() {
    auto& path = current().path;
    if (path.empty()) return;
    // The pen goes back to the start of the subpath.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        // Searching backwards finds the start of the latest subpath. flatten resumes from the same
        // point after a close, so the stored pen and the flattened path agree.
        if (it->op == PathCommand::Op::MoveTo) {
            pen_ = it->p[0];
            break;
        }
    }
    path.push_back({PathCommand::Op::Close, {}});
    changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    normaliseBox(x, y, w, h);
    auto& path = current().path;
    path.push_back({PathCommand::Op::MoveTo, {Point{x, y}}});
    path.push_back({PathCommand::Op::LineTo, {Point{x + w, y}}});
    path.push_back({PathCommand::Op::LineTo, {Point{x + w, y + h}}});
    path.push_back({PathCommand::Op::LineTo, {Point{x, y + h}}});
    path.push_back({PathCommand::Op::Close, {}});
    pen_ = {x, y};
    changed();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
    if (std::isnan(ellipseH)) ellipseH = ellipseW;
    normaliseBox(x, y, w, h);
    // Radii are half the ellipse size and at most half the box. With w = 100, an ellipseW of 20
    // gives rx = 10, and 300 gives 50, where the two corners meet.
    double rx = std::clamp(ellipseW / 2, 0.0, w / 2), ry = std::clamp(ellipseH / 2, 0.0, h / 2);
    // The finite checks also catch NaN, which passes through the clamp and is not <= 0.
    if (rx <= 0 || ry <= 0 || !std::isfinite(rx) || !std::isfinite(ry)) {
        drawRect(x, y, w, h);
        return;
    }
    double kx = rx * kKappa, ky = ry * kKappa;
    double r = x + w, b = y + h;
    auto& path = current().path;
    using Op = PathCommand::Op;
    path.push_back({Op::MoveTo, {Point{x + rx, y}}});
    path.push_back({Op::LineTo, {Point{r - rx, y}}});
    // Each corner is a quarter ellipse whose control points lie on the box edges, kappa times the
    // radius away from the curve's ends.
    path.push_back({Op::CubicTo, {Point{r - rx + kx, y}, Point{r, y + ry - ky}, Point{r, y + ry}}});
    path.push_back({Op::LineTo, {Point{r, b - ry}}});
    path.push_back({Op::CubicTo, {Point{r, b - ry + ky}, Point{r - rx + kx, b}, Point{r - rx, b}}});
    path.push_back({Op::LineTo, {Point{x + rx, b}}});
    path.push_back({Op::CubicTo, {Point{x + rx - kx, b}, Point{x, b - ry + ky}, Point{x, b - ry}}});
    path.push_back({Op::LineTo, {Point{x, y + ry}}});
    path.push_back({Op::CubicTo, {Point{x, y + ry - ky}, Point{x + rx - kx, y}, Point{x + rx, y}}});
    path.push_back({Op::Close, {}});
    pen_ = {x + rx, y};
    changed();
}

// The sign of r does not matter: the box is centred on (cx, cy) either way and drawEllipse takes
// absolute radii.
void Graphics::drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }

void Graphics::drawEllipse(double x, double y, double w, double h) {
    double rx = std::abs(w) / 2, ry = std::abs(h) / 2;
    // The signed size is used here on purpose: x = 10, w = -4 gives centre 8 and radius 2, the
    // same as x = 6, w = 4.
    double cx = x + w / 2, cy = y + h / 2;
    double kx = rx * kKappa, ky = ry * kKappa;
    using Op = PathCommand::Op;
    auto& path = current().path;
    path.push_back({Op::MoveTo, {Point{cx + rx, cy}}});
    path.push_back({Op::CubicTo, {Point{cx + rx, cy + ky}, Point{cx + kx, cy + ry}, Point{cx, cy + ry}}});
    path.push_back({Op::CubicTo, {Point{cx - kx, cy + ry}, Point{cx - rx, cy + ky}, Point{cx - rx, cy}}});
    path.push_back({Op::CubicTo, {Point{cx - rx, cy - ky}, Point{cx - kx, cy - ry}, Point{cx, cy - ry}}});
    path.push_back({Op::CubicTo, {Point{cx + kx, cy - ry}, Point{cx + rx, cy - ky}, Point{cx + rx, cy}}});
    path.push_back({Op::Close, {}});
    pen_ = {cx + rx, cy};
    changed();
}

void Graphics::drawPolygon(const std::vector<Point>& points) {
    if (points.empty()) return;
    auto& path = current().path;
    // A single point yields only a move and a close, which add no bounds and no area.
    path.push_back({PathCommand::Op::MoveTo, {points[0]}});
    for (std::size_t i = 1; i < points.size(); ++i) path.push_back({PathCommand::Op::LineTo, {points[i]}});
    path.push_back({PathCommand::Op::Close, {}});
    pen_ = points[0];
    changed();
}

bool Graphics::empty() const {
    for (const auto& it : items_)
        if ((it.fill.enabled || it.line.enabled) && !it.path.empty()) return false;
    return true;
}

Rect Graphics::bounds(bool withStroke) const {
    const auto& g = geometry();
    return withStroke ? g.withStroke : g.withoutStroke;
}

bool Graphics::containsPoint(Point local) const {
    const auto& g = geometry();
    for (const auto& ci : g.items) {
        const auto& it = items_[ci.index];
        const Rect& box = ci.box;
        // The edges are inclusive, unlike Rect::contains, so a box of zero width or height can
        // still be hit. The box includes the stroke, so it is a valid quick reject for both tests
        // below.
        if (local.x < box.x || local.y < box.y || local.x > box.right() || local.y > box.bottom()) continue;
        // All subpaths are tested together, because under the even-odd rule an inner subpath cuts
        // a hole in the outer one.
        if (it.fill.enabled && inFill(ci.subpaths, local)) return true;
        if (it.line.enabled)
            for (const auto& pl : ci.subpaths)
                if (onStroke(pl, it.line, local)) return true;
    }
    return false;
}

}  // namespace engine
