#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../support/GameResetHook.hpp"
#include "engine/library/Library.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "engine/system/Extensions.hpp"
#include "engine/system/ScriptedHttpTransport.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/DishFactory.hpp"
#include "game/GameApp.hpp"
#include "game/MainApp.hpp"
#include "game/controller/GDTController.hpp"
#include "game/controller/HintController.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/ui/Hall.hpp"
#include "game/ui/SelectChief.hpp"
#include "game/ui/StartScene.hpp"
#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/base/TaskBase.hpp"
#include "game/ui/tasks/XuanShiCai.hpp"

namespace flow_test {

// What the test dish's steps did, for the checks.
struct DishProbe {
    static inline int ticks = 0;        // ticks that reached a step
    static inline int ticksAfterEnd = 0;  // ... after the step was destroyed
    static inline int started = 0;
    static inline std::vector<std::weak_ptr<game::SubTaskBase>> steps;
    static void reset() {
        ticks = ticksAfterEnd = started = 0;
        steps.clear();
    }
};

// A step of the test dish, as a cooking step would be: once started it turns
// the dish's spinner without end (a tween on the dish's own clip, which no
// step's destroy kills), loops a stirring sound and asks for a finger hint two
// seconds later; a tap on its view ends it.
class TestDishStep : public game::SubTaskBase {
public:
    using SubTaskBase::SubTaskBase;
    static constexpr const char* LOOP_SOUND = "fx_jiao_ban";

    void setup() override {
        DishProbe::steps.push_back(weakSelf<TestDishStep>());
        listenPointer(view, "click", &TestDishStep::onTap);
    }
    void start() override {
        ++DishProbe::started;
        auto task = view->parentShared();
        if (auto spinner = task ? task->getChildByName("spinner") : nullptr; spinner && !engine::tween::isTweening(spinner.get()))
            engine::tween::to(spinner, 1, {{"rotation", 360}}, engine::tween::TweenOptions().repeat(-1));
        game::SoundCtrller::getInstance()->showFx(LOOP_SOUND, 0, {}, true);
        game::HintController::getInstance()->showClick({960, 540}, 2000);
    }
    void tick(const game::TickInfo&) override {
        ++DishProbe::ticks;
        if (isDestroyed()) ++DishProbe::ticksAfterEnd;
    }

private:
    void onTap(engine::PointerEvent&) {
        if (done_) return;
        done_ = true;
        game::HintController::getInstance()->removeClick();
        taskComplete();
    }
    bool done_ = false;
};

// Two steps, each started when built; the standard ending.
class TestDishTask : public game::TaskBase {
public:
    TestDishTask() : TaskBase(Chain{"test/TestDishStep", 2, 0, true}) {}
};

// The test dish's clip: frame N holds "stepN", a big card; a spinner lies
// above both frames.
inline const char* kTestDishLibrary = R"({"symbols": {
  "TestDishTask": {"frames": 2, "children": [
    {"name": "step1", "symbol": "TestDishStepView", "from": 1, "to": 1},
    {"name": "step2", "symbol": "TestDishStepView", "from": 2, "to": 2},
    {"name": "spinner", "symbol": "TestDishSpinner", "x": 960, "y": 160}]},
  "TestDishStepView": {"children": [
    {"name": "card", "shape": [{"type": "rect", "x": 360, "y": 240, "width": 1200, "height": 600, "fill": "#FFFFFF"}]}]},
  "TestDishSpinner": {"mouseEnabled": false, "children": [
    {"name": "bar", "shape": [{"type": "rect", "x": -100, "y": -10, "width": 200, "height": 20, "fill": "#3B8FE8"}]}]}
}})";

// The game as the app starts it, headless: the project's assets, the game's
// classes bound, the root on the stage, the harness's services (no
// configuration server, desktop Linux with touch, English unless the set-up
// says otherwise).
struct GameRun {
    engine::testing::Harness h;

    struct Setup {
        engine::system::Capabilities capabilities = engine::testing::Harness::defaultCapabilities();
        double stageWidth = 1920, stageHeight = 1080;
        // The stage's input before the game chooses (a machine without a touch
        // screen stays on the mouse).
        engine::InputMode inputMode = engine::InputMode::Touch;
        // Runs before the root is made (start-up begins when it is added).
        std::function<void(engine::testing::Harness&)> beforeRoot;
        // Registers the test dish under this food id (0: none).
        int testDishFood = 1;
    };

