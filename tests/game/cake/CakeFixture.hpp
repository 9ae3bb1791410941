#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "engine/display/Sprite.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/MouseTouch.hpp"
#include "game/TPL_STAR_EFFECT1.hpp"
#include "game/TPL_STAR_EFFECT2.hpp"
#include "game/controller/HintController.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/core/Ticker.hpp"
#include "game/testing/resetGameForTests.hpp"
#include "game/ui/Celebration.hpp"
#include "game/ui/MusicSymbolGame.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/particleViews/bindParticleViews.hpp"
#include "game/ui/tasks/TaskCake.hpp"
#include "game/vo/Constant.hpp"

namespace cake_test {

// A headless kitchen for the cake: the core, kit, particle and cake clips
// with their classes, touch input named through MouseTouch, the Ticker on
// the stage, a hint layer, tweens and a silent sound system (the project's
// sound manifest) moved by the frame loop, and every game singleton fresh
// per test. A step is hosted on its own view (hostStep) or the whole dish
// task is built (makeTask); either receives the Ticker's frames.
class CakeFixture : public ::testing::Test {
protected:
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
        for (const char* file : {"core.json", "kit.json", "particles.json", "cake.json"}) {
            auto errors = h.library().loadFile(engine::testing::Harness::sourceAssets() / "library" / file);
            for (auto& e : errors) ADD_FAILURE() << e;
        }
        game::TPL_STAR_EFFECT1::bind(h.library());
        game::TPL_STAR_EFFECT2::bind(h.library());
        game::Celebration::bind(h.library());
        game::MusicSymbolGame::bind(h.library());
        game::bindParticleViews(h.library());
        game::TaskCake::bind(h.library());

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

    // The step T on a new view of the library symbol, on the stage.
    template <class T>
    std::shared_ptr<T> hostStep(const char* symbol) {
        auto view = h.library().createClip(symbol);
        EXPECT_TRUE(view) << symbol;
        if (!view) return nullptr;
        scene->addChild(view);
        auto step = game::SubTaskBase::create<T>(view, nullptr);
        host->step = step;
        return step;
    }
    // The cake's dish task, on the stage.
    std::shared_ptr<game::TaskCake> makeTask() {
        auto task = h.library().create<game::TaskCake>(game::TaskCake::SYMBOL);
        EXPECT_TRUE(task);
        if (!task) return nullptr;
        scene->addChild(task);
        host->task = task;
        return task;
    }

    // Analytics labels sent so far, in order.
    std::vector<std::string> logs() const {
        std::vector<std::string> out;
        for (const auto& l : h.traceLines())
            if (l.rfind("[LOG]", 0) == 0) out.push_back(l.substr(5));
        return out;
    }
    std::vector<std::string> soundsStarted() const {
        return sound_->log().ids(engine::sound::SoundEvent::Kind::Started);
    }
    int countStarted(const std::string& id) const {
        int n = 0;
        for (const auto& s : soundsStarted()) n += s == id;
        return n;
    }
    // The manifest's length of the clip a request of `id` plays (its English
    // clip in English): tests that wait for a voice read it here, never a
    // number of their own, since the voices' lengths are their recordings'.
    double soundLengthMs(std::string_view id) const {
        const auto* info = sound_->library().find(game::Constant::getSoudId(id));
        EXPECT_TRUE(info) << id << " is not in the manifest";
        return info ? info->lengthMs : 0;
    }
    // Runs frames for at least ms of engine time.
    void run(double ms) { h.advanceMs(ms); }
    // A press, then moves to each point with `framesBetween` frames after each.
    void pressAt(engine::Point p, int id = 1) { h.press(p, id); }
    void moveTo(engine::Point p, int id = 1, int framesAfter = 0) {
        h.move(p, id);
        if (framesAfter) h.frames(framesAfter);
    }
    void releaseAt(engine::Point p, int id = 1) { h.release(p, id); }
    // A press at `from` and a straight drag to `to` in `steps` moves, a frame
    // after each; no release.
    void dragHold(engine::Point from, engine::Point to, int steps = 6, int id = 1) {
        h.press(from, id);
        h.frames(1);
        for (int i = 1; i <= steps; ++i) {
            const double t = double(i) / steps;
            h.move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, id);
            h.frames(1);
        }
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
};

inline double dist(engine::Point a, engine::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace cake_test
