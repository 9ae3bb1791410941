#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Geometry.hpp"

typedef struct _PangoLayout PangoLayout;

namespace engine::render {

enum class TextAlign { Left, Center, Right };

// How one text run looks. Sizes are pixels in the text's own coordinates.
struct TextLook {
    std::string font;  // family; empty = the default Latin face
    // The reader's language ("en", "zh-CN", "zh-TW"): which Chinese face and
    // regional glyph forms a text gets. Empty: simplified Chinese forms.
    std::string language;
    double size = 12;
    std::uint32_t color = 0;  // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;        // extra pixels between lines
    double letterSpacing = 0;  // extra pixels between characters
    // Wrap at this width in pixels; 0 or less keeps every line whole.
    double wrapWidth = 0;
    // Width of the box the lines are aligned in; 0 or less aligns to the widest line.
    double boxWidth = 0;
};

// Size of laid-out text in pixels, without any gutter.
struct TextMetrics {
    double width = 0;
    double height = 0;
    int lines = 0;
};

// Lays text out with Pango and draws it with Cairo. Latin text uses DejaVu
// Sans unless a font is named; characters a face lacks (Chinese) fall back to
// Noto Sans CJK, whose bold faces are real (SC, or TC for a traditional
// Chinese language), then to WenQuanYi Micro Hei, then to whatever
// fontconfig offers. Glyph positions are not rounded and hinting is off, so
// text scales and moves smoothly and looks the same at any transform.
//
// Layouts are cached by look and text, so drawing the same caption every frame
// lays it out once.
class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The painter the renderer and text fields share (single-threaded).
    static TextPainter& shared();

    TextMetrics measure(std::string_view text, const TextLook& look);
    // Box of the pixels draw() can touch, relative to its (x, y).
    Rect inkBounds(std::string_view text, const TextLook& look);
    // Characters of the text that no installed face can show (drawn as boxes).
    int missingGlyphs(std::string_view text, const TextLook& look);
    // The face the text's first character is drawn with: its family and its
    // own weight (a face drawn bold without a bold weight of its own is
    // emboldened by the rasteriser, which smears dense glyphs).
    struct Face {
        std::string family;
        int weight = 0;  // 400 regular, 700 bold
    };
    Face faceOf(std::string_view text, const TextLook& look);
    // Draws with the top-left corner of the first line at (x, y) in user
    // space; alpha multiplies the colour's opacity; in mask mode the glyphs
    // cover fully whatever their colour.
    void draw(cairo_t* cr, std::string_view text, const TextLook& look, double x, double y, double alpha,
              bool maskMode = false);

    // Lays the text out now (shaping, fonts, extents), so that the first
    // measure or draw of it finds the layout ready. A prepared layout that is
    // not used stays through PREPARED_TRIMS trims, then goes; at most
    // MAX_PREPARED wait at once (false, and nothing is done, beyond that).
    bool prepare(std::string_view text, const TextLook& look);
    static constexpr int PREPARED_TRIMS = 96;
    static constexpr std::size_t MAX_PREPARED = 1024;
    // Whether a layout of the text is cached (nothing is laid out or marked used).
    bool isCached(std::string_view text, const TextLook& look) const;
    // Layouts made so far (cache misses), for tests and benchmarks.
    std::uint64_t layoutsMade() const;

    // Drops cached layouts not used since the previous call (prepared ones
    // once their trims are over).
    void trim();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
