#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::system {

class RecordStore;

// One named local record: a flat key-value object whose values are any JSON
// kind, kept in memory and written to the device by flush(). Opening the same
// name again while this object lives gives this object, so two users of one
// record see each other's changes.
class Record {
public:
    const std::string& name() const { return name_; }
    // Always a JSON object.
    const nlohmann::json& data() const { return data_; }
    bool has(std::string_view key) const { return data_.contains(key); }
    // The stored value, or `fallback` when the key is missing.
    nlohmann::json get(std::string_view key, nlohmann::json fallback = nullptr) const;
    void set(const std::string& key, nlohmann::json value);
    void erase(std::string_view key);
    void clear() { data_ = nlohmann::json::object(); }

    // Writes the record at once, atomically: the file holds either the old or
    // the new record, never a part. False (with a trace line) when the device
    // refused; the values stay in memory either way.
    bool flush();

private:
    friend class RecordStore;
    struct Place;
    Record(std::string name, std::shared_ptr<const Place> place, nlohmann::json data)
        : name_(std::move(name)), place_(std::move(place)), data_(std::move(data)) {}

    std::string name_;
    std::shared_ptr<const Place> place_;
    nlohmann::json data_;
};

// The folder of local records: one JSON file per record, "<name>.json".
// A missing file reads as an empty record; a file that is not a JSON object
// (corrupt, truncated, empty, larger than 1 MiB or nested deeper than 32
// levels), and anything at the path that is not a regular file (a folder, a
// named pipe, a device, or a link to one), also reads as empty, and is first
// renamed to "<name>.json.corrupt-<n>" so nothing is lost and the next flush
// does not overwrite it. Every such case writes a trace line. Reading never
// blocks: a named pipe at the path cannot hold the start up.
class RecordStore {
public:
    explicit RecordStore(std::filesystem::path dir);

    // $XDG_DATA_HOME/lumotavern when that variable is an absolute path, else
    // ~/.local/share/lumotavern.
    static std::filesystem::path defaultDir();

    // Opens (or gives the live instance of) the record `name`. A name that could
    // leave the folder (empty, a path separator, "..", a control character, or
    // over 128 bytes) is refused: nullptr and a trace line.
    std::shared_ptr<Record> open(std::string_view name);

    // Checks a record name; `why` says what is wrong.
    static bool isValidName(std::string_view name, std::string* why = nullptr);

    const std::filesystem::path& dir() const;
    // Points the store at another folder; records opened earlier keep theirs.
    void setDir(std::filesystem::path dir);

    // Test seam: every later write stops after `bytes` bytes of the temporary
    // file and gives up as a crashed process would (no rename). nullopt ends it.
    void simulateInterruptedWrites(std::optional<std::size_t> bytes);

private:
    std::shared_ptr<Record::Place> place_;
    std::map<std::string, std::weak_ptr<Record>, std::less<>> open_;
};

}  // namespace engine::system
