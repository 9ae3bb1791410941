#pragma once
#include <cairo.h>

#include "engine/display/Graphics.hpp"

namespace engine::render {

// How a drawing is painted. In mask mode colours and alphas are ignored and
// every painted pixel is fully covered, because a mask cuts by shape only.
struct PaintStyle {
    double alpha = 1;
    bool maskMode = false;
};

// Adds the commands of one path to the current Cairo path, in user space.
void appendPath(cairo_t* cr, const std::vector<PathCommand>& path);

// Paints every item of the drawing in order: fill first (even-odd rule, open
// subpaths closed), then the line (width in the drawing's units, a thickness of
// 0 a one-pixel hairline; caps, joins and miter limit as given).
void paintGraphics(cairo_t* cr, const Graphics& g, const PaintStyle& style);

// Bounds in device space of what paintGraphics would touch under the current
// transform of cr; empty when the drawing paints nothing.
Rect deviceExtents(cairo_t* cr, const Graphics& g);

}  // namespace engine::render
