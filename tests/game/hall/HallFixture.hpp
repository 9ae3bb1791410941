#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/BitmapData.hpp"
#include "engine/display/Stage.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "engine/testing/Harness.hpp"
#include "game/MouseTouch.hpp"
#include "game/TPL_STAR_EFFECT1.hpp"
#include "game/controller/RateController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/resetCoreForTests.hpp"
#include "game/ui/Hall.hpp"
#include "game/ui/tasks/XuanShiCai.hpp"
#include "game/vo/GameData.hpp"

namespace hall_test {

// A headless run of the front of house: the harness with its game services
// (silent sound, tweens, alerts, records), the project's descriptor and sound
// manifest, and only the clip files the hall and the ingredient finding use
// (core.json for the star burst, customers, book, hall, xuanshicai), so a
// half-written clip file elsewhere cannot break these tests. Touch input
// through the game's pointer naming; the game's singletons fresh per test.
class FrontOfHouse : public ::testing::Test {
protected:
    static std::filesystem::path sourceAssets() { return std::filesystem::path(LT_SOURCE_DIR) / "assets"; }

    // A folder that holds app.json, sounds.json and a library/ of the five files.
    static std::filesystem::path assets() {
        static const std::filesystem::path dir = [] {
            auto d = std::filesystem::temp_directory_path() / ("lt-hall-assets-" + std::to_string(::getpid()));
            std::filesystem::remove_all(d);
            std::filesystem::create_directories(d / "library");
            auto src = sourceAssets();
            std::filesystem::create_symlink(src / "app.json", d / "app.json");
            std::filesystem::create_symlink(src / "sounds.json", d / "sounds.json");
            // The whole library: the hall's clips place symbols of other files
            // (the skip button and the confirmation question among them).
            for (const auto& entry : std::filesystem::directory_iterator(src / "library"))
                if (entry.path().extension() == ".json")
                    std::filesystem::create_symlink(entry.path(), d / "library" / entry.path().filename());
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(
                    std::filesystem::temp_directory_path() / ("lt-hall-assets-" + std::to_string(::getpid())), ec);
            });
            return d;
        }();
        return dir;
    }

    static engine::testing::Harness::Options options() {
        static const bool hooked = [] {
            engine::testing::Harness::addResetHook([] {
                game::resetCoreForTests();
                game::SoundCtrller::resetForTests();
                game::RateController::resetForTests();
            });
            return true;
        }();
        (void)hooked;
        engine::testing::Harness::Options o;
        o.assets = assets();
        o.gameServices = true;
        return o;
    }

    FrontOfHouse() : h(options()) {
        game::Hall::bindClips(h.library());
        game::XuanShiCai::bind(h.library());
        game::TPL_STAR_EFFECT1::bind(h.library());
        game::MouseTouch::init("Linux", true, &h.stage());
        game::RateController::getInstance().init(0, "test.package");
    }

    // Makes a bound clip and puts it on the stage under `name`.
    template <class T>
    std::shared_ptr<T> add(const char* symbol, const char* name) {
        auto obj = h.library().create<T>(symbol);
        if (!obj) {
            ADD_FAILURE() << "no " << symbol;
            return nullptr;
        }
        obj->setName(name);
        h.stage().addChild(obj);
        return obj;
    }

    std::vector<std::string> started() const { return h.soundsStarted(); }
    bool startedSound(const std::string& id) const {
        auto s = started();
        return std::find(s.begin(), s.end(), id) != s.end();
    }
    std::size_t countStarted(const std::string& id) const {
        auto s = started();
        return static_cast<std::size_t>(std::count(s.begin(), s.end(), id));
    }
    // Engine times at which the id started / ended.
    std::vector<double> times(const std::string& id, engine::sound::SoundEvent::Kind kind) {
        std::vector<double> out;
        for (const auto& e : h.sound().log().events())
            if (e.kind == kind && e.id == id) out.push_back(e.timeMs);
        return out;
    }

    template <class T = engine::MovieClip>
    std::shared_ptr<T> at(std::string_view path) const {
        auto obj = h.find<T>(path);
        EXPECT_TRUE(obj) << "nothing at " << path;
        return obj;
    }

    // The screen draws (its pictures for the documentation come from
    // scripts/shots); `what` names the moment.
    void shoot(const std::string& what) {
        auto picture = h.screenshot();
        ASSERT_TRUE(picture) << what;
        ASSERT_GT(picture->width(), 0) << what;
    }

    engine::testing::Harness h;
};

}  // namespace hall_test
