// The top button bar on a headless stage: its buttons keep to the screen edges
// their anchors name at different screen shapes, taps send the click effect
// before their action, and setAsGame switches Home against the other-app
// buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StoreFixture.hpp"
#include "engine/library/Library.hpp"
#include "engine/testing/Harness.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/core/resetCoreForTests.hpp"
#include "game/events/ExEvent.hpp"
#include "game/ui/common/CrossPromo.hpp"

namespace {

using engine::Point;
using game::CrossPromo;

// Holds a headless stage with the bar on it and a list of the events that reach the stage. Tests
// that check the bar as first made skip start() and build their own harness, since start() makes
// the bar visible.
class BarTest : public StoreTest {
protected:
    // The bar is a singleton that would outlive the test. It is reset here, before the members are
    // destroyed; of those, bar goes before harness because it is declared later.
    ~BarTest() override { CrossPromo::resetForTests(); }

    // A stage of w x h with the bar on it, as the application root lays it out.
    void start(double w, double h, const Device& device = {},
               engine::InputMode mode = engine::InputMode::Touch) {
        // A test may call start() several times, once per input mode or device, so the singletons
        // of the previous pass are dropped before a new stage is built.
        CrossPromo::resetForTests();
        game::resetCoreForTests();
        launch(device);
        engine::testing::Harness::Options o;
        o.stageWidth = w;
        o.stageHeight = h;
        o.inputMode = mode;
        harness = std::make_unique<engine::testing::Harness>(o);
        // loadFile returns the list of problems it met; an empty list means the art is ready. It
        // has to be loaded before the bar is made, or the bar comes out empty.
        const auto errors =
            engine::Library::main().loadFile(engine::testing::Harness::sourceAssets() / "library" / "crosspromo.json");
        ASSERT_TRUE(errors.empty()) << errors.front();
        game::MouseTouch::init("Linux", mode == engine::InputMode::Touch, &harness->stage());
        auto& screen = game::ScreenSolution::getInstance();
        // 1920 x 1080 is the size the art is designed for, and update() gives the real one. Both
        // are set before the bar is made, so it starts from the right scale.
        screen.init(1920, 1080);
        screen.update(w, h);
        bar = CrossPromo::getInstance();
        harness->stage().addChild(bar);
        bar->setVisible(true);
        // Both listeners append to the same list, so comparing the list also checks the order in
        // which the events arrived. Coordinates are cut to whole numbers: a tap at (125.7, 90.2)
        // is recorded as "CLICK_EFFECT 125,90".
        harness->stage().addEventListener(CrossPromo::CLICK_EFFECT, [this](engine::Event& e) {
            const auto* pt = static_cast<game::ExEvent&>(e).field<Point>("pt");
            events.push_back(std::string("CLICK_EFFECT") + (pt ? " " + std::to_string(int(pt->x)) + "," +
                                                                      std::to_string(int(pt->y))
                                                                : " no point"));
        });
        harness->stage().addEventListener(CrossPromo::BACK_2_MAIN, [this](engine::Event& e) {
            // The suffix makes an event sent without bubbling fail the exact string comparison in
            // the tests.
            events.push_back(std::string("Back2Main") + (e.bubbles() ? "" : " not bubbling"));
        });
    }

