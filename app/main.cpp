// The game's entry point: reads the command line, finds the assets, builds the
// engine and runs the frame loop.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/CommandLine.hpp"
#include "engine/app/Engine.hpp"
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

    engine::Engine eng;
    auto errors = eng.loadAssets(findAssets(argv[0]));
    if (!errors.empty()) {
        std::fprintf(stderr, "lumotavern: the assets have %zu error(s); see above\n", errors.size());
        return 1;
    }
    if (cmd->width > 0) eng.stage().setSize(cmd->width, cmd->height);

    // The game's root clip when the game has bound one, else the engine's boot clip.
    const char* rootSymbol = eng.library().has("MainApp") ? "MainApp" : "EngineBoot";
    if (auto root = eng.library().create(rootSymbol)) eng.stage().addChild(root);

    if (!cmd->headless) {
        // The window loop is not part of this build yet: run headless.
        engine::system::trace("lumotavern: no window backend; running headless");
        if (cmd->frames == 0) cmd->frames = 48;
    }
    eng.runHeadless(cmd->frames);
    return 0;
}
