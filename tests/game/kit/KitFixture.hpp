#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/MouseTouch.hpp"
#include "game/TPL_STAR_EFFECT1.hpp"
#include "game/TPL_STAR_EFFECT2.hpp"
#include "game/controller/HintController.hpp"
#include "game/controller/SoundHintController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/Ticker.hpp"
#include "game/core/resetCoreForTests.hpp"
#include "game/effect/BtnEffect.hpp"
#include "game/ui/FollowedEyes.hpp"
#include "game/ui/MusicSymbolGame.hpp"

namespace engine {
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace engine

namespace kit_test {

// A headless run for the cooking kit: the core and kit clips with their
// classes, touch input named through MouseTouch, the Ticker on the stage,
// tweens and a silent sound system moved by the frame loop, and every kit
// singleton fresh per test.
class KitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        for (const char* file : {"core.json", "kit.json"}) {
            auto errors = h.library().loadFile(engine::testing::Harness::sourceAssets() / "library" / file);
            for (auto& e : errors) ADD_FAILURE() << e;
        }
        game::TPL_STAR_EFFECT1::bind(h.library());
        game::TPL_STAR_EFFECT2::bind(h.library());
        game::MusicSymbolGame::bind(h.library());
        game::FollowedEyes::bind(h.library());

        auto lib = std::make_shared<engine::sound::SoundLibrary>(
            engine::sound::SoundLibrary::load(engine::testing::Harness::sourceAssets() / "sounds.json"));
        sound_ = std::make_shared<engine::sound::SoundSystem>(lib, engine::sound::makeSilentBackend(), h.clock());
        previousSound_ = engine::sound::SoundSystem::install(sound_);
        sound_->log().setEnabled(true);

        useTouch(true);
        game::Ticker::getInstance().init(h.engine().stageShared());
        hook_ = h.engine().addFrameHook([](double now) {
            engine::tween::TweenManager::global().advance(now);
            engine::sound::SoundSystem::global().update();
        });
        // One frame, so the tween clock has a time and what a test starts
        // begins now rather than at the first frame.
        h.frames(1);
    }

    void TearDown() override {
        h.engine().removeFrameHook(hook_);
        resetAll();
        engine::sound::SoundSystem::install(previousSound_);
    }

    static void resetAll() {
        game::HintController::resetForTests();
        game::SoundHintController::resetForTests();
        game::BtnEffect::resetForTests();
        game::SoundCtrller::resetForTests();
        engine::tween::TweenManager::global().clear();
        game::resetCoreForTests();
    }

    // Touch points with ids, or the mouse (pointer names follow).
    void useTouch(bool touch) {
        game::MouseTouch::init(touch ? "Linux 6.1 armv8" : "Windows 10", true, &h.stage());
        h.stage().setInputMode(touch ? engine::InputMode::Touch : engine::InputMode::Mouse);
    }

    // A sprite with a filled w x h box from its origin, added to `parent` at (x, y).
    static std::shared_ptr<engine::Sprite> box(engine::DisplayObjectContainer& parent, double x, double y,
                                               double w = 100, double h = 100) {
        auto s = std::make_shared<engine::Sprite>();
        s->graphics().beginFill(0x3366CC, 1);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setPosition(x, y);
        parent.addChild(s);
        return s;
    }

    std::vector<std::string> soundsStarted() const { return sound_->log().ids(engine::sound::SoundEvent::Kind::Started); }
    std::vector<std::string> soundsStopped() const { return sound_->log().ids(engine::sound::SoundEvent::Kind::Stopped); }

    engine::testing::Harness h;
    std::shared_ptr<engine::sound::SoundSystem> sound_;
    std::shared_ptr<engine::sound::SoundSystem> previousSound_;
    engine::Engine::HookId hook_ = 0;
};

inline double dist(engine::Point a, engine::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
inline engine::Point pos(const engine::DisplayObject& o) { return {o.x(), o.y()}; }

}  // namespace kit_test
