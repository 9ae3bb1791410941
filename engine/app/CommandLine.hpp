#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/app/PresentPath.hpp"

namespace engine {

// The game's command-line flags (README.md lists them).
struct CommandLine {
    bool headless = false;
    // Frames to run before quitting; 0 runs until the window closes (a
    // headless run needs a count).
    int frames = 0;
    int width = 0, height = 0;  // --size WxH; 0: the default window size
    bool fullscreen = false;
    PresentPath present = PresentPath::Auto;  // --present: how frames reach the screen
    std::string lang;           // --lang: system language override ("en", "zh-CN", "zh-TW")
    double dpi = 0;             // --dpi: screen density override; 0: ask the system
    std::string dataDir;        // --data-dir: where local records live
    std::string screenshot;     // --screenshot FILE: PNG of the last frame
    std::string benchmark;      // --benchmark FILE: play the game's road, write what its frames cost
    bool help = false;

    // nullopt (with a message in *error) on an unknown flag or a bad value.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string* error);
    static std::string usage();
};

}  // namespace engine
