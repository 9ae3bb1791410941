// Texts laid out ahead of the frame that shows them: the renderer's budgeted
// preparation at the end of frames, the painter's prepared layouts, and the
// library handing over the texts a symbol can show.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/BitmapData.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/library/Library.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextFieldLook.hpp"
#include "engine/render/TextPainter.hpp"

using namespace engine;
using render::TextLook;
using render::TextPainter;

namespace {

// Texts no other test lays out, so the shared painter has never seen them.
std::string unique(const std::string& what) {
    static int n = 0;
    return what + " (prepared " + std::to_string(++n) + ")";
}

std::shared_ptr<TextField> caption(const std::string& text, double size, double x, double y) {
    auto t = std::make_shared<TextField>();
    t->setText(text);
    TextFormat f;
    f.size = size;
    f.color = 0x223344;
    t->setFormat(f);
    t->setBoxSize(180, size * 1.4);
    t->setPosition(x, y);
    return t;
}

// The bytes a painter draws the text with at a fractional position.
std::vector<unsigned char> pixels(TextPainter& painter, const std::string& text, const TextLook& look) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 60);
    cairo_t* cr = cairo_create(s);
    painter.draw(cr, text, look, 3.25, 4.5, 1);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<unsigned char> out(data, data + std::size_t(cairo_image_surface_get_stride(s)) * 60);
    cairo_surface_destroy(s);
    return out;
}

}  // namespace

TEST(TextPrewarm, AHiddenScreensTextsAreLaidOutWithinTheBudgetAndHitOnTheirFirstFrame) {
    auto stage = std::make_shared<Stage>(400, 200);
    auto screen = std::make_shared<Sprite>();
    stage->addChild(screen);
    auto a = caption(unique("Fox"), 31.5, 10, 10);
    auto b = caption(unique("Welcome in"), 23.25, 10, 80);
    screen->addChild(a);
    auto inner = std::make_shared<Sprite>();
    screen->addChild(inner);
    inner->addChild(b);
    screen->setVisible(false);  // behind the fade

    render::Renderer r;
    r.setPrepareBudget(0);  // one new layout per frame
    auto& painter = TextPainter::shared();
    r.prepareTexts(*screen);
    EXPECT_EQ(r.pendingPreparations(), 2u);
    r.endFrame();  // the frame that built the screen is left alone
    EXPECT_EQ(r.pendingPreparations(), 2u);
    EXPECT_FALSE(painter.isCached(a->text(), render::textLook(*a)));
    r.endFrame();
    EXPECT_EQ(r.pendingPreparations(), 1u);
    EXPECT_TRUE(painter.isCached(a->text(), render::textLook(*a)));
    EXPECT_FALSE(painter.isCached(b->text(), render::textLook(*b)));
    r.endFrame();
    EXPECT_EQ(r.pendingPreparations(), 0u);

    // They wait, unused, through the frames of the fade...
    for (int i = 0; i < 30; ++i) {
        r.drawWindowFrame(*stage, 400, 200);
        r.endFrame();
    }
    ASSERT_TRUE(painter.isCached(b->text(), render::textLook(*b)));
    // ... and the frame that shows them lays nothing out.
    screen->setVisible(true);
    const auto made = painter.layoutsMade();
    r.drawWindowFrame(*stage, 400, 200);
    EXPECT_EQ(painter.layoutsMade(), made);

    // A prepared layout draws what a painter that never prepared it draws.
    TextPainter fresh;
    EXPECT_EQ(pixels(painter, b->text(), render::textLook(*b)), pixels(fresh, b->text(), render::textLook(*b)));
}

