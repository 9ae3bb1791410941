#include "engine/system/Records.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/system/JsonText.hpp"
#include "engine/system/Trace.hpp"

namespace engine::system {

struct Record::Place {
    std::filesystem::path dir;
    std::optional<std::size_t> interruptAfter;
};

namespace {

constexpr std::size_t kMaxNameBytes = 128;
// The game's records are small, nearly flat objects. A bigger or deeper file
// is not one of them; refusing it here keeps the recursive writer (and anything
// that walks the record) off a stack-deep or memory-sized tree.
constexpr std::uintmax_t kMaxRecordBytes = 1u << 20;
constexpr int kMaxRecordDepth = 32;

std::string errnoText(int e) { return std::strerror(e); }

// Writes all bytes to fd; false with errno set on failure.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void syncDir(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates `path` as a new file of our own: never through a symbolic link and
// never reusing a file already there. What stands at the path (the temporary
// file of a write that crashed, or a link planted there) is removed itself,
// not what it points to, and the creation tried once more; losing that race
// again fails the write. -1 with errno set on failure.
int createFresh(const std::filesystem::path& path) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), kFlags, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    return ::open(path.c_str(), kFlags, 0600);
}

// Renames a corrupt record file aside under the first free "<file>.corrupt-<n>".
// A name is free when nothing stands there, not even a dangling link.
std::string keepAside(const std::filesystem::path& file) {
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0 || errno != ENOENT) continue;
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        if (ec) return "could not be renamed (" + ec.message() + ")";
        return "kept as " + aside.filename().string();
    }
    return "could not be renamed (no free name)";
}

// What a file that is not a regular one is, for the trace.
std::string notRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "not a regular file but a folder";
    if (S_ISFIFO(mode)) return "not a regular file but a named pipe";
    if (S_ISSOCK(mode)) return "not a regular file but a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file but a device";
    return "not a regular file";
}

// Reads the text of a regular file of at most kMaxRecordBytes; `why` says
// what is wrong otherwise. The path is checked before it is opened, so a
// device is never opened at all, and opened without blocking, so a named pipe
// (or a link to one) put there between the two cannot hold the start up; the
// opened descriptor is checked again.
bool readRecordText(const std::filesystem::path& file, std::string& text, std::string& why) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        why = "cannot be read (" + errnoText(errno) + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = notRegular(st.st_mode);
        return false;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot be read (" + errnoText(errno) + ")";
        return false;
    }
    bool ok = false;
    if (::fstat(fd, &st) != 0) {
        why = "cannot be read (" + errnoText(errno) + ")";
    } else if (!S_ISREG(st.st_mode)) {
        why = notRegular(st.st_mode);
    } else if (static_cast<std::uintmax_t>(st.st_size) > kMaxRecordBytes) {
        why = "larger than " + std::to_string(kMaxRecordBytes) + " bytes";
    } else {
        // The file may grow while it is read: the limit holds for what is read.
        ok = true;
        char chunk[1 << 16];
        while (ok) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = "cannot be read (" + errnoText(errno) + ")";
                ok = false;
            } else if (n == 0) {
                break;
            } else if (text.size() + static_cast<std::size_t>(n) > kMaxRecordBytes) {
                why = "larger than " + std::to_string(kMaxRecordBytes) + " bytes";
                ok = false;
            } else {
                text.append(chunk, static_cast<std::size_t>(n));
            }
        }
    }
    ::close(fd);
    return ok;
}

nlohmann::json readRecordFile(const std::string& name, const std::filesystem::path& file) {
    std::error_code ec;
    // A dangling link counts as nothing stored: the next flush replaces the
    // link itself.
    if (!std::filesystem::exists(file, ec)) {
        trace("record \"" + name + "\": nothing stored yet, starting empty");
        return nlohmann::json::object();
    }
    std::string text;
    std::string why;
    nlohmann::json j;
    if (readRecordText(file, text, why)) {
        if (jsonNestsDeeperThan(text, kMaxRecordDepth)) {
            why = "nested deeper than " + std::to_string(kMaxRecordDepth) + " levels";
        } else {
            j = nlohmann::json::parse(text, nullptr, false);
            if (j.is_discarded())
                why = text.empty() ? "empty file" : "not valid JSON";
            else if (!j.is_object())
                why = "not a JSON object";
        }
    }
    if (why.empty()) return j;
    trace("record \"" + name + "\": " + file.filename().string() + " is corrupt (" + why + "), " +
          keepAside(file) + "; starting empty");
    return nlohmann::json::object();
}

}  // namespace

