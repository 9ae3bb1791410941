// The game's entry point: reads the command line, finds the assets, builds the
// engine and runs the frame loop.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/CommandLine.hpp"
#include "engine/app/Engine.hpp"
#include "engine/app/SdlWindow.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/system/Trace.hpp"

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
    if (window) window->attach(eng);  // the stage takes the window's pixel size
    else if (cmd->width > 0) eng.stage().setSize(cmd->width, cmd->height);

    // The game's root clip when the game has bound one, else the engine's boot clip.
    const char* rootSymbol = eng.library().has("MainApp") ? "MainApp" : "EngineBoot";
    if (auto root = eng.library().create(rootSymbol)) eng.stage().addChild(root);

    if (window) {
        if (cmd->frames > 0) {
            // Ends the loop once the requested number of frames has run.
            eng.addFrameHook([&eng, n = std::uint64_t(cmd->frames)](double) {
                if (eng.frameCount() + 1 >= n) eng.requestQuit();
            });
        }
        window->run();
    } else {
        eng.runHeadless(cmd->frames);
    }

    if (!cmd->screenshot.empty()) {
        auto shot = engine::render::Renderer::shared().snapshot(eng.stage());
        if (!shot->savePng(cmd->screenshot)) {
            std::fprintf(stderr, "lumotavern: cannot write the screenshot %s\n", cmd->screenshot.c_str());
            return 1;
        }
    }
    return 0;
}
