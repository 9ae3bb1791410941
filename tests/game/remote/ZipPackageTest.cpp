// The resource package is read in memory: the placeholder package loads with
// its picture, and archives with unsafe entries or beyond the limits are
// refused whole, with nothing written anywhere.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "RemoteFixture.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/library/Library.hpp"
#include "engine/library/ZipPackage.hpp"

namespace {

using remote_test::makeZip;
using remote_test::ZipEntry;

TEST(RemotePackage, PlaceholderPackageLoadsWithItsPictureFromMemory) {
    engine::Library lib;
    const auto errors = lib.loadPackage(remote_test::packageZip());
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto root = lib.createClip(game::ExternalResManager::ROOT_SYMBOL);
    ASSERT_TRUE(root);
    for (const char* name : {"parentCheck", "parentCenter", "gameCenter", "thumb1", "thumb7"})
        EXPECT_TRUE(root->getChildByName(name)) << name;

    // The picture leaf carries the PNG's bytes, and they decode.
    engine::ImageLeaf seen;
    lib.setImageFactory([&](const engine::ImageLeaf& leaf) -> std::shared_ptr<engine::DisplayObject> {
        seen = leaf;
        return nullptr;
    });
    ASSERT_TRUE(lib.create("RP_iconPicture"));
    ASSERT_TRUE(seen.bytes);
    EXPECT_EQ(seen.file.generic_string(), "images/icon.png");
    std::string error;
    auto bmp = engine::BitmapData::fromPngBytes(*seen.bytes, "icon.png", &error);
    ASSERT_TRUE(bmp) << error;
    EXPECT_EQ(bmp->width(), 96);
    EXPECT_EQ(bmp->height(), 96);
}

// The archive itself is sound, but its lib.json names a picture that no entry supplies. That costs
// one error, and the symbol is left out of the library.
TEST(RemotePackage, ImageMissingFromThePackageIsAnError) {
    engine::Library lib;
    const auto errors = lib.loadPackage(makeZip(remote_test::Files{
        {"lib.json", R"({"symbols": {"Pic": {"image": {"file": "images/none.png"}}}})"}}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not found in the package"), std::string::npos) << errors[0];
    EXPECT_FALSE(lib.has("Pic"));
}

// One archive to be refused. The entries are added after a valid lib.json, an empty limits value
// keeps the defaults, and why is a piece of the expected message, not the whole of it.
struct RefusedRow {
    const char* name;
    std::vector<ZipEntry> entries;
    engine::PackageLimits limits;
    const char* why;
    // gtest finds this by argument lookup and prints the row's name in place of a dump of its
    // bytes.
    friend void PrintTo(const RefusedRow& r, std::ostream* os) { *os << r.name; }
};

class RemotePackageRefused : public ::testing::TestWithParam<RefusedRow> {};

// Every refused archive loads nothing: the library stays empty and no file is
// made where an entry's name points.
TEST_P(RemotePackageRefused, LoadsNothingAndWritesNothing) {
    const RefusedRow& r = GetParam();
    const std::string lib = R"({"symbols": {"A": {"shape": {"type": "rect", "x": 0, "y": 0, "width": 1, "height": 1, "fill": "#000000"}}}})";
    // The library file comes first and is valid, so symbol A would show up if loading kept what it
    // had read before the bad entry. The octal mode 0100644 marks a plain file.
    std::vector<ZipEntry> entries{{"lib.json", lib, 0100644}};
    entries.insert(entries.end(), r.entries.begin(), r.entries.end());
    const std::string zip = makeZip(entries);
    ASSERT_FALSE(zip.empty());

    std::string why;
    // The reader is tried alone first, then through the library with the same limits, since only
    // the reader hands out its reason separately.
    EXPECT_FALSE(engine::readZipPackage(zip, r.limits, &why));
    EXPECT_NE(why.find(r.why), std::string::npos) << why;
    engine::Library library;
    const auto errors = library.loadPackage(zip, r.limits);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(errors[0].rfind("package: ", 0), 0u) << errors[0];
    EXPECT_FALSE(library.has("A"));
    for (const auto& e : r.entries) {
        // Joining an absolute name to a directory drops the directory, and an empty name gives the
        // directory itself, which exists. Neither would say anything about these two places.
        if (e.name.empty() || e.name.front() == '/') continue;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / e.name)) << e.name;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / e.name)) << e.name;
    }
}

