/*
 * Turns manifest text into a table of validated sounds, looked up by id. load() reads the whole
 * file and hands its text to parse(), which checks the JSON entry by entry, fills a SoundInfo and
 * passes it to add(). The id's characters and the length's range are checked in add(), so entries
 * added directly obey those two rules as well, while the file name is checked only in parse(). The
 * first bad entry throws, and the library built so far goes with it.
 */
#include "engine/sound/SoundLibrary.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/system/Trace.hpp"

namespace engine::sound {
namespace {

// Longer than any voice, effect or music track the game has: a length beyond
// it is a typo (seconds written as minutes, an extra digit).
constexpr double kMaxLengthMs = 10 * 60 * 1000;

// The lambda takes unsigned char because std::isalnum is undefined for negative values, which
// non-ASCII bytes have where char is signed.
bool validId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

// Empty when the file name is acceptable, else the reason.
std::string fileProblem(const std::string& file) {
    const std::filesystem::path p(file);
    if (file.empty()) return "an empty file name";
    if (p.is_absolute() || file.front() == '/' || file.front() == '\\') return "an absolute path";
    // Compares whole path components, so "a/../b.wav" is refused while "a..b.wav" passes.
    for (const auto& part : p)
        if (part == "..") return "a path that leaves the sounds folder";
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".wav" && ext != ".ogg") return "not a .wav or .ogg file";
    return {};
}

[[noreturn]] void fail(const std::string& source, const std::string& what) {
    throw std::runtime_error(source + ": " + what);
}

}  // namespace

std::string_view kindName(SoundKind kind) {
    switch (kind) {
    case SoundKind::Effect: return "fx";
    case SoundKind::Voice: return "voice";
    case SoundKind::Music: return "music";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "fx";
}

SoundLibrary SoundLibrary::load(const std::filesystem::path& manifest) {
    std::ifstream in(manifest, std::ios::binary);
    if (!in) throw std::runtime_error(manifest.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), manifest.string(), manifest.parent_path() / "sounds");
}

SoundLibrary SoundLibrary::parse(std::string_view text, const std::string& source,
                                 const std::filesystem::path& soundsDir) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        fail(source, std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) fail(source, "the manifest must be an object with the key \"sounds\"");
    for (const auto& [key, value] : doc.items())
        if (key != "sounds") fail(source, "unknown key \"" + key + "\"");
    if (!doc.contains("sounds") || !doc["sounds"].is_array()) fail(source, "\"sounds\" must be a list");

    SoundLibrary lib;
    std::size_t index = 0;
    for (const auto& entry : doc["sounds"]) {
        // Counts from 0 and names the entry only until its id is known: a first entry without an
        // id is reported as "sound 0".
        const std::string where = "sound " + std::to_string(index++);
        if (!entry.is_object()) fail(source, where + ": must be an object");
        if (!entry.contains("id") || !entry["id"].is_string()) fail(source, where + ": needs a text \"id\"");
        SoundInfo info;
        info.id = entry["id"].get<std::string>();
        const std::string named = "sound \"" + info.id + "\"";
        for (const auto& [key, value] : entry.items())
            if (key != "id" && key != "lengthMs" && key != "file" && key != "kind")
                fail(source, named + ": unknown key \"" + key + "\"");
        if (!entry.contains("lengthMs") || !entry["lengthMs"].is_number())
            fail(source, named + ": needs a number \"lengthMs\"");
        info.lengthMs = entry["lengthMs"].get<double>();
        if (entry.contains("kind")) {
            if (!entry["kind"].is_string()) fail(source, named + ": \"kind\" must be \"fx\", \"voice\" or \"music\"");
            const auto kind = entry["kind"].get<std::string>();
            if (kind == "fx") info.kind = SoundKind::Effect;
            else if (kind == "voice") info.kind = SoundKind::Voice;
            else if (kind == "music") info.kind = SoundKind::Music;
            else fail(source, named + ": unknown kind \"" + kind + "\" (fx, voice or music)");
        }
        if (entry.contains("file")) {
            if (!entry["file"].is_string()) fail(source, named + ": \"file\" must be text");
            info.file = entry["file"].get<std::string>();
            if (auto problem = fileProblem(info.file); !problem.empty())
                fail(source, named + ": file \"" + info.file + "\" is " + problem);
            info.path = soundsDir / info.file;
            if (!std::filesystem::exists(info.path)) {
                system::trace("[sound] " + source + ": " + named + ": file \"" + info.path.string() +
                              "\" is missing; its placeholder plays instead");
            }
        }
        // Must come before add(), which would quietly replace the earlier entry; in a manifest a
        // repeated id is an error.
        if (lib.contains(info.id)) fail(source, named + ": listed twice");
        // add() knows neither the manifest nor the entry, so its exception is turned into the
        // std::runtime_error that callers of load() expect, with both named.
        try {
            lib.add(std::move(info));
        } catch (const std::invalid_argument& e) {
            fail(source, named + ": " + e.what());
        }
    }
    return lib;
}

void SoundLibrary::add(SoundInfo info) {
    if (!validId(info.id)) throw std::invalid_argument("the id must be letters, digits and _ - .");
    // NaN makes both comparisons false, so only the isfinite test stops it. Exactly 600000 is
    // still accepted.
    if (!std::isfinite(info.lengthMs) || info.lengthMs <= 0 || info.lengthMs > kMaxLengthMs)
        throw std::invalid_argument("\"lengthMs\" must be above 0 and at most 600000");
    auto it = sounds_.find(info.id);
    if (it == sounds_.end()) {
        // Only a new id is appended, so a replaced entry keeps its place and ids() lists no id
        // twice.
        order_.push_back(info.id);
        const std::string id = info.id;
        sounds_.emplace(id, std::move(info));
    } else {
        it->second = std::move(info);
    }
}

const SoundInfo* SoundLibrary::find(std::string_view id) const {
    // The transparent hash lets a string_view be looked up without building a string. The returned
    // pointer survives later additions, since unordered_map does not move its elements, but add()
    // with the same id changes the entry behind it.
    auto it = sounds_.find(id);
    return it == sounds_.end() ? nullptr : &it->second;
}

}  // namespace engine::sound
