#pragma once
// The pictures the tests write for the documentation (LT_SHOTS_DIR).
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/display/BitmapData.hpp"
#include "engine/testing/Harness.hpp"

namespace test_support {

// Writes the screen at half size as a PNG (for the documentation).
inline void saveHalf(const engine::testing::Harness& h, const std::filesystem::path& png) {
    auto full = h.screenshot();
    if (!full) return;
    engine::BitmapData half(full->width() / 2, full->height() / 2, false);
    half.draw(*full, {0.5, 0, 0, 0.5, 0, 0}, std::nullopt, true);
    half.savePng(png.string());
}

// The picture writer of a disabled screenshot test: a half-size PNG per
// moment, named after it, in the folder the environment variable `var`
// names; an empty function when `var` is not set.
inline std::function<void(const char*)> shotsInto(const engine::testing::Harness& h, const char* var) {
    const char* dir = std::getenv(var);
    if (!dir) return {};
    return [&h, out = std::filesystem::path(dir)](const char* name) { saveHalf(h, out / (std::string(name) + ".png")); };
}

}  // namespace test_support
