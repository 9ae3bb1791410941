#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/display/DisplayObject.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    std::string font = "sans";
    double size = 24;            // pixels
    std::uint32_t color = 0;     // 0xRRGGBB
    TextAlign align = TextAlign::Left;
    bool bold = false;
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// A box of UTF-8 text, drawn by the renderer (Pango) with the format's font;
// CJK text falls back to the packaged CJK font. The box is (0, 0, width,
// height); hit tests and bounds use the box, never the glyphs.
class TextField : public DisplayObject {
public:
    const std::string& text() const { return text_; }
    void setText(std::string t);
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& f);

    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    void setBoxSize(double w, double h);

    bool wordWrap = false;
    bool multiline = false;
    bool selectable = false;

    // Size of the laid-out text in pixels; measured by the installed measurer
    // (the renderer installs Pango's), else estimated from the font size.
    double textWidth() const;
    double textHeight() const;
    using Measurer = std::function<Point(const TextField&)>;
    static void setMeasurer(Measurer m);

    // The texts of `root`'s subtree, shown or not, will show soon (the next
    // screen of a change): the installed preparer (the renderer's) copies
    // them and lays them out ahead, in the spare time of the coming frames.
    // Does nothing without a preparer; never changes what is drawn.
    static void prepareTexts(const DisplayObject& root);
    using Preparer = std::function<void(const DisplayObject&)>;
    static void setPreparer(Preparer p);

    // Bumps on every change of text, format or box.
    std::uint64_t version() const { return version_; }

    Rect contentBounds(bool withStroke) const override { return {0, 0, boxW_, boxH_}; }
    bool hitTestLocal(Point local, bool shapeFlag) const override;
    bool isInteractive() const override { return true; }
    const TextField* asTextField() const override { return this; }

private:
    std::string text_;
    TextFormat format_;
    double boxW_ = 100, boxH_ = 100;
    std::uint64_t version_ = 0;
};

}  // namespace engine
