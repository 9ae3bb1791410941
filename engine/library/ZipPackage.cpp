/*
 * Reads a zip archive held in memory, checks it and hands its JSON files to the library loader.
 * readZipPackage works in two passes: the first vets every entry from its directory data and
 * builds a plan, the second inflates only what is planned. loadPackage then shares the resulting
 * map with each source, so that images can be found in memory, and calls load only once every JSON
 * file is within the text limits. A failure on the way ends the work with a message, and no
 * partial set of files is returned.
 */
#include "engine/library/ZipPackage.hpp"

#include <zip.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "engine/library/Parser.hpp"

namespace engine {

namespace {

constexpr std::uint32_t kTypeMask = 0170000;
constexpr std::uint32_t kTypeLink = 0120000;
constexpr std::uint32_t kTypeRegular = 0100000;
constexpr std::uint32_t kTypeDirectory = 0040000;

// Discarding closes the archive without writing anything back, and frees the source it was opened
// from. Held in a unique_ptr, it runs on every early return.
struct ArchiveClose {
    void operator()(zip_t* za) const { zip_discard(za); }
};
struct FileClose {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

bool isSafeEntryName(std::string_view name, std::string* why) {
    auto fail = [&](const char* what) {
        if (why) *why = what;
        return false;
    };
    if (name.empty()) return fail("empty name");
    if (name.front() == '/') return fail("absolute path");
    if (name.find("..") != std::string_view::npos) return fail("holds \"..\"");
    if (name.find('\\') != std::string_view::npos) return fail("holds '\\'");
    if (name.find(':') != std::string_view::npos) return fail("holds ':'");
    // The byte is unsigned so that UTF-8 bytes from 0x80 up do not turn negative and count as
    // control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return fail("holds a control character");
    // One trailing slash marks a folder and is dropped first, so "img/" is judged as "img".
    std::string_view body = endsWith(name, "/") ? name.substr(0, name.size() - 1) : name;
    if (body.empty() || body.find("//") != std::string_view::npos) return fail("empty path segment");
    // Only a whole segment of one dot is refused: "./a", "a/./b" and "a/." fail, while ".a" and
    // "a.b" pass.
    if (body == "." || body.rfind("./", 0) == 0 || endsWith(body, "/.") || body.find("/./") != std::string_view::npos)
        return fail("holds a \".\" segment");
    return true;
}

std::optional<MemoryFiles> readZipPackage(std::string_view archive, const PackageLimits& limits, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<MemoryFiles> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (archive.size() > limits.maxArchiveBytes)
        return fail("archive of " + std::to_string(archive.size()) + " bytes is larger than the limit of " +
                    std::to_string(limits.maxArchiveBytes));

    zip_error_t zerr;
    zip_error_init(&zerr);
    // The zero tells libzip not to free the buffer. It is not copied either, so the bytes behind
    // `archive` must stay valid until za is closed.
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &zerr);
    if (!source) {
        std::string why = zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        return fail("not readable: " + why);
    }
    std::unique_ptr<zip_t, ArchiveClose> za(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr));
    if (!za) {
        // A failed open leaves the source with the caller, whereas a successful one passes it to
        // the archive. The message is copied before zip_error_fini, which releases its text.
        zip_source_free(source);
        std::string why = zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        return fail("not a zip archive: " + why);
    }
    zip_error_fini(&zerr);

    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0) return fail("entries cannot be listed");
    if (std::uint64_t(count) > limits.maxEntries)
        return fail(std::to_string(count) + " entries, more than the limit of " + std::to_string(limits.maxEntries));

