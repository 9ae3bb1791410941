/*
 * Turns JSON into an application descriptor and answers look-ups on the result. Loading from disk
 * parses the text and hands the tree to the same checks that an already parsed object goes
 * through. The first check that fails ends the read with nullopt and a message, so a caller never
 * receives a half-filled descriptor. The look-ups never fail: each falls back to another value
 * when the entry is missing or of the wrong kind.
 */
#include "engine/system/AppDescriptor.hpp"

#include <cctype>
#include <fstream>
#include <sstream>

namespace engine::system {
namespace {
// The error pointer is optional, and the target is written only on failure, so a caller's string
// keeps its old content after a successful read.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}
}  // namespace

std::optional<AppDescriptor> AppDescriptor::fromJson(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) {
        setError(error, "app descriptor: the top level is not an object");
        return std::nullopt;
    }
    AppDescriptor d;
    d.raw = j;
    // A missing key counts as success and leaves the member's default, so an absent "aspectRatio"
    // stays "landscape"; a present null is refused as not text.
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (it->is_string()) {
            out = it->get<std::string>();
            return true;
        }
        // A version written as a number is still a version.
        if (it->is_number() && std::string_view(key) == "versionNumber") {
            // dump() gives the number's JSON spelling, so 2 becomes "2" and 1.5 becomes "1.5".
            out = it->dump();
            return true;
        }
        setError(error, std::string("app descriptor: \"") + key + "\" is not text");
        return false;
    };
    if (!text("id", d.id) || !text("versionNumber", d.versionNumber) || !text("aspectRatio", d.aspectRatio))
        return std::nullopt;
    if (auto it = j.find("name"); it != j.end()) {
        bool texts = it->is_object();
        // The flag is tested first, so key() is reached only on an object; calling it on an
        // array's iterator would throw.
        for (auto n = it->begin(); texts && n != it->end(); ++n) {
            texts = n->is_string();
            if (texts) d.names[n.key()] = n->get<std::string>();
        }
        if (!texts) {
            setError(error, "app descriptor: \"name\" is not an object of texts by language");
            return std::nullopt;
        }
    }
    if (auto it = j.find("frameRate"); it != j.end()) {
        if (!it->is_number() || it->get<double>() <= 0) {
            setError(error, "app descriptor: \"frameRate\" is not a positive number");
            return std::nullopt;
        }
        d.frameRate = it->get<double>();
    }
    if (auto it = j.find("settings"); it != j.end()) {
        if (!it->is_object()) {
            setError(error, "app descriptor: \"settings\" is not an object");
            return std::nullopt;
        }
        d.settings = *it;
    }
    return d;
}

std::optional<AppDescriptor> AppDescriptor::load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        setError(error, "app descriptor " + file.string() + ": cannot be read");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad or empty text yields a discarded value instead of a throw.
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        setError(error, "app descriptor " + file.string() + ": not valid JSON");
        return std::nullopt;
    }
    std::string why;
    auto d = fromJson(j, &why);
    if (!d) setError(error, file.string() + ": " + why);
    return d;
}

std::string AppDescriptor::nameFor(std::string_view language) const {
    auto lower = [](std::string_view text) {
        std::string out(text);
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes of non-ASCII text can be.
        for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string wanted = lower(language);
    // The map is walked in byte order, so if both "zh-CN" and "zh-cn" exist, "zh-CN" wins.
    for (const auto& [key, name] : names)
        if (lower(key) == wanted) return name;
    if (auto en = names.find("en"); en != names.end()) return en->second;
    return id;
}

std::string AppDescriptor::settingText(std::string_view key, std::string_view fallback) const {
    auto it = settings.find(key);
    if (it == settings.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

bool AppDescriptor::settingFlag(std::string_view key, bool fallback) const {
    auto it = settings.find(key);
    if (it == settings.end() || !it->is_boolean()) return fallback;
    return it->get<bool>();
}

double AppDescriptor::settingNumber(std::string_view key, double fallback) const {
    auto it = settings.find(key);
    // Whole numbers count too: a setting of 5 is returned as 5.0, while the text "5" gives the
    // fallback.
    if (it == settings.end() || !it->is_number()) return fallback;
    return it->get<double>();
}

}  // namespace engine::system
