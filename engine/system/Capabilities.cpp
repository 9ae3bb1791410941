/*
 * Works out the language, system name, screen density and touch support reported to the game.
 * Detected values are filled in first and overrides are laid over them last; a language from
 * either source goes through the same normalising function. The environment is read through a
 * replaceable look-up, so a caller can supply its own variables.
 */
#include "engine/system/Capabilities.hpp"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

namespace engine::system {

std::string languageFromLocale(std::string_view locale) {
    // Drop ".codeset" and "@modifier".
    auto cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    auto sep = locale.find_first_of("_-");
    std::string lang;
    for (char c : locale.substr(0, sep)) lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lang.empty()) return "en";
    // Only Chinese goes on to the region: "en_US" stops here as "en", while "zh_tw" continues and
    // becomes "zh-TW".
    if (lang != "zh" || sep == std::string_view::npos) return lang;
    std::string region;
    for (char c : locale.substr(sep + 1)) region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Script subtags name the written form: Hans is simplified, Hant traditional.
    if (region == "HANS") region = "CN";
    if (region == "HANT") region = "TW";
    // A bare "zh_" leaves the region empty and gives plain "zh".
    return region.empty() ? lang : lang + "-" + region;
}

Capabilities detectCapabilities(const CapabilityOverrides& overrides, EnvLookup env, double detectedDpi,
                                bool detectedTouch) {
    if (!env) env = [](const char* name) -> const char* { return std::getenv(name); };
    Capabilities c;
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = env(name);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    c.language = languageFromLocale(locale ? locale : "");
    utsname u{};
    if (::uname(&u) == 0)
        c.os = std::string(u.sysname) + " " + u.release + " " + u.machine;
    else
        c.os = "Linux";
    c.screenDpi = detectedDpi > 0 ? detectedDpi : 96;
    c.touchscreen = detectedTouch;
    if (overrides.language) c.language = languageFromLocale(*overrides.language);
    // An override of zero or less is ignored, so the density chosen above stays.
    if (overrides.screenDpi && *overrides.screenDpi > 0) c.screenDpi = *overrides.screenDpi;
    if (overrides.touchscreen) c.touchscreen = *overrides.touchscreen;
    return c;
}

}  // namespace engine::system