// The arguments run archive, entry, total, count. Three of them are byte sizes of like types, so a
// swapped pair would still compile.
engine::PackageLimits tiny(std::uint64_t archive, std::uint64_t entry, std::uint64_t total, std::size_t count) {
    engine::PackageLimits l;
    l.maxArchiveBytes = archive;
    l.maxEntryBytes = entry;
    l.maxTotalBytes = total;
    l.maxEntries = count;
    return l;
}

// Compresses to a few hundred bytes, inflates to a megabyte.
const std::string kBomb(1u << 20, 'x');

// The prepended lib.json is 107 bytes and counts towards the limits. In OversizedInAll, 107 + 600
// fits into 1000 and the second picture brings it to 1307. In TooManyEntries it makes three
// entries against two, and as it is also over that row's entry limit of 100, the expected message
// needs the count to be checked before the sizes.
INSTANTIATE_TEST_SUITE_P(
    Table, RemotePackageRefused,
    ::testing::Values(
        RefusedRow{"Traversal", {{"../../lt-remote-escaped.txt", "gotcha", 0100644}}, {}, "holds \"..\""},
        RefusedRow{"TraversalInside", {{"images/../../lt-remote-escaped2.txt", "gotcha", 0100644}}, {}, "\"..\""},
        RefusedRow{"Absolute", {{"/tmp/lt-remote-absolute.txt", "gotcha", 0100644}}, {}, "absolute path"},
        RefusedRow{"Backslash", {{"images\\x.png", "x", 0100644}}, {}, "'\\'"},
        RefusedRow{"Link", {{"images/link.png", "/etc/passwd", 0120777}}, {}, "a link"},
        RefusedRow{"Device", {{"images/dev.png", "", 0020644}}, {}, "not a plain file"},
        RefusedRow{"OversizedEntry", {{"images/big.png", kBomb, 0100644}}, tiny(1u << 20, 1000, 1u << 20, 10),
                   "larger than the limit"},
        RefusedRow{"OversizedInAll",
                   {{"a.png", std::string(600, 'a'), 0100644}, {"b.png", std::string(600, 'b'), 0100644}},
                   tiny(1u << 20, 1000, 1000, 10), "in all"},
        RefusedRow{"OversizedArchive", {{"a.png", std::string(4000, 'a'), 0100644}}, tiny(100, 1u << 20, 1u << 20, 10),
                   "archive of"},
        RefusedRow{"TooManyEntries", {{"a.png", "a", 0100644}, {"b.png", "b", 0100644}}, tiny(1u << 20, 100, 1000, 2),
                   "entries, more than"}),
    [](const auto& info) { return std::string(info.param.name); });

// What loading a package did in a child process: how it ended, how far its
// peak memory rose above what it started with, and the errors it gave.
struct ChildLoad {
    int status = 0;
    long peakGrowthKb = 0;
    std::vector<std::string> errors;
};

// Loads `zip` in a forked child, so a crash (a stack overflow, an uncaught
// exception) fails the case instead of ending the test program, and the
// child's maximum resident size measures this load alone: after fork it
// starts at the child's size then, and only what the load touches raises it.
ChildLoad loadInChild(const std::string& zip) {
    int fds[2];
    if (::pipe(fds) != 0) return {-1, 0, {}};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        std::vector<std::string> errors;
        try {
            engine::Library lib;
            errors = lib.loadPackage(zip);
        } catch (...) {
            ::_exit(3);  // thrown out of the loader: never back into the test program
        }
        ::getrusage(RUSAGE_SELF, &after);
        std::string out = std::to_string(after.ru_maxrss - before.ru_maxrss) + "\n";
        for (const auto& e : errors) out += e.substr(0, 400) + "\n";
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, std::size_t(n));
    ::close(fds[0]);
    ChildLoad r;
    ::waitpid(pid, &r.status, 0);
    std::istringstream lines(got);
    std::string line;
    if (std::getline(lines, line)) r.peakGrowthKb = std::atol(line.c_str());
    while (std::getline(lines, line)) r.errors.push_back(line);
    return r;
}

std::string nestedArrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

struct HostileRow {
    const char* name;
    std::string library;
    const char* error;
    friend void PrintTo(const HostileRow& r, std::ostream* os) { *os << r.name; }
};

