#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::sound {

// What a sound is, for the placeholder that stands in for a missing file.
enum class SoundKind { Effect, Voice, Music };

std::string_view kindName(SoundKind kind);

// One entry of the sound manifest.
struct SoundInfo {
    std::string id;
    double lengthMs = 0;
    SoundKind kind = SoundKind::Effect;
    // The file as the manifest names it (relative to the sounds folder), or empty.
    std::string file;
    // The file resolved against the sounds folder; empty when there is none.
    std::filesystem::path path;
};

// The sounds the game can play, by id: assets/sounds.json.
//
//   {"sounds": [{"id": "sd_door", "lengthMs": 900, "kind": "fx"},
//               {"id": "sd_bg_game", "lengthMs": 48000, "kind": "music", "file": "bg_game.ogg"}]}
//
// `kind` is "fx" (the default), "voice" or "music"; `file` is a .wav or .ogg
// file below assets/sounds/. Loading validates every entry and fails with a
// message that names the manifest and the entry; a listed file that is not
// there is traced and the sound plays its placeholder instead.
class SoundLibrary {
public:
    SoundLibrary() = default;

    // Reads a manifest; its files are looked up in the folder "sounds" beside it.
    // Throws std::runtime_error on an unreadable or invalid manifest.
    static SoundLibrary load(const std::filesystem::path& manifest);
    // Parses manifest text; `source` names it in error messages.
    static SoundLibrary parse(std::string_view text, const std::string& source,
                              const std::filesystem::path& soundsDir);

    // Adds or replaces an entry (tests and tools). Throws on an invalid entry.
    void add(SoundInfo info);

    // Null when the id is not in the library.
    const SoundInfo* find(std::string_view id) const;
    bool contains(std::string_view id) const { return find(id) != nullptr; }
    std::size_t size() const { return sounds_.size(); }
    // Ids in manifest order.
    const std::vector<std::string>& ids() const { return order_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, SoundInfo, Hash, std::equal_to<>> sounds_;
    std::vector<std::string> order_;
};

}  // namespace engine::sound
