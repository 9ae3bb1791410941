// A screen fading through a colour: a rectangle over the whole window frame
// is a veil, laid while the frame is copied out, so a fade frame redraws
// nothing beneath it. What the window shows must still be the stage drawn
// afresh, frame after frame, while the veil comes, changes and goes and while
// things move beneath and above it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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

// An odd width, so rows end in pixels the wide blend does not reach.
constexpr int kW = 157, kH = 96;

using test_support::box;

// A room with a guest, a fade laid over the room's screen as the game lays
// it (the topmost child of the screen's parent), and a button bar above.
struct FadeScene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(kW, kH);
    std::shared_ptr<Sprite> screens = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> room = std::make_shared<Sprite>();
    std::shared_ptr<Shape> guest = box(0, 0, 20, 30, 0xCC3322);
    std::shared_ptr<Sprite> fade = std::make_shared<Sprite>();
    std::shared_ptr<Shape> button = box(0, 0, 24, 14, 0x2255EE, 0.6);  // what shows through it shows
    // The same frames copied out two ways: by Cairo into a surface that
    // keeps the last one, and row by row as the window copies them.
    render::Renderer viaCairo, viaRows;
    BitmapData cairoWindow{kW, kH}, rowsWindow{kW, kH};

    FadeScene() {
        stage->color = 0x88BBDD;
        room->addChild(box(0, 60, kW, 36, 0x55AA44));
        room->addChild(box(30.5, 20.25, 50, 40, 0xF0C080));
        guest->setPosition(90.3, 40);
        room->addChild(guest);
        screens->addChild(room);
        fade->graphics().beginFill(0x000000, 1);
        fade->graphics().drawRect(0, 0, kW, kH);
        fade->graphics().endFill();
        fade->setAlpha(0);
        screens->addChild(fade);
        stage->addChild(screens);
        button->setPosition(6, 4);
        stage->addChild(button);
    }

    struct Shown {
        std::vector<render::PixelRect> damage;
        render::Veil veil;
        std::size_t patches = 0;
        std::uint64_t objectsDrawn = 0;  // by this frame
    };

    // One window frame, copied only where it changed; both copies must show
    // the stage drawn afresh, and the rows must lay the veil as Cairo does.
    Shown frame(const std::string& what) {
        viaCairo.renderStage(*stage, cairoWindow.surface(), {}, true);
        cairoWindow.markDirty();
        const std::uint64_t before = viaRows.stats().objectsDrawn;
        const render::WindowFrame& f = viaRows.drawWindowFrame(*stage, kW, kH);
        Shown out{f.damage, f.veil, f.patches.size(), viaRows.stats().objectsDrawn - before};
        for (const render::PixelRect& r : f.damage)
            render::copyFrameRows(f, r, rowsWindow.mutableData() + std::ptrdiff_t(r.y) * rowsWindow.stride() + r.x * 4,
                                  rowsWindow.stride());
        rowsWindow.markDirty();
        auto fresh = viaRows.snapshot(*stage);
        int worst = 0, rowsOff = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::uint32_t p = cairoWindow.getPixel32(x, y), q = fresh->getPixel32(x, y);
                for (int sh : {0, 8, 16})
                    worst = std::max(worst, std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF)));
                if ((rowsWindow.getPixel32(x, y) & 0xFFFFFF) != (p & 0xFFFFFF)) ++rowsOff;
            }
        EXPECT_LE(worst, 1) << what;
        EXPECT_EQ(rowsOff, 0) << what << ": pixels where the rows differ from Cairo's copy";
        viaCairo.endFrame();
        viaRows.endFrame();
        return out;
    }
};

