/*
 * Turns the items of a Graphics into Cairo paths, then either paints them or measures them in
 * device space. Painting and measuring share the path building and the line setup, so the bounds
 * follow the same geometry and pen as the strokes. The caller sets the transform on the context
 * beforehand; its current path is discarded, and line settings stay changed afterwards.
 */
#include "engine/render/VectorPainter.hpp"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// Splits a 0xRRGGBB colour into channels: 0xFF8000 gives 1, 128/255 and 0. Only the item's alpha
// is clamped; the style's alpha multiplies it as given.
void setColor(cairo_t* cr, std::uint32_t rgb, double alpha, const PaintStyle& style) {
    if (style.maskMode) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        return;
    }
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0) * style.alpha);
}

// An infinite or NaN thickness counts as no line, so it never reaches Cairo as a width.
bool paintsLine(const LineStyle& line) { return line.enabled && std::isfinite(line.thickness); }

// Applies the line's width, caps and joins; a hairline is one device pixel, so
// the caller strokes it with the identity transform.
bool setLine(cairo_t* cr, const LineStyle& line) {
    cairo_set_line_cap(cr, line.caps == CapStyle::Round    ? CAIRO_LINE_CAP_ROUND
                           : line.caps == CapStyle::Square ? CAIRO_LINE_CAP_SQUARE
                                                           : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, line.joints == JointStyle::Round   ? CAIRO_LINE_JOIN_ROUND
                            : line.joints == JointStyle::Miter ? CAIRO_LINE_JOIN_MITER
                                                               : CAIRO_LINE_JOIN_BEVEL);
    cairo_set_miter_limit(cr, std::max(1.0, line.miterLimit));
    // Negative thicknesses become hairlines as well as 0.
    bool hairline = line.thickness <= 0;
    cairo_set_line_width(cr, hairline ? 1.0 : line.thickness);
    return hairline;
}

void strokeCurrent(cairo_t* cr, bool hairline) {
    if (hairline) {
        // Cairo holds the path in device space once built, so the identity transform changes only
        // the pen: the line stays in place and is one pixel wide at any scale.
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else {
        cairo_stroke(cr);
    }
}

}  // namespace

void appendPath(cairo_t* cr, const std::vector<PathCommand>& path) {
    for (const PathCommand& c : path) {
        switch (c.op) {
            case PathCommand::Op::MoveTo: cairo_move_to(cr, c.p[0].x, c.p[0].y); break;
            case PathCommand::Op::LineTo: cairo_line_to(cr, c.p[0].x, c.p[0].y); break;
            case PathCommand::Op::QuadTo: {
                double x0, y0;
                // Without a current point the curve starts at its own control point, as Cairo does
                // for a cubic; the query below would otherwise report (0, 0).
                if (!cairo_has_current_point(cr)) cairo_move_to(cr, c.p[0].x, c.p[0].y);
                // The start point is needed for the cubic's controls: from (0, 0) with control (3,
                // 3) and end (6, 0) they are (2, 2) and (4, 2).
                cairo_get_current_point(cr, &x0, &y0);
                // A quadratic segment as the equivalent cubic.
                cairo_curve_to(cr, x0 + 2.0 / 3 * (c.p[0].x - x0), y0 + 2.0 / 3 * (c.p[0].y - y0),
                               c.p[1].x + 2.0 / 3 * (c.p[0].x - c.p[1].x), c.p[1].y + 2.0 / 3 * (c.p[0].y - c.p[1].y),
                               c.p[1].x, c.p[1].y);
                break;
            }
            case PathCommand::Op::CubicTo:
                cairo_curve_to(cr, c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y);
                break;
            case PathCommand::Op::Close: cairo_close_path(cr); break;
        }
    }
}

void paintGraphics(cairo_t* cr, const Graphics& g, const PaintStyle& style) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (const GraphicsItem& item : g.items()) {
        if (item.path.empty()) continue;
        // A fully transparent fill still cuts when it serves as a mask, so alpha counts only
        // outside mask mode.
        bool fill = item.fill.enabled && (style.maskMode || item.fill.alpha > 0);
        bool line = paintsLine(item.line) && (style.maskMode || item.line.alpha > 0);
        if (!fill && !line) continue;
        cairo_new_path(cr);
        appendPath(cr, item.path);
        if (fill) {
            setColor(cr, item.fill.color, item.fill.alpha, style);
            // A plain fill consumes the path, which the stroke still needs.
            if (line) cairo_fill_preserve(cr); else cairo_fill(cr);
        }
        if (line) {
            setColor(cr, item.line.color, item.line.alpha, style);
            strokeCurrent(cr, setLine(cr, item.line));
        }
    }
    cairo_new_path(cr);
}

Rect deviceExtents(cairo_t* cr, const Graphics& g) {
    Rect out;
    for (const GraphicsItem& item : g.items()) {
        if (item.path.empty()) continue;
        // Alpha is not looked at, so the box also holds for mask mode, where transparent items
        // paint.
        bool fill = item.fill.enabled, line = paintsLine(item.line);
        if (!fill && !line) continue;
        cairo_new_path(cr);
        appendPath(cr, item.path);
        double x0, y0, x1, y1, pad = 0;
        if (line) {
            bool hairline = setLine(cr, item.line);
            if (hairline) {
                cairo_path_extents(cr, &x0, &y0, &x1, &y1);
                pad = 1;  // one device pixel either side, whatever the transform
            } else {
                cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
            }
        } else {
            cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
        }
        // Extents come back in user space; the device box holds all four corners.
        double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
        double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
        // All four corners matter under rotation: a unit square turned by 45 degrees about its
        // origin corner spans about -0.71 to 0.71 across and 0 to 1.41 down.
        for (int i = 0; i < 4; ++i) {
            cairo_user_to_device(cr, &xs[i], &ys[i]);
            l = std::min(l, xs[i]); t = std::min(t, ys[i]); r = std::max(r, xs[i]); b = std::max(b, ys[i]);
        }
        // Padding goes on after the transform, in device pixels: a hairline from x 10 to 20 gives
        // a left edge of 9 and a width of 12.
        out = out.united({l - pad, t - pad, r - l + 2 * pad, b - t + 2 * pad});
    }
    // The extents calls leave the path in place, so it is dropped here lest the caller's next
    // drawing include it.
    cairo_new_path(cr);
    return out;
}

}  // namespace engine::render