    struct Planned {
        zip_uint64_t index;
        std::string name;
        zip_uint64_t size;
    };
    std::vector<Planned> planned;
    std::set<std::string, std::less<>> names;
    // Sum of the sizes the headers claim, folders left out.
    std::uint64_t total = 0;
    // Every entry is checked before anything is read.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !st.name)
            return fail("entry " + std::to_string(i) + " cannot be read");
        const std::string name = st.name;
        std::string why;
        if (!isSafeEntryName(name, &why)) return fail("entry '" + name + "' refused: " + why);
        if (!names.insert(name).second) return fail("entry '" + name + "' appears twice");
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za.get(), zip_uint64_t(i), 0, &opsys, &attributes) != 0)
            return fail("entry '" + name + "': attributes cannot be read");
        if (opsys == ZIP_OPSYS_UNIX) {
            // Archives made on Unix keep the file mode in the upper 16 bits. A mode of 0120777
            // masked with 0170000 gives 0120000, a link. Type 0 means that none was recorded, and
            // it passes.
            const std::uint32_t type = (attributes >> 16) & kTypeMask;
            if (type == kTypeLink) return fail("entry '" + name + "' refused: a link");
            if (type != 0 && type != kTypeRegular && type != kTypeDirectory)
                return fail("entry '" + name + "' refused: not a plain file");
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return fail("entry '" + name + "' refused: encrypted");
        // Skipped only after the name, duplicate, type and encryption checks, so a folder must
        // pass those too and counts towards maxEntries.
        if (endsWith(name, "/")) continue;  // a folder: nothing to read
        if (!(st.valid & ZIP_STAT_SIZE)) return fail("entry '" + name + "': size unknown");
        if (st.size > limits.maxEntryBytes)
            return fail("entry '" + name + "' of " + std::to_string(st.size) + " bytes is larger than the limit of " +
                        std::to_string(limits.maxEntryBytes));
        total += st.size;
        // Reaching the limit exactly is allowed: with the defaults, four entries of 8 MiB make 32
        // MiB and pass, and one more byte is refused.
        if (total > limits.maxTotalBytes)
            return fail("entries of more than " + std::to_string(limits.maxTotalBytes) + " bytes in all");
        planned.push_back({zip_uint64_t(i), name, st.size});
    }

    MemoryFiles files;
    for (const Planned& p : planned) {
        std::unique_ptr<zip_file_t, FileClose> f(zip_fopen_index(za.get(), p.index, 0));
        if (!f) return fail("entry '" + p.name + "' cannot be opened: " + zip_strerror(za.get()));
        auto bytes = std::make_shared<std::string>(std::size_t(p.size), '\0');
        zip_uint64_t got = 0;
        // zip_fread may give fewer bytes than asked for, hence the loop. An entry of size 0 skips
        // it and goes straight to the probe below.
        while (got < p.size) {
            const zip_int64_t n = zip_fread(f.get(), bytes->data() + got, p.size - got);
            if (n < 0) return fail("entry '" + p.name + "' is damaged: " + zip_file_strerror(f.get()));
            if (n == 0) return fail("entry '" + p.name + "' is shorter than its header says");
            got += zip_uint64_t(n);
        }
        // The header's size bounds what is kept: an entry that inflates to
        // more is refused, not read on.
        char extra = 0;
        // This read must come back with 0. Reaching the end of the data is also what makes libzip
        // compare the checksum, so a mismatch shows up here as a negative result.
        const zip_int64_t more = zip_fread(f.get(), &extra, 1);
        if (more < 0) return fail("entry '" + p.name + "' is damaged: " + zip_file_strerror(f.get()));
        if (more > 0) return fail("entry '" + p.name + "' is larger than its header says");
        files.emplace(p.name, std::move(bytes));
    }
    return files;
}

std::vector<std::string> Library::loadPackage(std::string_view archive) { return loadPackage(archive, PackageLimits{}); }

// Whatever reading the archive could still raise (memory refused) is the
// package's error, never the caller's exception.
std::vector<std::string> Library::loadPackage(std::string_view archive, const PackageLimits& limits,
                                              const ClipLimits& clipLimits) try {
    std::string why;
    auto files = readZipPackage(archive, limits, &why);
    if (!files) return {"package: " + why};
    // Shared ownership keeps the map alive for as long as any source refers to it.
    auto shared = std::make_shared<const MemoryFiles>(std::move(*files));
    std::vector<Source> sources;
    std::vector<std::string> errors;
    bool anyLibrary = false;
    for (const auto& [name, bytes] : *shared) {
        if (!endsWith(name, ".json")) continue;
        // Set before the limit check, so a package whose only JSON file is too large reports that
        // and not a missing library.
        anyLibrary = true;
        // Checked before the text is copied, so an oversized entry is held once.
        library::Parser ps{name, {}, errors, nullptr, &clipLimits};
        // The failure is already in `errors`, which ps holds by reference. Going on lets one call
        // report every file over the limits.
        if (!library::withinTextLimits(ps, *bytes)) continue;
        sources.push_back({name, *bytes, std::filesystem::path(name).parent_path(), shared});
    }
    if (!anyLibrary) return {"package: holds no library file (*.json)"};
    // One refused file stops the whole package, so load never sees just some of its files.
    if (!errors.empty()) return errors;
    return load(sources, clipLimits);
} catch (const std::exception& e) {
    return {std::string("package: cannot be read: ") + e.what()};
}

}  // namespace engine