TEST(Veil, AFadeRedrawsNothingBeneathAndShowsWhatAFreshDrawingShows) {
    FadeScene s;
    s.frame("before the fade");
    EXPECT_TRUE(s.frame("still").damage.empty());

    const render::PixelRect all{0, 0, kW, kH};
    for (double a : {0.25, 0.02, 0.3, 0.5, 0.77, 0.999}) {
        s.fade->setAlpha(a);
        FadeScene::Shown f = s.frame("fading, alpha " + std::to_string(a));
        EXPECT_EQ(f.veil.alpha, a);
        ASSERT_EQ(f.damage.size(), 1u);
        EXPECT_EQ(f.damage[0], all) << "a new veil changes all of the frame as it shows";
        EXPECT_EQ(f.patches, 1u) << "the button above the veil";
        // The button is drawn again into its patch, passing through the fade
        // and the screens holding it; the room beneath alone is four objects.
        if (a != 0.25) {
            EXPECT_LE(f.objectsDrawn, 3u) << "nothing beneath the veil is drawn again";
        }
    }
    EXPECT_TRUE(s.frame("a still veil").damage.empty());

    s.guest->setY(s.guest->y() - 7.5);
    s.frame("the guest moves beneath the veil");
    s.button->setPosition(100.5, 70);
    s.frame("the button moves above the veil");

    s.fade->setAlpha(1);
    s.frame("opaque");
    s.guest->setX(20);
    for (const render::PixelRect& r : s.frame("something moved beneath an opaque veil").damage)
        EXPECT_GE(r.y, 66) << "only the button's patch, not the guest at " << r.x << "," << r.y;

    s.fade->setAlpha(0.4);
    s.frame("lightening");
    s.fade->setAlpha(0);
    FadeScene::Shown over = s.frame("the fade is over");
    EXPECT_FALSE(bool(over.veil));
    EXPECT_EQ(over.patches, 0u);
    // The kept frame holds the button again: frames drawn only where the
    // guest moves leave it in place.
    s.guest->setX(60);
    s.frame("after the fade");
    s.button->setX(40);
    s.frame("the button moves after the fade");
}

TEST(Veil, AColouredVeilAndOneHeldByAFadingParentBlendAsCairoDoes) {
    FadeScene s;
    s.fade->graphics().clear();
    s.fade->graphics().beginFill(0xFFFDF0, 0.8);
    s.fade->graphics().drawRect(-20, -10, kW + 40, kH + 20);
    s.fade->graphics().endFill();
    s.fade->setAlpha(0.6);
    s.screens->setAlpha(0.9);
    EXPECT_DOUBLE_EQ(s.frame("a curtain over more than the frame").veil.alpha, 0.8 * 0.6 * 0.9);
    s.screens->setAlpha(0.5);
    EXPECT_TRUE(bool(s.frame("its parent fades").veil));
}

// What is not a veil is drawn as ever, and the frames still match.
TEST(Veil, OnlyAStraightSolidRectangleOverTheWholeFrameIsAVeil) {
    struct Case {
        const char* what;
        std::function<void(FadeScene&)> make;
    };
    const std::vector<Case> cases = {
        {"turned", [](FadeScene& s) { s.fade->setRotation(1); }},
        {"short of the frame", [](FadeScene& s) { s.fade->setX(3); }},
        {"with an outline",
         [](FadeScene& s) {
             s.fade->graphics().clear();
             s.fade->graphics().lineStyle(2, 0xFF0000);
             s.fade->graphics().beginFill(0, 1);
             s.fade->graphics().drawRect(0, 0, kW, kH);
             s.fade->graphics().endFill();
         }},
        {"a rectangle drawn twice (empty under even-odd)",
         [](FadeScene& s) {
             s.fade->graphics().beginFill(0, 1);
             s.fade->graphics().drawRect(0, 0, kW, kH);
             s.fade->graphics().endFill();
         }},
        {"cut by a scroll rectangle above it", [](FadeScene& s) { s.screens->scrollRect = Rect{0, 0, kW / 2.0, kH}; }},
        {"in a group of its own", [](FadeScene& s) { s.fade->blendMode = BlendMode::Layer; }},
        {"under a large panel",
         [](FadeScene& s) { s.stage->addChild(box(0, 0, kW, kH / 2.0, 0x444444)); }},
        {"with nothing beneath it", [](FadeScene& s) { s.screens->removeChild(s.room); }},
    };
    for (const Case& c : cases) {
        FadeScene s;
        s.frame(c.what);
        c.make(s);
        s.fade->setAlpha(0.5);
        EXPECT_FALSE(bool(s.frame(c.what).veil)) << c.what;
        s.fade->setAlpha(0.7);
        s.frame(c.what);
    }
}

// A background that covers the frame is no fade: drawn as ever, only where
// something changes.
TEST(Veil, AnOpaqueBackgroundIsNoVeil) {
    FadeScene s;
    s.fade->setAlpha(1);
    EXPECT_FALSE(bool(s.frame("a background over the room").veil));
    s.button->setX(60);
    FadeScene::Shown moved = s.frame("the button moves over it");
    EXPECT_FALSE(bool(moved.veil));
    for (const render::PixelRect& r : moved.damage) EXPECT_LE(r.width, 60) << "only where the button was and is";
}

}  // namespace