nlohmann::json Record::get(std::string_view key, nlohmann::json fallback) const {
    auto it = data_.find(key);
    return it == data_.end() ? std::move(fallback) : *it;
}

void Record::set(const std::string& key, nlohmann::json value) {
    if (value.is_discarded()) value = nullptr;
    data_[key] = std::move(value);
}

void Record::erase(std::string_view key) {
    auto it = data_.find(key);
    if (it != data_.end()) data_.erase(it);
}

bool Record::flush() {
    const auto& dir = place_->dir;
    const auto file = dir / (name_ + ".json");
    auto tmp = file;
    tmp += ".tmp";
    auto fail = [&](const std::string& why) {
        trace("record \"" + name_ + "\": not written to " + file.string() + " (" + why + ")");
        return false;
    };

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail("cannot create the folder: " + ec.message());

    // Invalid UTF-8 in a text value is replaced rather than failing the write.
    const std::string text = data_.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::size_t size = text.size();
    bool interrupted = false;
    if (place_->interruptAfter && *place_->interruptAfter < size) {
        size = *place_->interruptAfter;
        interrupted = true;
    }

    int fd = createFresh(tmp);
    if (fd < 0) return fail(errnoText(errno));
    if (!writeAll(fd, text.data(), size)) {
        int e = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(errnoText(e));
    }
    if (interrupted) {
        ::close(fd);
        return fail("write interrupted");
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("fsync: " + errnoText(e));
    }
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail("close: " + errnoText(errno));
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return fail("rename: " + errnoText(e));
    }
    syncDir(dir);
    return true;
}

RecordStore::RecordStore(std::filesystem::path dir) : place_(std::make_shared<Record::Place>()) {
    place_->dir = std::move(dir);
}

std::filesystem::path RecordStore::defaultDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "lumotavern";
    std::filesystem::path home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = std::filesystem::temp_directory_path();
    }
    return home / ".local" / "share" / "lumotavern";
}

bool RecordStore::isValidName(std::string_view name, std::string* why) {
    auto refuse = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (name.empty()) return refuse("empty name");
    if (name.size() > kMaxNameBytes) return refuse("name longer than 128 bytes");
    if (name.find("..") != std::string_view::npos) return refuse("name contains \"..\"");
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return refuse("name contains a path separator");
        if (c < 0x20 || c == 0x7f) return refuse("name contains a control character");
    }
    return true;
}

std::shared_ptr<Record> RecordStore::open(std::string_view name) {
    std::string why;
    if (!isValidName(name, &why)) {
        std::string shown;
        for (unsigned char c : name) shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
        trace("record \"" + shown + "\" refused: " + why);
        return nullptr;
    }
    if (auto it = open_.find(name); it != open_.end()) {
        if (auto live = it->second.lock()) return live;
    }
    std::string key(name);
    auto data = readRecordFile(key, place_->dir / (key + ".json"));
    std::shared_ptr<Record> r(new Record(key, place_, std::move(data)));
    open_[key] = r;
    return r;
}

const std::filesystem::path& RecordStore::dir() const { return place_->dir; }

void RecordStore::setDir(std::filesystem::path dir) {
    auto p = std::make_shared<Record::Place>();
    p->dir = std::move(dir);
    p->interruptAfter = place_->interruptAfter;
    place_ = std::move(p);
    open_.clear();
}

void RecordStore::simulateInterruptedWrites(std::optional<std::size_t> bytes) {
    // Records already open share the place, so they see the change too.
    place_->interruptAfter = bytes;
}

}  // namespace engine::system
