#pragma once
// The one headless kitchen every dish test and family test cooks in: the
// core, kit and particle clips with their classes, the clips and task
// classes of the dishes a test names (read from their rows of the dish
// table), touch input named through MouseTouch, the Ticker on the stage, a
// hint layer, tweens and a silent sound system (the project's sound
// manifest) moved by the frame loop, and every game singleton fresh per test.
//
// A step is hosted on its own view (hostStep, hostWithData) or a whole dish
// task is built (makeDishTask); either receives the Ticker's frames. A test
// class picks its dishes in its constructor:
//
//     class BeafStep1Test : public test_support::KitchenFixture {
//     protected:
//         BeafStep1Test() : KitchenFixture({game::Constant::FOOD_BEAF}) {}
//     };
//
// A dish's own moves (how a finger plays its steps) live beside its tests,
// as free functions or a player struct; they are not fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/MouseTouch.hpp"
#include "game/TPL_STAR_EFFECT1.hpp"
#include "game/TPL_STAR_EFFECT2.hpp"
#include "game/controller/HintController.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/Ticker.hpp"
#include "game/testing/resetGameForTests.hpp"
#include "game/ui/Celebration.hpp"
#include "game/ui/MusicSymbolGame.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/base/TaskBase.hpp"
#include "game/ui/families/ZonePour.hpp"
#include "game/ui/particleViews/bindParticleViews.hpp"
#include "game/ui/tasks/DishTable.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/Logged.hpp"

namespace test_support {

class KitchenFixture : public ::testing::Test {
protected:
    // The food string ids (Constant::FOOD_...) of the dishes whose clips and
    // classes the kitchen loads, in this order.
    explicit KitchenFixture(std::initializer_list<std::string_view> foods = {}) : foods_(foods) {}

    // Forwards the Ticker's frames to the hosted step or task.
    struct Host {
        std::shared_ptr<game::SubTaskBase> step;
        std::shared_ptr<game::TaskBase> task;
        void onTick(const game::TickInfo& info) {
            if (task) task->tick(info);
            else if (step) step->tick(info);
        }
    };

    void SetUp() override {
        game::resetGameForTests();
        loadLibraries({"core.json", "kit.json", "particles.json"});
        game::TPL_STAR_EFFECT1::bind(h.library());
        game::TPL_STAR_EFFECT2::bind(h.library());
        game::Celebration::bind(h.library());
        game::MusicSymbolGame::bind(h.library());
        game::bindParticleViews(h.library());
        for (std::string_view food : foods_) {
            const auto* dish = game::DishData::find(food);
            if (!dish) {
                ADD_FAILURE() << "no dish " << food;
                continue;
            }
            loadLibraries({std::string(dish->clips).c_str()});
            game::DishTable::find(dish->foodId)->bindTask(h.library());
        }

        auto lib = std::make_shared<engine::sound::SoundLibrary>(
            engine::sound::SoundLibrary::load(engine::testing::Harness::sourceAssets() / "sounds.json"));
        sound_ = std::make_shared<engine::sound::SoundSystem>(lib, engine::sound::makeSilentBackend(), h.clock());
        previousSound_ = engine::sound::SoundSystem::install(sound_);
        sound_->log().setEnabled(true);

        game::MouseTouch::init("Linux 6.1 armv8", true, &h.stage());
        h.stage().setInputMode(engine::InputMode::Touch);
        game::ScreenSolution::getInstance().init(1920, 1080);
        scene = std::make_shared<engine::Sprite>();
        h.stage().addChild(scene);
        hintLayer = std::make_shared<engine::Sprite>();
        hintLayer->setMouseEnabled(false);
        hintLayer->setMouseChildren(false);
        h.stage().addChild(hintLayer);
        game::HintController::getInstance()->init(hintLayer);
        game::Ticker::getInstance().init(h.engine().stageShared());
        host = std::make_shared<Host>();
        game::Ticker::getInstance().addListener(&Host::onTick, host);
        hook_ = h.engine().addFrameHook([](double now) {
            engine::tween::TweenManager::global().advance(now);
            engine::sound::SoundSystem::global().update();
        });
        h.frames(1);
    }

