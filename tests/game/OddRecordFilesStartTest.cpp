// The game itself starts, runs its frames and quits cleanly when a record's
// path holds something that is no file the game wrote: a named pipe (which a
// blocking open would wait on for ever, before the first frame), a link to
// one, or a folder. The next start finds the record written anew and starts
// as well.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

struct OddRecordCase {
    const char* record;
    const char* kind;  // "pipe", "linkToPipe" or "folder"
};

class OddRecordFileStart : public ::testing::TestWithParam<OddRecordCase> {
protected:
    void SetUp() override {
        exe = fs::path(LT_BINARY_DIR) / "lumotavern";
        if (!fs::exists(exe)) GTEST_SKIP() << "the game is not built in " << LT_BINARY_DIR;
        dir = fs::temp_directory_path() /
              ("lt-odd-record-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The game's exit code; 124 when it was still running after two minutes
    // (`timeout` ends it, so a start that hangs fails instead of holding ctest).
    int start() const {
        // Leak checks of the child are the game's own tests' business.
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 timeout -k 10 120 " + exe.string() +
                                " --headless --frames 48 --data-dir " + dir.string() + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    fs::path exe;
    fs::path dir;
};

TEST_P(OddRecordFileStart, EndsItsFramesWithExitCodeZeroTwiceInARow) {
    const auto& c = GetParam();
    const fs::path at = dir / (std::string(c.record) + ".json");
    const std::string kind = c.kind;
    if (kind == "pipe") {
        ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
    } else if (kind == "linkToPipe") {
        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
        fs::create_symlink(dir / "pipe", at);
    } else {
        fs::create_directories(at / "inside");
    }
    EXPECT_EQ(start(), 0);
    // What stood there is kept aside, not destroyed.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / (std::string(c.record) + ".json.corrupt-1"))));
    EXPECT_EQ(start(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OddRecordFileStart,
    ::testing::Values(OddRecordCase{"rate", "pipe"}, OddRecordCase{"rate", "linkToPipe"},
                      OddRecordCase{"rate", "folder"}, OddRecordCase{"receip_index_data", "pipe"},
                      OddRecordCase{"receip_index_data", "linkToPipe"}, OddRecordCase{"receip_index_data", "folder"},
                      OddRecordCase{"restaurant_collection", "pipe"},
                      OddRecordCase{"restaurant_collection", "linkToPipe"},
                      OddRecordCase{"restaurant_collection", "folder"}),
    [](const auto& info) { return std::string(info.param.record) + "_" + info.param.kind; });

}  // namespace