    std::shared_ptr<engine::DisplayObject> button(const std::string& name) const { return bar->getChildByName(name); }
    // The tap point at the middle of a button, in stage pixels.
    Point middleOf(const std::string& name) const {
        // Bounds are taken in stage space, so the bar's scale and the button's own origin are
        // already accounted for: x 40 and width 120 give a tap at 100.
        const engine::Rect r = button(name)->getBounds(&harness->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    std::unique_ptr<engine::testing::Harness> harness;
    std::shared_ptr<CrossPromo> bar;
    std::vector<std::string> events;
};

// Checks the bar straight from getInstance(), before setAsGame() or setVisible() has touched it.
TEST_F(BarTest, MadeInvisibleWithHomeAndTheHiddenButtonsOff) {
    launch({});
    engine::testing::Harness h;
    ASSERT_TRUE(engine::Library::main()
                    .loadFile(engine::testing::Harness::sourceAssets() / "library" / "crosspromo.json")
                    .empty());
    auto fresh = CrossPromo::getInstance();
    EXPECT_EQ(CrossPromo::getInstance(), fresh);
    EXPECT_FALSE(fresh->visible());
    // All six buttons must exist by name even when hidden; the flag is only their starting
    // visibility.
    const std::pair<const char*, bool> shown[] = {{"btnHome", false},   {"more1", true},   {"more2", true},
                                                  {"btnParent", false}, {"btnMore", false}, {"btnCollection", false}};
    for (const auto& [name, visible] : shown) {
        ASSERT_TRUE(fresh->getChildByName(name)) << name;
        EXPECT_EQ(fresh->getChildByName(name)->visible(), visible) << name;
    }
    auto collection = fresh->getChild<engine::MovieClip>("btnCollection");
    EXPECT_EQ(collection->currentFrame(), 1);
    EXPECT_FALSE(collection->isPlaying());
    // As many anchor entries as there are buttons in the table above.
    EXPECT_EQ(fresh->ars().size(), 6u);
    ASSERT_TRUE(fresh->cpItemsLayer());
    // The item layer has the highest child index, so it comes after all the buttons, and it starts
    // empty.
    EXPECT_EQ(fresh->getChildAt(fresh->numChildren() - 1), fresh->cpItemsLayer());
    EXPECT_EQ(fresh->cpItemsLayer()->numChildren(), 0);
    EXPECT_EQ(fresh->links().at("more1"), "market://details?id=com.brisvane.apps.fernwickle.velkor");
    EXPECT_EQ(fresh->links().at("more2"), "market://details?id=com.brisvane.apps.pindletop.velkor");
}

// One screen size with the places and the common scale the three shown buttons must end up with
// there.
struct ShapeRow {
    const char* name;
    double w, h;
    // Where each button's origin lands, in screen pixels, and its scale.
    Point home, more1, more2;
    double scale;
    friend void PrintTo(const ShapeRow& r, std::ostream* os) { *os << r.name; }
};

class BarLayout : public BarTest, public ::testing::WithParamInterface<ShapeRow> {};

// Checks position and scale against the table, then separately that the drawn bounds stay on the
// screen, since an origin in the right place does not prove that the art around it fits.
TEST_P(BarLayout, ButtonsKeepToTheirEdges) {
    const ShapeRow& r = GetParam();
    start(r.w, r.h);
    // The small tolerance absorbs floating-point rounding in places such as 90 * 2048 / 1920 = 96.
    const auto near = [](Point got, Point want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-6) << what;
        EXPECT_NEAR(got.y, want.y, 1e-6) << what;
    };
    near({button("btnHome")->x(), button("btnHome")->y()}, r.home, "btnHome");
    near({button("more1")->x(), button("more1")->y()}, r.more1, "more1");
    near({button("more2")->x(), button("more2")->y()}, r.more2, "more2");
    // Only these three are looked at; the other buttons stay hidden in both modes.
    for (const char* name : {"btnHome", "more1", "more2"}) {
        EXPECT_NEAR(button(name)->scaleX(), r.scale, 1e-9) << name;
        // Every shown button lies wholly on the screen.
        const engine::Rect b = button(name)->getBounds(&harness->stage());
        EXPECT_GE(b.x, 0) << name;
        EXPECT_GE(b.y, 0) << name;
        EXPECT_LE(b.x + b.width, r.w) << name;
        EXPECT_LE(b.y + b.height, r.h) << name;
    }
}

// Design places: btnHome (100, 90), more1 (130, 985), more2 (1790, 985).
INSTANTIATE_TEST_SUITE_P(
    Table, BarLayout,
    ::testing::Values(
        // Wide phone: scaleX 1.25, scaleY 1, scale 1. Home keeps 90 px to the
        // top and 100/1920 of the width; more2 keeps 130 px to the right edge
        // and 95 px to the bottom.
        ShapeRow{"WidePhone2400x1080", 2400, 1080, {125, 90}, {162.5, 985}, {2270, 985}, 1},
        // Tablet: scaleX 2048/1920, scaleY 1536/1080, scale 2048/1920.
        ShapeRow{"Tablet2048x1536", 2048, 1536, {100 * 2048.0 / 1920, 90 * 2048.0 / 1920},
                 {130 * 2048.0 / 1920, 1536 - 95 * 2048.0 / 1920}, {2048 - 130 * 2048.0 / 1920, 1536 - 95 * 2048.0 / 1920},
                 2048.0 / 1920},
        ShapeRow{"Design1920x1080", 1920, 1080, {100, 90}, {130, 985}, {1790, 985}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarTest, ResizeMovesTheButtonsAgain) {
    start(1920, 1080);
    // The bar is not told about the new size directly; updating the screen solution alone has to
    // move it. On the wider stage more2 stays 130 from the right edge (2400 - 130 = 2270) and Home
    // goes to 100 * 1.25 = 125.
    harness->stage().setSize(2400, 1080);
    game::ScreenSolution::getInstance().update(2400, 1080);
    EXPECT_DOUBLE_EQ(button("more2")->x(), 2270);
    EXPECT_DOUBLE_EQ(button("btnHome")->x(), 125);
}

TEST_F(BarTest, HomeTapSendsClickEffectThenBack2Main) {
    // Touch and mouse input must give the same two events in the same order, so the whole scene is
    // rebuilt for each mode.
    for (auto mode : {engine::InputMode::Touch, engine::InputMode::Mouse}) {
        SCOPED_TRACE(mode == engine::InputMode::Touch ? "touch" : "mouse");
        events.clear();
        start(2400, 1080, {}, mode);
        bar->setAsGame(true);
        const Point p = middleOf("btnHome");
        harness->tap(p);
        // The expected text cuts the coordinates to whole numbers exactly as the listener in
        // start() does.
        EXPECT_EQ(events, (std::vector<std::string>{
                              "CLICK_EFFECT " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)), "Back2Main"}));
    }
}

TEST_F(BarTest, HiddenHomeTakesNoTap) {
    start(1920, 1080);
    bar->setAsGame(false);
    // This is Home's place at the design size, where the scale is 1. A hidden button must not even
    // send the click effect.
    harness->tap(Point{100, 90});
    EXPECT_TRUE(events.empty());
}

// A device maker string and whether a tap should reach the store there.
struct MoreRow {
    const char* manufacturer;
    bool opens;
};

// On the desktop both taps still send their click effect, so the buttons do respond and only the
// store call is left out.
TEST_F(BarTest, OtherAppButtonsOpenTheirStorePagesOnAndroid) {
    for (const MoreRow& row : {MoreRow{ANDROID, true}, MoreRow{DESKTOP, false}}) {
        SCOPED_TRACE(row.manufacturer);
        events.clear();
        Device d;
        d.manufacturer = row.manufacturer;
        start(1920, 1080, d);
        // Outside a game the two other-app buttons are shown, so they can be tapped.
        bar->setAsGame(false);
        harness->tap(middleOf("more1"));
        harness->tap(middleOf("more2"));
        ASSERT_EQ(events.size(), 2u);
        // rfind with position 0 is a starts-with test; the coordinates after the prefix don't
        // matter here.
        EXPECT_EQ(events[0].rfind("CLICK_EFFECT ", 0), 0u);
        const auto calls = extension->callsOf("gotoMarket");
        if (row.opens) {
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_EQ(calls[0].args[0].asString(), "market://details?id=com.brisvane.apps.fernwickle.velkor");
            EXPECT_EQ(calls[1].args[0].asString(), "market://details?id=com.brisvane.apps.pindletop.velkor");
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST_F(BarTest, SetAsGameSwitchesHomeAgainstTheOtherApps) {
    start(1920, 1080);
    struct Row {
        bool game;
        bool home, more;
    };
    // The third row repeats the first to show that the switch works in both directions and leaves
    // nothing behind from the mode before.
    for (const Row& r : {Row{true, true, false}, Row{false, false, true}, Row{true, true, false}}) {
        bar->setAsGame(r.game);
        EXPECT_EQ(button("btnHome")->visible(), r.home);
        EXPECT_EQ(button("more1")->visible(), r.more);
        EXPECT_EQ(button("more2")->visible(), r.more);
        for (const char* hidden : {"btnParent", "btnMore", "btnCollection"}) EXPECT_FALSE(button(hidden)->visible());
    }
}

// Without the library the singleton is still returned, hidden and with no anchors, and setAsGame()
// must cope with the buttons not being there. The missing symbol is reported in the trace.
TEST_F(BarTest, MissingArtGivesAnEmptyBar) {
    launch({});
    engine::testing::Harness h;  // no library loaded
    auto empty = CrossPromo::getInstance();
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->visible());
    empty->setAsGame(true);
    EXPECT_TRUE(empty->ars().empty());
    EXPECT_TRUE(h.traced("CrossPromo: symbol 'CrossPromo' missing"));
}

}  // namespace
