#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/library/Library.hpp"

namespace engine {

// How much a package read in memory may hold. An archive beyond any of these
// is refused whole, before or while its entries are read, so a hostile archive
// cannot make the reader allocate more than about maxTotalBytes.
struct PackageLimits {
    std::uint64_t maxArchiveBytes = 16u << 20;  // the zip file itself
    std::uint64_t maxEntryBytes = 8u << 20;     // one entry, uncompressed
    std::uint64_t maxTotalBytes = 32u << 20;    // all entries, uncompressed
    std::size_t maxEntries = 512;
};

// True for an entry name a package may hold: relative ('/'-separated, not
// starting with '/'), no "..", no '\', no ':', no empty segment, no control
// character. `why` says what is wrong otherwise.
bool isSafeEntryName(std::string_view name, std::string* why = nullptr);

// Reads a zip archive held in memory (libzip on the bytes; nothing is written
// anywhere) and gives every file entry's bytes by name; directory entries are
// skipped. The whole archive is refused (nullopt, `error` says why) when an
// entry name is unsafe or repeated, an entry is a link or any other special
// file, an entry is encrypted, damaged or larger than its header says, or a
// limit is passed.
std::optional<MemoryFiles> readZipPackage(std::string_view archive, const PackageLimits& limits = {},
                                          std::string* error = nullptr);

}  // namespace engine
