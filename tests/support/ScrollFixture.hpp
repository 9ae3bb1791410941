/*
 * Puts a scrolling panel on the stage of a headless harness and records how its base class
 * responds to touches. The fixture builds the panel from an inline JSON library bound to the
 * ScrollBase subclass, then each test steps the clock by exact amounts and reads the log and point
 * lists that the overrides filled. The tween manager and the game core are global, so both are
 * reset before and after each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/MouseTouch.hpp"
#include "game/core/Ticker.hpp"
#include "game/core/resetCoreForTests.hpp"
#include "game/ui/base/ScrollBase.hpp"

namespace scroll_test {

// A drag-out copy that turns itself and so is not moved by the list: it
// answers the numeric property "rotating".
class RotatingCopy : public engine::MovieClip {
public:
    bool getNumber(std::string_view name, double& out) const override {
        if (name == "rotating") {
            out = 1;
            return true;
        }
        return MovieClip::getNumber(name, out);
    }
};

// A panel of ten 100 x 100 items, one every 120 down the list, seen through a
// 200 x 400 window; offsets 0 to 800. The panel stands at (100, 50) on the
// stage and records what the base reports to it.
class TestScroll : public game::ScrollBase {
public:
    static constexpr const char* SYMBOL = "TestPanel";

    std::vector<std::string> log;
    // Points in call order, exactly as the base passed them; the recording overrides do nothing
    // else with them.
    std::vector<engine::Point> dragPts, movePts;
    // Shares ownership of the copy, so a test can still inspect it after dragedItem is let go.
    std::shared_ptr<engine::DisplayObject> releasedCopy;
    // Read when a drag begins, so set it before the touch that starts one.
    bool rotatingCopy = false;

    using ScrollBase::dragedItem;
    using ScrollBase::globalTouchedPt;
    using ScrollBase::listView;
    using ScrollBase::maxVal;
    using ScrollBase::minVal;
    using ScrollBase::onStop;
    using ScrollBase::scrollSpeed;
    using ScrollBase::touchedItem;

protected:
    // The base runs first so that its own settings cannot overwrite these. Ten steps of 120 make
    // 1200, less the 400 window gives 800; at that offset the last item ends at 1080 + 100 - 800 =
    // 380, leaving 20 free below it.
    void initConfig() override {
        ScrollBase::initConfig();
        viewRect = {0, 0, 200, 400};
        maxVal = 800;
    }
    // Needs touchedItem to be set by the time of the call; an entry reads "click item3".
    void onClick() override { log.push_back("click " + touchedItem->name()); }
    // "drag" is logged before the copy is made, so the entry appears even when no copy results.
    // The copy becomes a child of the panel itself, not of the list.
    void setAsDrag() override {
        ScrollBase::setAsDrag();
        log.push_back("drag");
        dragedItem = rotatingCopy ? std::make_shared<RotatingCopy>() : newInstanceOf(*touchedItem);
        if (!dragedItem) return;
        dragedItem->setPosition(lastPt);
        addChild(dragedItem);
    }
    void updateDrag(engine::Point p) override { dragPts.push_back(p); }
    void updateMove(engine::Point p) override { movePts.push_back(p); }
    void onDragStop() override {
        log.push_back("dragStop");
        releasedCopy = dragedItem;
    }
    // Logged before the base acts, so entries caused by the base's handling follow "moveStop".
    void onMoveStop() override {
        log.push_back("moveStop");
        ScrollBase::onMoveStop();
    }
};

// Item k lies at y = 120k, and the two symbols alternate, so even items are TestItemA and odd ones
// TestItemB.
inline const char* kPanelLibrary = R"({"symbols": {
  "TestItemA": {"children": [{"name": "box", "shape": {"type": "rect", "x": 0, "y": 0, "width": 100, "height": 100, "fill": "#88CC88"}}]},
  "TestItemB": {"children": [{"name": "box", "shape": {"type": "rect", "x": 0, "y": 0, "width": 100, "height": 100, "fill": "#CC8888"}}]},
  "TestList": {"children": [
    {"symbol": "TestItemA", "name": "item0", "x": 20, "y": 0},
    {"symbol": "TestItemB", "name": "item1", "x": 20, "y": 120},
    {"symbol": "TestItemA", "name": "item2", "x": 20, "y": 240},
    {"symbol": "TestItemB", "name": "item3", "x": 20, "y": 360},
    {"symbol": "TestItemA", "name": "item4", "x": 20, "y": 480},
    {"symbol": "TestItemB", "name": "item5", "x": 20, "y": 600},
    {"symbol": "TestItemA", "name": "item6", "x": 20, "y": 720},
    {"symbol": "TestItemB", "name": "item7", "x": 20, "y": 840},
    {"symbol": "TestItemA", "name": "item8", "x": 20, "y": 960},
    {"symbol": "TestItemB", "name": "item9", "x": 20, "y": 1080}]},
  "TestPanel": {"children": [
    {"name": "bg", "shape": {"type": "rect", "x": 0, "y": 0, "width": 200, "height": 400, "fill": "#EEEEEE"}},
    {"symbol": "TestList", "name": "list"}]},
  "SlidePage": {"children": [
    {"name": "bg", "shape": {"type": "rect", "x": 0, "y": 0, "width": 400, "height": 1000, "fill": "#DDEEFF"}}]}
}})";

// Touch input with point ids, the game's Ticker on the stage, tweens moved by
// the frame loop, and frames of an exact length so speeds and ticks are exact.
class ScrollFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::resetCoreForTests();
        engine::tween::TweenManager::global().clear();
        game::MouseTouch::init("Linux", true, &h.stage());
        game::Ticker::getInstance().init(h.engine().stageShared(), h.engine().clockShared());
        hook_ = h.engine().addFrameHook([](double now) { engine::tween::TweenManager::global().advance(now); });
        engine::Library::Source src;
        src.fileName = "scroll-test.json";
        src.text = kPanelLibrary;
        for (auto& e : h.library().load({src})) ADD_FAILURE() << e;
        // Binding comes before create, which needs the symbol tied to the class to return a
        // TestScroll.
        h.library().bindClass<TestScroll>(TestScroll::SYMBOL);
        panel = h.library().create<TestScroll>(TestScroll::SYMBOL);
        // A failure here ends SetUp before the null panel is used and skips the test body;
        // TearDown still runs.
        ASSERT_TRUE(panel);
        panel->setPosition(100, 50);
        h.stage().addChild(panel);
        frame(20);
    }
    void TearDown() override {
        // The tween manager outlives the test, so leftover tweens are cleared too.
        h.engine().removeFrameHook(hook_);
        engine::tween::TweenManager::global().clear();
        game::resetCoreForTests();
    }

    // The clock moves first, so the frame already sees the new time.
    void frame(double ms) {
        h.clock().advance(ms);
        h.engine().runFrame();
    }
    void frames(int n, double ms) {
        for (int i = 0; i < n; ++i) frame(ms);
    }
    // Stage point of item k's centre at the current offset (x 170).
    engine::Point itemCentre(int k) const { return {170, 50 + 120.0 * k + 50 - panel->offset()}; }

    // Declared before the panel and so destroyed after the fixture's reference to it.
    engine::testing::Harness h;
    std::shared_ptr<TestScroll> panel;
    engine::Engine::HookId hook_ = 0;
};

}  // namespace scroll_test