    void TearDown() override {
        if (host && host->task) host->task->destroy();
        if (host && host->step) host->step->destroy();
        host.reset();
        h.engine().removeFrameHook(hook_);
        game::resetGameForTests();
        engine::sound::SoundSystem::install(previousSound_);
    }

    // Loads these files of the library folder; every error is a failure.
    void loadLibraries(std::initializer_list<const char*> files) {
        for (const char* file : files) {
            auto errors = h.library().loadFile(engine::testing::Harness::sourceAssets() / "library" / file);
            for (auto& e : errors) ADD_FAILURE() << e;
        }
    }

    // --- hosting -----------------------------------------------------------

    // The step T on a new view of the library symbol, on the stage.
    template <class T>
    std::shared_ptr<T> hostStep(const char* symbol) {
        return hostWithData<T>(symbol, nullptr);
    }
    // The step T on a new view of the symbol, with the dish's shared data.
    template <class T>
    std::shared_ptr<T> hostWithData(const char* symbol, std::shared_ptr<game::SavedData> data) {
        auto view = h.library().createClip(symbol);
        EXPECT_TRUE(view) << symbol;
        if (!view) return nullptr;
        scene->addChild(view);
        auto step = game::SubTaskBase::create<T>(view, std::move(data));
        host->step = step;
        return step;
    }
    // The dish task T (made from its library symbol), on the stage and
    // receiving the Ticker's frames.
    template <class T>
    std::shared_ptr<T> makeDishTask() {
        auto task = h.library().create<T>(T::SYMBOL);
        EXPECT_TRUE(task) << T::SYMBOL;
        if (!task) return nullptr;
        scene->addChild(task);
        host->task = task;
        return task;
    }
    // The dish task's current step as a T, or null when it is another.
    template <class T>
    static std::shared_ptr<T> current(const game::TaskBase& task) {
        return std::dynamic_pointer_cast<T>(task.curSubTask);
    }

    // --- what was heard and logged ------------------------------------------

    // Analytics labels sent so far, in order.
    std::vector<std::string> logs() const { return test_support::loggedLabels(h); }
    std::vector<std::string> soundsStarted() const {
        return sound_->log().ids(engine::sound::SoundEvent::Kind::Started);
    }
    int countStarted(const std::string& id) const {
        int n = 0;
        for (const auto& s : soundsStarted()) n += s == id;
        return n;
    }
    // Whether every start of that sound has been stopped or has ended.
    bool silent(const std::string& id) const {
        int n = 0;
        for (auto kind : {engine::sound::SoundEvent::Kind::Stopped, engine::sound::SoundEvent::Kind::Ended})
            for (const auto& s : sound_->log().ids(kind)) n += s == id;
        return n >= countStarted(id);
    }
    // The manifest's length of the clip a request of `id` plays (its English
    // clip in English): tests that wait for a voice read it here, never a
    // number of their own, since the voices' lengths are their recordings'.
    double soundLengthMs(std::string_view id) const {
        const auto* info = sound_->library().find(game::Constant::getSoudId(id));
        EXPECT_TRUE(info) << id << " is not in the manifest";
        return info ? info->lengthMs : 0;
    }

    // --- fingers --------------------------------------------------------------

