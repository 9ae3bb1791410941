#pragma once
// Private to engine/render: what drawing an object touches (bounds) and what
// decides its pixels (signatures). Both follow the drawing in TreeDrawer.
#include <cstdint>

#include "engine/display/Graphics.hpp"
#include "engine/display/TextField.hpp"
#include "engine/render/Pass.hpp"

namespace engine::render::detail {

// Local bounds of everything a drawing can touch: every path point (curve
// controls included) widened by the largest reach of its line.
Rect drawingBounds(const Graphics& g);

// The pixels a text field's glyphs cover, in its own coordinates.
Rect textInk(const TextField& tf);

// Everything a text field can touch: its box and its glyphs' ink.
Rect textBounds(const TextField& tf);

// Everything that decides how a text field's glyphs look.
std::uint64_t textSignature(std::uint64_t h, const TextField& tf);

// Device bounds of what drawing the object would touch (its own
// transform applied by the caller through contentM).
Rect deviceBounds(const Pass& pass, const DisplayObject& o, const Matrix& contentM, bool maskMode, int depth = 0);

// Signature of everything in a subtree that changes its pixels, seen from
// the subtree's own content space.
// *backdrop (when given) is set when something in the subtree, outside
// any group of its own, mixes with what lies beneath the subtree (Alpha,
// Erase, Multiply, Add, Screen): such a subtree cannot be drawn apart.
std::uint64_t signature(const Pass& pass, const DisplayObject& o, std::uint64_t h, bool top, int depth = 0,
                        bool* backdrop = nullptr);

}  // namespace engine::render::detail