    GameRun() : GameRun(Setup{}) {}
    explicit GameRun(Setup s) : h(options(s)) {
        DishProbe::reset();
        h.setDesignToStage([](engine::Point p) {
            const auto& m = game::ScreenSolution::getInstance();
            return engine::Point{p.x * m.scale + m.xOffset, p.y * m.scale + m.yOffset};
        });
        if (s.testDishFood > 0) registerTestDish(s.testDishFood);
        if (s.beforeRoot) s.beforeRoot(h);
        game::MainApp::bindClasses(h.library());
        if (auto root = h.library().create(game::MainApp::SYMBOL)) h.stage().addChild(root);
    }

    static engine::testing::Harness::Options options(const Setup& s) {
        engine::testing::Harness::Options o;
        o.assets = engine::testing::Harness::sourceAssets();
        o.gameServices = true;
        o.capabilities = s.capabilities;
        o.stageWidth = s.stageWidth;
        o.stageHeight = s.stageHeight;
        o.inputMode = s.inputMode;
        return o;
    }

    // The test dish serves the food id (any number of them).
    void registerTestDish(int foodId) {
        if (!h.library().has("TestDishTask")) {
            auto errors = h.library().load({{"testdish.json", kTestDishLibrary, {}}});
            for (auto& e : errors) ADD_FAILURE() << e;
            h.library().bindClass<TestDishTask>("TestDishTask");
            game::StepRegistry::add<TestDishStep>("test/TestDishStep1");
            game::StepRegistry::add<TestDishStep>("test/TestDishStep2");
        }
        game::DishFactory::setMaker(foodId, [] { return engine::Library::main().create<game::TaskBase>("TestDishTask"); });
    }

    // A set-up whose configuration server answers `reply`; on an Android
    // device with the ad bridge when `android`.
    static constexpr const char* AD_BRIDGE = "com.dalvoren.ane.AirGDT";
    static Setup withConfiguration(const std::string& reply, bool android) {
        Setup s;
        if (android) s.capabilities.manufacturer = "Android samsung";
        s.beforeRoot = [reply, android](engine::testing::Harness& h) {
            auto d = h.services().descriptor();
            d.settings["gdtConfigHost"] = "http://cfg.test";
            h.services().setDescriptor(d);
            h.http().replyTo("http://cfg.test", 200, reply);
            if (android) h.extensions().add(AD_BRIDGE);
        };
        return s;
    }
    // The ad bridge reports (arrives at the next frame).
    void adReport(const std::string& json) { h.extensions().find(AD_BRIDGE)->postStatus("ads", json); }

    // ---- where things are
    std::shared_ptr<game::MainApp> root() const { return h.find<game::MainApp>("root"); }
    game::MainApp::State state() const { return root() ? root()->state() : game::MainApp::State::Starting; }
    std::shared_ptr<game::StartScene> title() const { return h.find<game::StartScene>("root/container/title"); }
    std::shared_ptr<game::SelectChief> chef() const { return h.find<game::SelectChief>("root/container/chef"); }
    std::shared_ptr<game::GameApp> game() const { return root() ? root()->game() : nullptr; }
    std::shared_ptr<game::Hall> hall() const { return game() ? game()->hall() : nullptr; }
    std::shared_ptr<engine::MovieClip> door() const {
        return hall() ? hall()->getChild<engine::MovieClip>("door") : nullptr;
    }
    // Names of the screens in the container (or the game's view), bottom
    // first; a screen change's black overlay is not a screen.
    static std::vector<std::string> namesIn(const std::shared_ptr<engine::Sprite>& parent) {
        std::vector<std::string> out;
        if (parent)
            for (auto& c : parent->children())
                if (c->name() != "maskContainer") out.push_back(c->name());
        return out;
    }
    std::vector<std::string> screens() const { return namesIn(root() ? root()->container() : nullptr); }
    std::vector<std::string> gameScreens() const { return namesIn(game() ? game()->view() : nullptr); }
    std::vector<std::string> started() const { return h.soundsStarted(); }
    std::string music() const { return game::SoundCtrller::getInstance()->music().soundId(); }
    std::size_t interstitials() const {
        return static_cast<std::size_t>(std::count(h.traceLines().begin(), h.traceLines().end(),
                                                   std::string(game::GDTController::INTERSTITIAL_TRACE)));
    }
    std::shared_ptr<engine::DisplayObject> bar() const { return h.find("root/crossPromo"); }
    bool homeShown() const { return h.find("root/crossPromo/btnHome")->visible(); }
    void tapHome() { h.tap("root/crossPromo/btnHome"); }

