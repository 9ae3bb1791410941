// An opaque panel (a book's cover over the room) hides what lies beneath it:
// a window frame draws a damaged box inside the panel from the panel up. What
// the window shows must still be the stage drawn afresh (to the unit of
// rounding a kept raster may differ by) while things change on the panel and
// move beneath it; whatever could let something beneath show through is
// drawn as ever.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/BitmapData.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"
#include "tests/support/Shapes.hpp"

namespace {

using namespace engine;
using test_support::box;

constexpr int kW = 157, kH = 96;
constexpr int kBeneath = 12;  // the room's objects under the pages

// A room with a guest walking about, and a book over it: a rounded cover
// with an outline (a quarter-pixel off the pixel grid) and two pages on it.
struct BookScene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(kW, kH);
    std::shared_ptr<Sprite> room = std::make_shared<Sprite>();
    std::shared_ptr<Shape> guest = std::make_shared<Shape>();
    std::shared_ptr<Sprite> book = std::make_shared<Sprite>();
    std::shared_ptr<Shape> cover = std::make_shared<Shape>();
    std::shared_ptr<Shape> left = box(30, 25, 40, 45, 0xFFF8EA);
    std::shared_ptr<Shape> right = box(80, 25, 40, 45, 0xFFF8EA);
    render::Renderer renderer;

    explicit BookScene(double coverFillAlpha = 1) {
        stage->color = 0x88BBDD;
        room->addChild(box(0, 0, kW, kH, 0x55AA44));
        for (int i = 0; i < kBeneath - 2; ++i) room->addChild(box(25 + 9.5 * i, 30 + (i % 3) * 10, 8, 8, 0x224466));
        guest->graphics().lineStyle(2, 0x331100);
        guest->graphics().beginFill(0xCC3322);
        guest->graphics().drawEllipse(0, 0, 20, 14);
        guest->graphics().endFill();
        guest->setPosition(40.3, 40.6);
        room->addChild(guest);
        stage->addChild(room);
        cover->graphics().lineStyle(3, 0x4A1A0A);
        cover->graphics().beginFill(0x8A3E1A, coverFillAlpha);
        cover->graphics().drawRoundRect(10.5, 8.25, 130, 80, 24);
        cover->graphics().endFill();
        book->addChild(cover);
        book->addChild(left);
        book->addChild(right);
        stage->addChild(book);
    }

    // One window frame: it must be the stage drawn afresh. Returns the
    // objects it drew.
    std::uint64_t frame(const std::string& what) {
        const std::uint64_t before = renderer.stats().objectsDrawn;
        const render::WindowFrame& f = renderer.drawWindowFrame(*stage, kW, kH);
        const std::uint64_t drawn = renderer.stats().objectsDrawn - before;
        EXPECT_FALSE(bool(f.veil)) << what;
        BitmapData shown(kW, kH);
        const int stride = cairo_image_surface_get_stride(f.pixels);
        for (int y = 0; y < kH; ++y)
            std::memcpy(shown.mutableData() + std::ptrdiff_t(y) * shown.stride(),
                        cairo_image_surface_get_data(f.pixels) + std::ptrdiff_t(y) * stride, std::size_t(kW) * 4);
        shown.markDirty();
        auto fresh = renderer.snapshot(*stage);
        int worst = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::uint32_t p = shown.getPixel32(x, y), q = fresh->getPixel32(x, y);
                for (int sh : {0, 8, 16})
                    worst = std::max(worst, std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF)));
            }
        EXPECT_LE(worst, 1) << what << ": unlike a fresh drawing";
        renderer.endFrame();
        return drawn;
    }

    // The pages fade in while the guest walks beneath them; each frame's
    // drawn objects.
    std::vector<std::uint64_t> fadeIn(const std::string& what) {
        frame(what + ": first frame");
        std::vector<std::uint64_t> drawn;
        for (double a : {0.1, 0.35, 0.6, 0.85, 1.0}) {
            left->setAlpha(a);
            right->setAlpha(a);
            guest->setX(guest->x() + 0.37);
            drawn.push_back(frame(what + ", pages at alpha " + std::to_string(a)));
        }
        return drawn;
    }
};

TEST(Occluder, WhatLiesBeneathAnOpaquePanelIsNotDrawnAndTheFrameIsTheFreshDrawing) {
    BookScene s;
    for (std::uint64_t drawn : s.fadeIn("an opaque cover"))
        // Each damaged box: the book, the cover and the pages on it; the
        // room beneath alone is more than that.
        EXPECT_LT(drawn, std::uint64_t(kBeneath)) << "the room beneath the cover is drawn again";
}

// Where anything beneath could show through the panel, it is drawn, and the
// frames still match.
TEST(Occluder, APanelThatLetsAnythingThroughHidesNothing) {
    struct Case {
        const char* what;
        double fillAlpha;
        std::function<void(BookScene&)> make;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"the book nearly opaque", 1, [](BookScene& s) { s.book->setAlpha(0.98); }},
        {"the cover's fill nearly opaque", 0.99, [](BookScene&) {}},
        {"the cover turned", 1, [](BookScene& s) { s.cover->setRotation(0.5); }},
        {"the book in a group of its own", 1, [](BookScene& s) { s.book->blendMode = BlendMode::Layer; }},
        {"the book cut by a scroll rectangle", 1, [](BookScene& s) { s.book->scrollRect = Rect{0, 0, 50, kH}; }},
        {"a curve for a cover",
         1,
         [](BookScene& s) {
             s.cover->graphics().clear();
             s.cover->graphics().beginFill(0x8A3E1A);
             s.cover->graphics().drawEllipse(-40, -40, 240, 180);
             s.cover->graphics().endFill();
         }},
    };
    // clang-format on
    for (const Case& c : cases) {
        BookScene s(c.fillAlpha);
        c.make(s);
        for (std::uint64_t drawn : s.fadeIn(c.what)) EXPECT_GE(drawn, std::uint64_t(kBeneath)) << c.what;
    }
}

}  // namespace
