#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/SoundSystem.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/TPL_STAR_EFFECT1.hpp"
#include "game/TPL_STAR_EFFECT2.hpp"
#include "game/controller/GDTController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/resetCoreForTests.hpp"
#include "game/ui/Celebration.hpp"

namespace test_support {

// A headless game run for the sound manager and what plays through it: the harness, the core clips of
// assets/library/core.json with their classes, the sound manifest (plus a few
// test sounds of round lengths) on a silent sound system, tweens and sound
// moved by the frame loop, and fresh game services per test.
class SoundFixture : public ::testing::Test {
protected:
    // Test sounds: id and length in ms.
    static constexpr double SHORT = 300;
    static constexpr double LONG = 1000;

    // The project's assets folder.
    static std::filesystem::path assets() { return std::filesystem::path(LT_SOURCE_DIR) / "assets"; }

    void SetUp() override {
        game::resetCoreForTests();
        game::SoundCtrller::resetForTests();
        game::GDTController::resetForTests();
        engine::tween::TweenManager::global().clear();

        auto errors = h.library().loadFile(assets() / "library" / "core.json");
        for (auto& e : errors) ADD_FAILURE() << e;
        game::TPL_STAR_EFFECT1::bind(h.library());
        game::TPL_STAR_EFFECT2::bind(h.library());
        game::Celebration::bind(h.library());

        auto lib = std::make_shared<engine::sound::SoundLibrary>(
            engine::sound::SoundLibrary::load(assets() / "sounds.json"));
        for (const char* id : {"t_a", "t_b", "t_c"}) lib->add(testSound(id, SHORT));
        lib->add(testSound("t_long", LONG));
        sound_ = std::make_shared<engine::sound::SoundSystem>(lib, engine::sound::makeSilentBackend(), h.clock());
        previousSound_ = engine::sound::SoundSystem::install(sound_);
        sound_->log().setEnabled(true);
        hook_ = h.engine().addFrameHook([](double now) {
            engine::tween::TweenManager::global().advance(now);
            engine::sound::SoundSystem::global().update();
        });
    }

    void TearDown() override {
        if (hook_) h.engine().removeFrameHook(hook_);
        game::SoundCtrller::resetForTests();
        game::GDTController::resetForTests();
        engine::tween::TweenManager::global().clear();
        if (sound_) engine::sound::SoundSystem::install(previousSound_);
        game::resetCoreForTests();
    }

    static engine::sound::SoundInfo testSound(const char* id, double lengthMs) {
        engine::sound::SoundInfo info;
        info.id = id;
        info.lengthMs = lengthMs;
        return info;
    }

    game::SoundCtrller& sounds() { return *game::SoundCtrller::getInstance(); }
    engine::sound::SoundLog& log() { return sound_->log(); }
    std::vector<std::string> started() const { return sound_->log().ids(engine::sound::SoundEvent::Kind::Started); }
    std::vector<std::string> stopped() const { return sound_->log().ids(engine::sound::SoundEvent::Kind::Stopped); }
    // Times (engine ms) at which the id started.
    std::vector<double> startTimes(const std::string& id) const {
        std::vector<double> out;
        for (auto& e : sound_->log().events())
            if (e.kind == engine::sound::SoundEvent::Kind::Started && e.id == id) out.push_back(e.timeMs);
        return out;
    }
    // Runs frames for at least ms of engine time.
    void run(double ms) { h.advanceMs(ms); }

    engine::testing::Harness h;
    std::shared_ptr<engine::sound::SoundSystem> sound_;
    std::shared_ptr<engine::sound::SoundSystem> previousSound_;
    engine::Engine::HookId hook_ = 0;
};

}  // namespace test_support
