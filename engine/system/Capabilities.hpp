#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::system {

// What the device says about itself. The game branches on these strings
// (Android when `manufacturer` contains "Android", iOS when it contains "iOS"),
// so the harness sets them to test each platform's branch on this machine.
struct Capabilities {
    // The system language in the form "en", "fr", "zh-CN", "zh-TW": the
    // language code alone, except Chinese, which keeps its region.
    std::string language = "en";
    // Operating-system description, e.g. "Linux 6.1.0 x86_64".
    std::string os;
    // Maker and platform, e.g. "Desktop Linux"; never contains "Android" or
    // "iOS" on this machine.
    std::string manufacturer = "Desktop Linux";
    // Screen density in dots per inch.
    double screenDpi = 96;
    bool touchscreen = false;
};

// Command-line overrides (--lang, --dpi).
struct CapabilityOverrides {
    std::optional<std::string> language;
    std::optional<double> screenDpi;
    std::optional<bool> touchscreen;
};

// Reads an environment variable; nullptr when unset.
using EnvLookup = std::function<const char*(const char*)>;

// The language of a POSIX locale name ("zh_CN.UTF-8" -> "zh-CN", "zh_TW" ->
// "zh-TW", "en_US.UTF-8@euro" -> "en", "C"/"POSIX"/"" -> "en"). A value that is
// already in the game's form ("zh-CN", "fr") is accepted as it stands.
std::string languageFromLocale(std::string_view locale);

// Builds the capabilities of this machine: language from LC_ALL, else
// LC_MESSAGES, else LANG (the first one set and not empty); OS from uname;
// `detectedDpi` and `detectedTouch` as the display layer found them. The
// overrides win over everything. `env` defaults to the process environment.
Capabilities detectCapabilities(const CapabilityOverrides& overrides = {}, EnvLookup env = {},
                                double detectedDpi = 96, bool detectedTouch = false);

}  // namespace engine::system