TEST(TextPrewarm, PreparedLayoutsWaitABoundedTimeInABoundedNumber) {
    TextPainter painter;
    TextLook look;
    look.size = 17;
    ASSERT_TRUE(painter.prepare("waits", look));
    for (int i = 1; i < TextPainter::PREPARED_TRIMS; ++i) painter.trim();
    EXPECT_TRUE(painter.isCached("waits", look));
    painter.trim();
    EXPECT_FALSE(painter.isCached("waits", look));

    // Once used it is an ordinary layout: gone after a frame without use.
    ASSERT_TRUE(painter.prepare("used", look));
    painter.measure("used", look);
    painter.trim();
    painter.trim();
    EXPECT_FALSE(painter.isCached("used", look));

    // No more than MAX_PREPARED wait at once.
    for (std::size_t i = 0; i < TextPainter::MAX_PREPARED; ++i)
        ASSERT_TRUE(painter.prepare("t" + std::to_string(i), look)) << i;
    EXPECT_FALSE(painter.prepare("one more", look));
    EXPECT_FALSE(painter.isCached("one more", look));
    painter.measure("t0", look);  // shown: no longer waiting
    EXPECT_TRUE(painter.prepare("one more", look));
}

TEST(TextPrewarm, ALibrarySymbolHandsOverTheTextsItCanShowInTheReadersLanguageAndMakesNothing) {
    render::installDisplayServices();
    auto& renderer = render::Renderer::shared();
    renderer.setPrepareBudget(0);
    while (renderer.pendingPreparations() > 0) renderer.endFrame();

    const std::string en = unique("Order up"), zh = unique("上菜了"), tw = unique("上菜囉"), sign = unique("Open"),
                      later = unique("Closed");
    Library lib;
    auto errors = lib.load({{"room.json", R"({"symbols": {
        "Room": {"frames": 3, "children": [
            {"name": "sign", "from": 1, "to": 1, "text": {"text": ")" + sign + R"(", "size": 26, "width": 150, "height": 40}},
            {"name": "back", "from": 3, "text": {"text": ")" + later + R"(", "size": 26, "width": 150, "height": 40}},
            {"symbol": "Panel", "name": "panel"},
            {"symbol": "Panel", "name": "again"}]},
        "Panel": {"children": [{"symbol": "CAP_Order", "name": "cap"}]},
        "CAP_Order": {"caption": {"texts": [")" + en + R"(", ")" + zh + R"(", ")" + tw + R"("], "size": 34, "width": 260, "height": 50}}
    }})", {}}});
    ASSERT_TRUE(errors.empty()) << errors.front();
    int made = 0;
    lib.bindClass("Room", [&made] {
        ++made;
        return std::make_shared<MovieClip>();
    });

    lib.prepareTexts("Room", 2);
    EXPECT_EQ(made, 0);
    // Both texts of the room's frames and the caption's simplified Chinese
    // text, once although the panel shows twice.
    EXPECT_EQ(renderer.pendingPreparations(), 3u);
    while (renderer.pendingPreparations() > 0) renderer.endFrame();

    // The room made afterwards finds its caption's layout ready.
    auto room = lib.createClip("Room");
    ASSERT_TRUE(room);
    auto panel = room->getChild<MovieClip>("panel");
    ASSERT_TRUE(panel);
    auto cap = panel->getChild<MovieClip>("cap");
    ASSERT_TRUE(cap);
    cap->gotoAndStop(2);
    auto text = cap->getChild<TextField>("text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), zh);
    EXPECT_TRUE(TextPainter::shared().isCached(zh, render::textLook(*text)));
    auto signField = room->getChild<TextField>("sign");
    ASSERT_TRUE(signField);
    EXPECT_TRUE(TextPainter::shared().isCached(sign, render::textLook(*signField)));
    TextLook english = render::textLook(*text);
    EXPECT_FALSE(TextPainter::shared().isCached(en, english));

    lib.prepareTexts("NoSuchRoom", 1);  // traced, nothing queued
    EXPECT_EQ(renderer.pendingPreparations(), 0u);
    renderer.setPrepareBudget(render::Renderer::PREPARE_BUDGET_MS);
}
