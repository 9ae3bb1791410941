/*
 * Turns the argument list into a CommandLine in one pass from left to right, and holds the help
 * text. A flag sets a field directly or takes the next argument as its value, checked on the spot.
 * The first unknown flag or bad value ends the parse and drops the half-filled result.
 */
#include "engine/app/CommandLine.hpp"

#include <charconv>
#include <cmath>

namespace engine {
namespace {
// Succeeds only if the whole string is one decimal integer that fits an int: "12px" stops at 'p'
// and fails, as do "" and "+5". A minus sign passes, so callers check the range.
bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string* error) {
    CommandLine c;
    auto fail = [&](const std::string& m) -> std::optional<CommandLine> {
        if (error) *error = m;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value so the loop doesn't read it as a flag. Whatever follows is taken,
        // even if it begins with dashes; false when nothing follows.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--frames") {
            if (!value(v) || !toInt(v, c.frames) || c.frames < 0) return fail("--frames needs a whole number >= 0");
        } else if (a == "--size") {
            // For "1280x720", x is 4 and the parts are "1280" and "720". A missing value gives
            // npos too, caught before x + 1 is used.
            auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !toInt(v.substr(0, x), c.width) || !toInt(v.substr(x + 1), c.height) ||
                c.width <= 0 || c.height <= 0)
                return fail("--size needs WIDTHxHEIGHT, e.g. 1280x720");
        } else if (a == "--present") {
            if (!value(v) || !parsePresentPath(v, c.present)) return fail("--present needs auto, surface or texture");
        } else if (a == "--lang") {
            if (!value(c.lang) || c.lang.empty()) return fail("--lang needs a language, e.g. zh-CN");
        } else if (a == "--dpi") {
            if (!value(v)) return fail("--dpi needs a number");
            try {
                std::size_t used = 0;
                c.dpi = std::stod(v, &used);
                // stod stops at the first character it can't use, so "96dpi" leaves used at 2 of
                // 5. It accepts "nan" and "inf": the negated test rejects the first, isfinite the
                // second.
                if (used != v.size() || !(c.dpi > 0) || !std::isfinite(c.dpi)) return fail("--dpi needs a number above 0");
            } catch (...) {
                return fail("--dpi needs a number above 0");
            }
        } else if (a == "--data-dir") {
            if (!value(c.dataDir) || c.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--screenshot") {
            if (!value(c.screenshot) || c.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (a == "--benchmark") {
            if (!value(c.benchmark) || c.benchmark.empty()) return fail("--benchmark needs a file name");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Done after the loop, so flag order doesn't matter; an explicit "--frames 0" becomes 1 here
    // too.
    if (c.headless && c.frames == 0 && !c.help) c.frames = 1;
    return c;
}

std::string CommandLine::usage() {
    return "usage: lumotavern [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          run N frames, then quit\n"
           "  --size WxH          window size in pixels\n"
           "  --fullscreen        fill the screen\n"
           "  --present PATH      how frames reach the screen: auto, surface (the\n"
           "                      window's own surface) or texture (a GPU texture)\n"
           "  --lang LANG         system language (en, zh-CN, zh-TW)\n"
           "  --dpi N             screen density in dots per inch\n"
           "  --data-dir DIR      folder for saved data\n"
           "  --screenshot FILE   write the last frame as PNG\n"
           "  --benchmark FILE    play from the title to a cooking step in the window,\n"
           "                      write what each frame cost to FILE, then quit\n";
}

}  // namespace engine
