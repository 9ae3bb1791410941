#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/LogApp.hpp"
#include "game/MouseTouch.hpp"
#include "game/TPL_RE.hpp"
#include "game/clips/LangCaption.hpp"
#include "game/clips/areusure_1505.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/Ticker.hpp"
#include "game/core/resetCoreForTests.hpp"
#include "game/events/ExEvent.hpp"
#include "game/ui/bindDormantPieces.hpp"
#include "game/ui/common/AbortConfirm.hpp"
#include "game/ui/common/Collections.hpp"
#include "tests/support/Logged.hpp"

namespace dormant_test {

// A customer clip with short, known frames and the reports of the real ones:
// bubbling "CustomerEvent" with "action" from scripts that do not stop it.
//   walk 2, wait 10, eat 11 (EatComplete at 14), happy 16 (HappyComplete 18),
//   lajiao 20 (LaJiaoComplete 22), jieme 24 (JieMeComplete 26),
//   leave 28 (LeaveComplete 32), leaveAngry 34 (LeaveComplete 38), 40 frames.
class ScriptedAnimal : public engine::MovieClip {
public:
    // clang-format off
    static constexpr std::pair<int, const char*> kReports[] = {
        {14, "EatComplete"},   {18, "HappyComplete"}, {22, "LaJiaoComplete"},
        {26, "JieMeComplete"}, {32, "LeaveComplete"}, {38, "LeaveComplete"}};
    // clang-format on

    void onCreated() override {
        MovieClip::onCreated();
        for (auto [frame, action] : kReports) {
            std::string a = action;
            addFrameScript(frame, weak_from_this(), [this, a] {
                game::ExEvent e("CustomerEvent", game::ExEvent::Object{{"action", a}}, true);
                dispatchEvent(e);
            });
        }
    }
};

inline constexpr const char* kAnimalNames[] = {"狐狸动画_73", "狗动画_140", "古牧狗动画_306", "熊猫动画_342",
                                                "章鱼动画_384"};

// Test clips loaded with the dormant pieces' own file: the five customer clips
// (ScriptedAnimal) under the names the eating scene places, a recipe picture
// TPL_RE of 10 frames, each a 100 x 80 box centred on its origin, and the test
// recipe list as the hall places it (a list holding one placed item) and the
// confirmation's question caption.
inline std::string testLibrary() {
    std::string animal = R"({"frames": 40, "stops": [1],
      "labels": {"walk": 2, "wait": 10, "eat": 11, "happy": 16, "lajiao": 20, "jieme": 24, "leave": 28, "leaveAngry": 34},
      "children": [{"name": "look", "shape": {"type": "circle", "x": 0, "y": 0, "radius": 60, "fill": "#E8742A"}}]})";
    std::string s = R"({"symbols": {)";
    for (const char* name : kAnimalNames) s += "\"" + std::string(name) + "\": " + animal + ",";
    s += R"("TPL_RE": {"frames": 10, "stops": "all", "children": [
      {"name": "box", "shape": {"type": "rect", "x": -50, "y": -40, "width": 100, "height": 80, "fill": "#F29BB8"}}]},
    "SelectReceip_List": {"children": [
      {"name": "sample", "shape": {"type": "rect", "x": 0, "y": 0, "width": 244, "height": 576, "fill": "#FFFFFF"}}]},
    "SelectReceip": {"children": [{"symbol": "SelectReceip_List", "name": "list"}]},
    "areusure_1505": {"caption": {"texts": ["Are you sure?", "确定吗？", "確定嗎？"], "width": 400, "height": 60}}
    }})";
    return s;
}

// Every singleton the dormant pieces touch, back to its state at start.
inline void resetDormantState() {
    game::AbortConfirm::resetForTests();
    game::Collections::resetForTests();
    game::SoundCtrller::resetForTests();
    game::LogApp::resetForTests();
    engine::tween::TweenManager::global().clear();
    game::resetCoreForTests();
}

// A headless run with the game services, the dormant pieces' clips
// (assets/library/dormant.json) with their classes and the test clips above,
// the game's sound manifest on a silent sound system, touch input named
// through MouseTouch, the Ticker on the stage and a 1920 x 1080 screen.
class DormantFixture : public ::testing::Test {
protected:
    static engine::testing::Harness::Options options() {
        engine::testing::Harness::Options o;
        o.gameServices = true;
        return o;
    }

    void SetUp() override {
        resetDormantState();
        engine::Library::Source test{"dormant-test.json", testLibrary(), {}};
        auto file = engine::testing::Harness::sourceAssets() / "library" / "dormant.json";
        engine::Library::Source dormant{"dormant.json", readText(file), file.parent_path()};
        for (auto& e : h.library().load({test, dormant})) ADD_FAILURE() << e;
        for (const char* name : kAnimalNames) h.library().bindClass<ScriptedAnimal>(name);
        game::TPL_RE::bind(h.library());
        game::bindDormantPieces(h.library());
        game::LangCaption::bindPrefix(h.library(), "CAP_");
        h.library().bindClass<game::areusure_1505>(game::areusure_1505::SYMBOL);

        auto sounds = std::make_shared<engine::sound::SoundLibrary>(
            engine::sound::SoundLibrary::load(engine::testing::Harness::sourceAssets() / "sounds.json"));
        sound_ = std::make_shared<engine::sound::SoundSystem>(sounds, engine::sound::makeSilentBackend(), h.clock());
        sound_->log().setEnabled(true);
        previousSound_ = engine::sound::SoundSystem::install(sound_);

        game::MouseTouch::init("Linux 6.1 armv8", true, &h.stage());
        h.stage().setInputMode(engine::InputMode::Touch);
        game::Ticker::getInstance().init(h.engine().stageShared(), h.engine().clockShared());
        screen(1920, 1080);
        // One frame, so the tween clock has a time and what a test starts
        // begins now rather than at the first frame.
        h.frames(1);
    }

    void TearDown() override {
        resetDormantState();
        engine::sound::SoundSystem::install(previousSound_);
    }


    static std::string readText(const std::filesystem::path& file) {
        std::ifstream in(file);
        EXPECT_TRUE(in) << "cannot read " << file;
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void screen(double w, double hgt) {
        h.stage().setSize(w, hgt);
        auto& s = game::ScreenSolution::getInstance();
        s.init(1920, 1080);
        s.update(w, hgt);
    }

    // The analytics labels sent so far, in order.
    std::vector<std::string> analytics() const { return test_support::loggedLabels(h); }
    std::vector<std::string> soundsStarted() const {
        return sound_->log().ids(engine::sound::SoundEvent::Kind::Started);
    }
    std::vector<std::string> soundsStopped() const {
        return sound_->log().ids(engine::sound::SoundEvent::Kind::Stopped);
    }
    static long count(const std::vector<std::string>& v, std::string_view id) {
        return std::count(v.begin(), v.end(), id);
    }

    // A full-screen sprite on the stage that counts the taps reaching it.
    std::shared_ptr<engine::Sprite> catcher(int& taps) {
        auto s = std::make_shared<engine::Sprite>();
        s->graphics().beginFill(0xDDDDDD, 1);
        s->graphics().drawRect(0, 0, 4000, 4000);
        s->graphics().endFill();
        h.stage().addChild(s);
        s->addEventListener(game::MouseTouch::eventName("click"), [&taps](engine::Event&) { ++taps; });
        return s;
    }

    engine::Point stagePoint(const engine::DisplayObject& o) {
        engine::Rect r = o.getBounds(&h.stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    engine::testing::Harness h{options()};
    std::shared_ptr<engine::sound::SoundSystem> sound_, previousSound_;
};

}  // namespace dormant_test
