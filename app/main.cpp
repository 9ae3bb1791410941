// The game's entry point: reads the command line, finds the assets, builds the
// engine and runs the frame loop.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RoadBenchmark.hpp"
#include "engine/app/AlertOverlay.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/Engine.hpp"
#include "engine/app/SdlWindow.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/MainApp.hpp"

namespace {

// assets/ beside the executable first (the build links it there), else the
// source tree's.
std::filesystem::path findAssets(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    auto beside = exe.parent_path() / "assets";
    if (std::filesystem::is_regular_file(beside / "app.json", ec)) return beside;
    return LT_SOURCE_ASSETS;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cmd = engine::CommandLine::parse(args, &error);
    if (!cmd) {
        std::fprintf(stderr, "lumotavern: %s\n%s", error.c_str(), engine::CommandLine::usage().c_str());
        return 2;
    }
    if (cmd->help) {
        std::fputs(engine::CommandLine::usage().c_str(), stdout);
        return 0;
    }

    // The window comes first: it decides between real time and headless time.
    std::shared_ptr<engine::SdlWindow> window;
    if (!cmd->headless) {
        engine::WindowOptions wo;
        if (cmd->width > 0) {
            wo.width = cmd->width;
            wo.height = cmd->height;
        }
        wo.fullscreen = cmd->fullscreen;
        wo.present = cmd->present;
        std::string why;
        window = engine::SdlWindow::open(wo, &why);
        if (!window) {
            engine::system::trace("lumotavern: no window (" + why + "); running headless");
            if (cmd->frames == 0) cmd->frames = 48;
        }
    }

    engine::Engine eng(window ? std::make_shared<engine::system::RealClock>() : nullptr);
    auto errors = eng.loadAssets(findAssets(argv[0]));
    if (!errors.empty()) {
        std::fprintf(stderr, "lumotavern: the assets have %zu error(s); see above\n", errors.size());
        return 1;
    }

    // The platform services (records in --data-dir, --lang, --dpi), installed
    // before the window notes its touch support in them; updated before every
    // frame's queue drain.
    engine::system::SystemOptions so;
    if (!cmd->dataDir.empty()) so.dataDir = cmd->dataDir;
    if (!cmd->lang.empty()) so.capabilities.language = cmd->lang;
    if (cmd->dpi > 0) so.capabilities.screenDpi = cmd->dpi;
    else if (window) so.capabilities.screenDpi = window->dpi();
    auto clock = eng.clockShared();  // outlives the services and the sound
    auto services = std::make_shared<engine::system::SystemServices>(*clock, eng.queue(), eng.descriptor(), so);
    services->alerts().setBackend(std::make_shared<engine::AlertOverlay>(eng.stageShared()));
    engine::system::SystemServices::install(services);
    if (window) window->setTitle(eng.descriptor().nameFor(services->capabilities().language));

    // Sound: the mixer in a window, silent headless; tweens and sound move on
    // every frame.
    auto soundLibrary = std::make_shared<engine::sound::SoundLibrary>();
    try {
        *soundLibrary = engine::sound::SoundLibrary::load(eng.assetsDir() / "sounds.json");
    } catch (const std::exception& e) {
        engine::system::trace(std::string("lumotavern: no sounds (") + e.what() + ")");
    }
    engine::sound::SoundSystem::install(std::make_shared<engine::sound::SoundSystem>(
        soundLibrary, window ? engine::sound::makeMixerBackend() : engine::sound::makeSilentBackend(), *clock,
        eng.queue()));
    eng.addFrameHook([](double nowMs) {
        engine::tween::TweenManager::global().advance(nowMs);
        engine::sound::SoundSystem::global().update();
    });

    if (window) window->attach(eng);  // the stage takes the window's pixel size
    else if (cmd->width > 0) eng.stage().setSize(cmd->width, cmd->height);

    // The game's root clip when the game has bound one, else the engine's boot clip.
    game::MainApp::bindClasses(eng.library());
    const char* rootSymbol = eng.library().has("MainApp") ? "MainApp" : "EngineBoot";
    if (auto root = eng.library().create(rootSymbol)) eng.stage().addChild(root);

    if (window && !cmd->benchmark.empty())
        eng.setPresenter(std::make_shared<app::RoadBenchmark>(eng, window, cmd->benchmark));
    if (window) {
        if (cmd->frames > 0) {
            // Ends the loop once the requested number of frames has run.
            eng.addFrameHook([&eng, n = std::uint64_t(cmd->frames)](double) {
                if (eng.frameCount() + 1 >= n) eng.requestQuit();
            });
        }
        window->run();
    } else {
        // As the window loop: the services first, then the frame. Headless
        // there is no focus to gain, so the app is active from the start.
        services->lifecycle().dispatch(engine::system::LifecycleEvent::Activate);
        auto* manual = dynamic_cast<engine::system::ManualClock*>(clock.get());
        for (int i = 0; i < cmd->frames && !eng.quitRequested() && !services->lifecycle().exitRequested(); ++i) {
            if (manual) manual->advance(eng.frameIntervalMs());
            services->update();
            eng.runFrame();
        }
    }

    if (!cmd->screenshot.empty()) {
        auto shot = engine::render::Renderer::shared().snapshot(eng.stage());
        if (!shot->savePng(cmd->screenshot)) {
            std::fprintf(stderr, "lumotavern: cannot write the screenshot %s\n", cmd->screenshot.c_str());
            return 1;
        }
    }
    // Sound goes before SDL does (with the engine's window).
    engine::sound::SoundSystem::install(nullptr);
    engine::system::SystemServices::install(nullptr);
    return 0;
}
