#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::system {

// The application descriptor, assets/app.json: who the app is and the settings
// that vary between builds (server hosts, store ids, switches). Unknown keys are
// kept in `raw` so a newer descriptor still loads.
//
//   { "id": "...", "name": {"en": "...", "zh-CN": "..."}, "versionNumber": "1.0.0",
//     "frameRate": 24, "aspectRatio": "landscape", "settings": { ... } }
struct AppDescriptor {
    std::string id;
    // The app's name by language ("en", "zh-CN", ...): the window's title.
    std::map<std::string, std::string> names;
    // Empty when the descriptor holds none (callers treat that as "unset").
    std::string versionNumber;
    double frameRate = 24;
    // The initial window's aspect-ratio setting, as text ("landscape" or "portrait").
    std::string aspectRatio = "landscape";
    nlohmann::json settings = nlohmann::json::object();
    nlohmann::json raw = nlohmann::json::object();

    // Reads the descriptor; nullopt with a message naming the file when the file
    // is missing, is not JSON, or a known key has the wrong kind.
    static std::optional<AppDescriptor> load(const std::filesystem::path& file, std::string* error = nullptr);
    static std::optional<AppDescriptor> fromJson(const nlohmann::json& j, std::string* error = nullptr);

    // The name for a language as Capabilities spells it: the entry of that
    // language (letter case aside), else the English one, else the id.
    std::string nameFor(std::string_view language) const;

    // A text setting; `fallback` when the key is missing or not text.
    std::string settingText(std::string_view key, std::string_view fallback = {}) const;
    // A switch; `fallback` when the key is missing or not a Boolean.
    bool settingFlag(std::string_view key, bool fallback) const;
    // A number; `fallback` when the key is missing or not a number.
    double settingNumber(std::string_view key, double fallback) const;
};

}  // namespace engine::system
