#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/Geometry.hpp"

namespace engine {

enum class CapStyle { Round, Square, None };
enum class JointStyle { Round, Miter, Bevel };

struct FillStyle {
    bool enabled = false;
    std::uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;
};

struct LineStyle {
    bool enabled = false;
    double thickness = 1;     // in the shape's own units; 0 is a hairline of 1 pixel
    std::uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;
    CapStyle caps = CapStyle::Round;
    JointStyle joints = JointStyle::Round;
    double miterLimit = 3;
};

// One segment of a path. QuadTo uses p[0] as control and p[1] as end; CubicTo
// uses p[0], p[1] as controls and p[2] as end; MoveTo and LineTo use p[0].
struct PathCommand {
    enum class Op { MoveTo, LineTo, QuadTo, CubicTo, Close };
    Op op = Op::MoveTo;
    Point p[3];
};

// A run of path drawn with one fill and one line style. Every style change
// (beginFill, endFill, lineStyle) starts a new item; fills use the even-odd
// rule and close their open subpaths implicitly.
struct GraphicsItem {
    FillStyle fill;
    LineStyle line;
    std::vector<PathCommand> path;
};

// Vector drawing of a Shape or Sprite: a list of items that the renderer draws
// in order and that geometry queries (bounds, point tests) read exactly.
class Graphics {
public:
    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1);
    void endFill();
    // thickness NaN turns the line off.
    void lineStyle(double thickness = NAN, std::uint32_t rgb = 0, double alpha = 1, CapStyle caps = CapStyle::Round,
                   JointStyle joints = JointStyle::Round, double miterLimit = 3);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic curve with control (cx, cy).
    void curveTo(double cx, double cy, double x, double y);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    // Closes the current subpath back to its start.
    void closePath();

    void drawRect(double x, double y, double w, double h);
    // ellipseW / ellipseH: size of the corner ellipse (ellipseH defaults to ellipseW).
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = NAN);
    void drawCircle(double cx, double cy, double r);
    // Ellipse inscribed in the box (x, y, w, h).
    void drawEllipse(double x, double y, double w, double h);
    // Closed polygon through the points.
    void drawPolygon(const std::vector<Point>& points);

    const std::vector<GraphicsItem>& items() const { return items_; }
    bool empty() const;
    // Bounds in the shape's own coordinates; withStroke adds half the line width
    // (and the caps) around stroked paths.
    Rect bounds(bool withStroke = true) const;
    // True when the local point lies inside a filled area or on a stroke.
    bool containsPoint(Point local) const;
    // Changes on every change, so a renderer can cache what it made of the
    // drawing. Values are unique across all drawings, copies included.
    std::uint64_t version() const { return version_; }

private:
    struct GeometryCache;
    // Flattened paths and bounds for the point and bounds queries, rebuilt
    // when the version changes. A copy starts without one.
    struct CacheHolder {
        std::shared_ptr<GeometryCache> cache;
        CacheHolder() = default;
        CacheHolder(const CacheHolder&) {}
        CacheHolder& operator=(const CacheHolder&) {
            cache.reset();
            return *this;
        }
    };
    const GeometryCache& geometry() const;
    void changed();

    GraphicsItem& current();
    // The current item's path, started at the pen when it is empty.
    std::vector<PathCommand>& pathFromPen();
    void startItem();

    std::vector<GraphicsItem> items_;
    FillStyle fill_;
    LineStyle line_;
    Point pen_{};
    bool needItem_ = true;
    std::uint64_t version_ = 0;
    mutable CacheHolder cache_;
};

}  // namespace engine