    // Runs frames for at least ms of engine time.
    void run(double ms) { h.advanceMs(ms); }
    void pressAt(engine::Point p, int id = 1) { h.press(p, id); }
    // A move, then `framesAfter` frames.
    void moveTo(engine::Point p, int id = 1, int framesAfter = 0) {
        h.move(p, id);
        if (framesAfter) h.frames(framesAfter);
    }
    void releaseAt(engine::Point p, int id = 1) { h.release(p, id); }
    // A tap (press and release) at a stage point.
    void tap(engine::Point p, int id = 1) {
        pressAt(p, id);
        releaseAt(p, id);
    }
    // A press at `from` and a straight drag to `to` in `steps` moves, a frame
    // after each; no release.
    void dragHold(engine::Point from, engine::Point to, int steps = 6, int id = 1) { h.hold(from, to, steps, id); }
    // One straight swipe: press, a few moves, release.
    void swipe(engine::Point from, engine::Point to, int id = 1) {
        dragHold(from, to, 4, id);
        h.release(to, id);
        h.frames(1);
    }
    // Rubs the pressed finger from side to side round `centre` (60 across,
    // 20 below) with `moves` moves, a frame after each.
    void rubAround(engine::Point centre, int moves, int id = 1) {
        for (int i = 0; i < moves; ++i) moveTo({centre.x + (i % 2 ? 60 : -60), centre.y + 20}, id, 1);
    }
    // A child pours from the waiting tool: drags it from `toolHome` to `over`,
    // holds it there until the pour is done, lets go and waits for the next tool.
    void pourFrom(game::ZonePour& pour, engine::Point toolHome, engine::Point over) {
        ASSERT_TRUE(pour.isEnabled());
        dragHold(toolHome, over);
        ASSERT_TRUE(h.runUntil([&] { return pour.isComplete(); }, 250));
        releaseAt(over);
        run(1100);
    }
    // Circles the whisk around `centre` at `radius`, 48 moves a turn and a
    // frame after each, until `done` (at most `maxTurns` turns).
    template <class Done>
    void whiskRound(engine::Point centre, Done done, double radius, int maxTurns) {
        h.press({centre.x + radius, centre.y}, 1);
        h.frames(1);
        for (int i = 1; i <= maxTurns * 48 && !done(); ++i) {
            const double a = i * 2 * std::numbers::pi / 48;
            h.move({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, 1);
            h.frames(1);
        }
        h.release({centre.x + radius, centre.y}, 1);
    }

    // Short pours while a praise voice holds the sound queue: the pour's loop
    // `loop` must sound only while a finger pours. `press` starts one pour
    // (the finger left down over the target), `release` ends it and waits
    // till the tool can be taken again. Three pours of 150 ms during the
    // voice, ten seconds with no pour (no copy of the loop may start), then a
    // longer pour once the voice is over: the loop sounds, and stops with it.
    void expectLoopOnlyWhilePouring(const std::string& loop, const std::function<void()>& press,
                                    const std::function<void()>& release) {
        const std::string voice = "sd_great1";
        game::SoundCtrller::getInstance()->showFx(voice);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("short pour " + std::to_string(i + 1));
            press();
            run(150);
            release();
            EXPECT_TRUE(silent(loop)) << loop << " sounds on after the finger lifted";
        }
        const int starts = countStarted(loop);
        run(10000);
        EXPECT_EQ(countStarted(loop), starts) << "a copy of " << loop << " started with nobody pouring";
        EXPECT_TRUE(silent(loop)) << loop << " sounds on with nobody pouring";
        EXPECT_TRUE(silent(game::Constant::getSoudId(voice)));
        press();
        run(300);
        EXPECT_FALSE(silent(loop)) << loop << " sounds while pouring";
        release();
        EXPECT_TRUE(silent(loop)) << loop << " sounds on after the last pour";
    }

    static engine::Point stagePos(const engine::DisplayObject& o) {
        return o.parent() ? o.parent()->localToGlobal({o.x(), o.y()}) : engine::Point{o.x(), o.y()};
    }

    engine::testing::Harness h;
    std::shared_ptr<engine::sound::SoundSystem> sound_;
    std::shared_ptr<engine::sound::SoundSystem> previousSound_;
    engine::Engine::HookId hook_ = 0;
    std::shared_ptr<engine::Sprite> scene;
    std::shared_ptr<engine::Sprite> hintLayer;
    std::shared_ptr<Host> host;

private:
    std::vector<std::string_view> foods_;
};

inline double dist(engine::Point a, engine::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace test_support
