/*
 * MouseTouch keeps one mode for the whole program. init chooses it from the system name and touch
 * support and passes it on to the stage. After that, listeners are registered under mouse names,
 * and in touch mode these are translated to their touch counterparts. init therefore has to come
 * before any listener is added, and the fixtures reset the mode after each test so that it does
 * not leak into the next.
 */
#include "game/MouseTouch.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/system/Clock.hpp"
#include "tests/support/CaseName.hpp"

namespace {

using game::MouseTouch;

struct ModeCase {
    const char* os;
    bool touch;
    // The expected mode, not an input.
    bool touchMode;
};

class MouseTouchMode : public ::testing::TestWithParam<ModeCase> {
protected:
    // The mode is static and would outlive the test and its stage.
    void TearDown() override { MouseTouch::resetForTests(); }
};

TEST_P(MouseTouchMode, TouchNamesOnlyWithTouchSupportOffWindows) {
    engine::Stage stage;
    MouseTouch::init(GetParam().os, GetParam().touch, &stage);
    EXPECT_EQ(MouseTouch::touchMode(), GetParam().touchMode);
    // The stage must be in the same mode, or it would send events under names nobody listens for.
    EXPECT_EQ(stage.inputMode(), GetParam().touchMode ? engine::InputMode::Touch : engine::InputMode::Mouse);
    // clang-format off
    const std::pair<const char*, const char*> names[] = {
        {"mouseDown", "touchBegin"}, {"mouseMove", "touchMove"}, {"mouseUp", "touchEnd"},
        {"click", "touchTap"},       {"rollOut", "touchOut"},    {"rollOver", "touchOver"}};
    // clang-format on
    for (auto [mouse, touch] : names) {
        EXPECT_EQ(MouseTouch::eventName(mouse), GetParam().touchMode ? touch : mouse);
    }
    // A name without a touch counterpart passes through unchanged in both modes.
    EXPECT_EQ(MouseTouch::eventName("enterFrame"), "enterFrame");
}

// Touch mode needs touch support and a system that is not Windows. Windows 10 with touch stays in
// mouse mode, while an empty name with touch support counts as not Windows.
INSTANTIATE_TEST_SUITE_P(Table, MouseTouchMode,
                         ::testing::Values(ModeCase{"iPhone OS 16.1", true, true},
                                           ModeCase{"Linux 4.19 armv8", true, true},
                                           ModeCase{"Windows 10", true, false},
                                           ModeCase{"Linux 6.1.0 x86_64", false, false},
                                           ModeCase{"Windows 10", false, false}, ModeCase{"", true, true}),
                         [](const auto& info) {
                             const ModeCase& c = info.param;
                             // Looks at the first character, so an empty system name gives "no
                             // OS". The ending keeps the two Windows 10 rows apart, since test
                             // names must be unique.
                             return test_support::caseName(std::string(*c.os ? c.os : "no OS") +
                                                           (c.touch ? " touch" : " mouse"));
                         });

// A listener registered for "click" hears what a player's press and release
// give in each mode: a mouse click, or a tap with its touch point id.
struct Button : std::enable_shared_from_this<Button> {
    // Event types as they arrived, which shows the translated name and not the one registered.
    std::vector<std::string> heard;
    std::vector<int> ids;
    void onClick(engine::PointerEvent& e) {
        heard.push_back(e.type());
        ids.push_back(e.pointId());
    }
};

class MouseTouchClick : public ::testing::Test {
protected:
    void SetUp() override {
        // A manual clock stands still unless told to move, so real time has no part in these
        // tests.
        engine = std::make_unique<engine::Engine>(std::make_shared<engine::system::ManualClock>());
        view = std::make_shared<engine::Sprite>();
        // The sprite needs a filled area to be hit. The square covers 0 to 100 both ways, so the
        // presses at 50 and at 10 land on it.
        view->graphics().beginFill(0xff0000);
        view->graphics().drawRect(0, 0, 100, 100);
        view->graphics().endFill();
        engine->stage().addChild(view);
    }
    void TearDown() override { MouseTouch::resetForTests(); }

    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<engine::Sprite> view;
};

TEST_F(MouseTouchClick, MouseModeHearsClicks) {
    // Touch support is on, yet Windows keeps the mouse names.
    MouseTouch::init("Windows 10", true, &engine->stage());
    auto b = std::make_shared<Button>();
    MouseTouch::addEventListener(*view, "click", &Button::onClick, b);
    engine->stage().mouseDown({50, 50});
    engine->stage().mouseUp({50, 50});
    EXPECT_EQ(b->heard, (std::vector<std::string>{"click"}));
    // Removal takes the same mouse name, method and receiver as the registration, and returns true
    // when it found the listener. The second click then adds nothing, so the count stays at 1.
    EXPECT_TRUE(MouseTouch::removeEventListener(*view, "click", &Button::onClick, b.get()));
    engine->stage().mouseDown({50, 50});
    engine->stage().mouseUp({50, 50});
    EXPECT_EQ(b->heard.size(), 1u);
}

TEST_F(MouseTouchClick, TouchModeHearsTapsWithTheirPointId) {
    MouseTouch::init("Linux", true, &engine->stage());
    auto b = std::make_shared<Button>();
    MouseTouch::addEventListener(*view, "click", &Button::onClick, b);
    // The id given at the beginning of the touch must reach the listener through the tap made from
    // it.
    engine->stage().touchBegin(3, {50, 50});
    engine->stage().touchEnd(3, {50, 50});
    EXPECT_EQ(b->heard, (std::vector<std::string>{"touchTap"}));
    EXPECT_EQ(b->ids, (std::vector<int>{3}));
    EXPECT_TRUE(MouseTouch::removeEventListener(*view, "click", &Button::onClick, b.get()));
}

TEST_F(MouseTouchClick, FunctionListenerWithAReceiver) {
    MouseTouch::init("Linux", true, &engine->stage());
    auto owner = std::make_shared<int>(0);
    // A lambda cannot be compared with another, so this form returns an id for the removal. The
    // lambda may hold a bare pointer because `owner` stays alive until the end of the test.
    auto id = MouseTouch::addEventListener(*view, "mouseDown", owner, [o = owner.get()](engine::Event&) { ++*o; });
    engine->stage().touchBegin(1, {10, 10});
    engine->stage().touchEnd(1, {10, 10});
    // "mouseDown" became "touchBegin", so the begin counts and the end does not.
    EXPECT_EQ(*owner, 1);
    EXPECT_TRUE(MouseTouch::removeEventListener(*view, "mouseDown", id));
}

}  // namespace