class HostilePackage : public ::testing::TestWithParam<HostileRow> {};

// A package that nests too deep or holds a number out of range is refused
// with an error naming its file (and the symbol, once symbols are read): the
// loader neither crashes nor throws, and builds no tree of the nesting.
TEST_P(HostilePackage, IsRefusedWithAClearErrorInLittleMemory) {
    const HostileRow& r = GetParam();
    const std::string zip = makeZip(remote_test::Files{{"library.json", r.library}});
    ASSERT_FALSE(zip.empty());
    const ChildLoad load = loadInChild(zip);
    ASSERT_TRUE(WIFEXITED(load.status) && WEXITSTATUS(load.status) == 0)
        << (WIFSIGNALED(load.status) ? "killed by signal " + std::to_string(WTERMSIG(load.status))
                                     : "exit status " + std::to_string(load.status));
    ASSERT_FALSE(load.errors.empty()) << "loaded without an error";
    EXPECT_NE(load.errors[0].find(r.error), std::string::npos) << load.errors[0];
    EXPECT_LT(load.peakGrowthKb, 64 * 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostilePackage,
    ::testing::Values(
        // About 2 KB zipped; copying the value recursively overflowed the stack.
        HostileRow{"DeepChildren", R"({"symbols": {"ResRoot": {"children": )" + nestedArrays(150000) + "}}}",
                   "library.json: arrays and objects nest deeper than the limit of 64 levels"},
        // About 8 KB zipped; parsed, it held hundreds of megabytes.
        HostileRow{"DeepComment", R"({"comment": )" + nestedArrays(4000000) + R"(, "symbols": {"ResRoot": {}}})",
                   "library.json: 8000041 bytes of text are over the limit of 1048576 bytes per library file"},
        HostileRow{"DeepCommentOfAllowedSize",
                   R"({"comment": )" + nestedArrays(500000) + R"(, "symbols": {"ResRoot": {}}})",
                   "library.json: arrays and objects nest deeper than the limit of 64 levels"},
        HostileRow{"FramesOverflow", R"({"symbols": {"ResRoot": {"frames": 1e400}}})",
                   "library.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        HostileRow{"XOverflow",
                   R"({"symbols": {"ResRoot": {"children": [{"symbol": "A", "x": -1e400}]}, "A": {}}})",
                   "library.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '-1e400'"},
        HostileRow{"FrameNumberOverflow",
                   R"({"symbols": {"ResRoot": {"children": [{"symbol": "A", "keys": [{"frame": 1e400}]}]}, "A": {}}})",
                   "library.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        // Past every integer type: read as a fraction, refused as a count.
        HostileRow{"CountBeyondEveryInteger", R"({"symbols": {"ResRoot": {"frames": 18446744073709551616}}})",
                   "library.json: symbol 'ResRoot': 'frames' must be a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two different failures: bytes that are no archive at all, and a readable archive without a
// lib.json.
TEST(RemotePackage, NotAZipAndNoLibraryAreRefused) {
    engine::Library lib;
    auto errors = lib.loadPackage("certainly not a zip archive");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not a zip archive"), std::string::npos) << errors[0];
    errors = lib.loadPackage(makeZip(remote_test::Files{{"images/a.png", "x"}}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no library file"), std::string::npos) << errors[0];
}

TEST(RemotePackage, PngHeaderLargerThanTheLimitsIsNotDecoded) {
    // A valid signature and IHDR claiming 100000 x 100000 pixels; no pixel data.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The explicit lengths keep the zero bytes, where a plain literal would end at the first. The
    // size is big-endian: 00 01 86 a0 is 65536 + 34304 + 160 = 100000. The header's length 0x0d
    // covers the 8 size bytes and the 5 that follow, and four zeros fill the checksum's place.
    png += std::string("\0\0\0\x0d", 4) + "IHDR" + std::string("\0\x01\x86\xa0\0\x01\x86\xa0", 8) +
           std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    std::string error;
    EXPECT_FALSE(engine::BitmapData::fromPngBytes(png, "huge.png", &error));
    EXPECT_NE(error.find("beyond the limits"), std::string::npos) << error;
    EXPECT_FALSE(engine::BitmapData::fromPngBytes("tiny", "tiny.png", &error));
    EXPECT_NE(error.find("not a PNG"), std::string::npos) << error;
}

}  // namespace