    // ---- playing as a child would; every wait has a frame limit
    bool until(const std::function<bool()>& pred, double seconds = 10) {
        return h.runUntil(pred, static_cast<int>(seconds * 24) + 1);
    }
    // The title is showing and its Play button listens.
    bool toTitle() {
        return until([&] { return title() && title()->playArmed() && !root()->inTransition(); }, 15);
    }
    // Play, then the chef choice is ready for a tap.
    bool toChef() {
        if (!toTitle()) return false;
        h.tap("root/container/title/btnPlay");
        return until([&] { return chef() && chef()->armed() && !root()->inTransition(); }, 15);
    }
    // A chef, then the hall with a customer behind the door.
    bool toHall() {
        if (!toChef()) return false;
        h.tap("root/container/chef/ani/b1");
        return until([&] { return game() && !root()->inTransition() && door() && door()->currentFrame() == 2; }, 15);
    }
    // The door, then the book open on its first double page.
    static constexpr const char* BOOK = "root/container/game/view/hall/bookView/receipView";
    bool toBook() {
        if (!toHall()) return false;
        h.tap("root/container/game/view/hall/door");
        return until([&] { return bookOpen(); }, 30);
    }
    // The recipe pages are set up and take taps.
    bool bookOpen() const {
        auto book = h.find<engine::MovieClip>(BOOK);
        return book && book->currentFrame() == book->totalFrames() && !book->scriptPending() && book->visible();
    }
    // The right page (cake on the first double page), then the ingredient
    // screen ready for cards.
    bool toIngredients() { return toBook() && pickRightPage(); }
    // From the open book.
    bool pickRightPage() {
        h.tap(std::string(BOOK) + "/rightView");
        return until([&] { return game() && game()->xuanShiCai() && !game()->inTransition() && xscInput(); }, 15);
    }
    bool xscInput() const {
        auto x = game() ? game()->xuanShiCai() : nullptr;
        return x && x->mouseChildren() && x->parent();
    }
    // Drags the three right cards onto their outlines; the dish task then
    // comes in and its first step starts.
    bool findIngredients() {
        auto x = game()->xuanShiCai();
        for (int i = 0; i < game::XuanShiCai::INGREDIENTS; ++i) {
            const int want = x->rigthOption()[static_cast<std::size_t>(i)];
            std::shared_ptr<engine::MovieClip> card;
            for (auto& c : x->cards())
                if (c->currentFrame() == want && c->mouseEnabled()) card = c;
            if (!card) return false;
            auto outline = x->outlines()[static_cast<std::size_t>(i)];
            // The card hangs 100 units above the finger.
            h.drag("root/container/game/view/xuanShiCai/" + card->name(),
                   {outline->x() + game::XuanShiCai::moveOffset.x, outline->y() + game::XuanShiCai::moveOffset.y}, 6);
            h.frames(1);
        }
        return true;
    }
    bool toCooking() { return toIngredients() && findIngredients() && untilCooking(); }
    bool untilCooking() {
        return until([&] { return game()->curTask() && !game()->inTransition() && DishProbe::started == 1; }, 20);
    }
    // Taps both steps of the test dish; the celebration then ends the dish.
    bool cookTestDish() {
        for (int n = 1; n <= 2; ++n) {
            if (!until([&] { return DishProbe::started == n; }, 10)) return false;
            h.tap("root/container/game/view/task/step" + std::to_string(n) + "/card");
        }
        return until([&] { return game()->curTask()->isComplete(); }, 20);
    }
};

}  // namespace flow_test
