/*
 * The tests point a RecordStore at a temporary folder, change a Record through set and flush, and
 * then look at the result from two sides: through open, and through the bytes on disk. Set touches
 * memory alone, and flush is what reaches the file. A store hands out one live instance per name
 * while somebody holds it, so a test that wants the disk read again must drop its pointers or use
 * a second store. Captured traces show why an open or a flush went wrong, since callers just get
 * an empty record, a null pointer or false.
 */
#include "engine/system/Records.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TestSupport.hpp"
#include "engine/system/Trace.hpp"

using engine::system::Record;
using engine::system::RecordStore;
using engine::system::TraceCapture;
using nlohmann::json;

namespace {

// Binary mode keeps the bytes as they are, so kept-aside files can be compared exactly. A file
// that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The stream closes on return, so the text is on disk before a
// store opens the file.
void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

class RecordsTest : public ::testing::Test {
protected:
    // Opens "limits" from a file that is no record: it reads empty, and the
    // trace says `why` and where the file was kept.
    std::shared_ptr<Record> openKeptAside(RecordStore& store, const std::string& why) {
        // A function that returns a value cannot use ASSERT, so failures are recorded here and the
        // callers check the pointer themselves before using it.
        auto r = store.open("limits");
        EXPECT_TRUE(r && r->data().empty());
        // The bracket stays open in the expected text, so `why` need only match the start of the
        // reason in the trace.
        EXPECT_TRUE(traces.contains("limits.json is corrupt (" + why)) << traces.lines().back();
        EXPECT_TRUE(traces.contains("kept as limits.json.corrupt-1"));
        return r;
    }

    // Built before the trace capture and destroyed after it, so the folder is there for as long as
    // traces are collected.
    TempDir dir;
    TraceCapture traces;
};

}  // namespace

TEST_F(RecordsTest, EveryJsonKindSurvivesAFlushAndAFreshStore) {
    // The numbers are picked to show a lossy path. 4294967295 is the largest unsigned 32-bit value
    // and does not fit a signed one. 9007199254740993 is 2^53 + 1, which a double cannot hold:
    // passed through one it would come back as 9007199254740992. 0.1 has no exact binary form, so
    // it must be written with enough digits to give the same double again.
    const json values = {
        {"null", nullptr},
        {"true", true},
        {"false", false},
        {"int", 3},
        {"negative", -1},
        {"stamp", 4294967295u},
        {"big", 9007199254740993LL},
        {"double", 0.1},
        {"half", 2.5},
        {"text", "请给个好评吧"},
        {"empty", ""},
        {"list", {1, 2, 3, 5, 6, 7, 8, 4, 9, 10}},
        {"nested", {{"a", {{"b", json::array({true, nullptr, "x"})}}}}},
        {"emptyObject", json::object()},
    };
    {
        // The inner scope ends the store and the record, so whatever the second store returns must
        // have come from the file.
        RecordStore store(dir.path());
        auto r = store.open("receip_index_data");
        ASSERT_TRUE(r);
        for (const auto& [k, v] : values.items()) r->set(k, v);
        ASSERT_TRUE(r->flush());
    }
    RecordStore again(dir.path());
    auto r = again.open("receip_index_data");
    ASSERT_TRUE(r);
    for (const auto& [k, v] : values.items()) {
        ASSERT_TRUE(r->has(k)) << k;
        EXPECT_EQ(r->get(k), v) << k;
        // 2 and 2.0 compare equal; a whole number must come back whole and a
        // fraction as a fraction.
        EXPECT_EQ(r->get(k).is_number_integer(), v.is_number_integer()) << k;
        EXPECT_EQ(r->get(k).is_number_float(), v.is_number_float()) << k;
    }
    // The loop above finds lost or changed keys; the size finds keys that were added.
    EXPECT_EQ(r->data().size(), values.size());
}

// The count tells the two sources apart: 1 is on disk, 2 only in memory. A second open gives 2
// from the shared instance. Once both pointers are gone the store reads the file and gives 1, so a
// change that was never flushed is lost with its last holder.
TEST_F(RecordsTest, OpenGivesTheLiveInstanceAndRereadsOnceItIsGone) {
    RecordStore store(dir.path());
    auto a = store.open("limits");
    a->set("count", 1);
    ASSERT_TRUE(a->flush());
    a->set("count", 2);  // not flushed
    auto b = store.open("limits");
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->get("count"), 2);
    // Both holders have to let go. With either one left, the open below would return the live
    // instance and its 2.
    a.reset();
    b.reset();
    EXPECT_EQ(store.open("limits")->get("count"), 1);
}

TEST_F(RecordsTest, MissingRecordIsEmptyAndCreatesNoFileUntilFlushed) {
    // The folder does not exist yet. Neither opening the store nor opening a record may create it;
    // the first flush makes the folder and the file together.
    RecordStore store(dir.path() / "not-yet");
    auto r = store.open("rate");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->data().empty());
    EXPECT_FALSE(r->has("stamp"));
    // A missing key gives the fallback passed in, and -5 is a value the record never holds, so it
    // cannot be a stored one.
    EXPECT_EQ(r->get("times", -5), -5);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "not-yet"));
    EXPECT_TRUE(traces.contains("record \"rate\": nothing stored yet"));
    r->set("times", -1);
    ASSERT_TRUE(r->flush());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "not-yet" / "rate.json"));
}

struct CorruptCase {
    // Becomes the end of the test's name, so it may hold just letters, digits and underscores.
    const char* label;
    std::string contents;
    // The start of the reason in the trace, matched by openKeptAside.
    const char* why;
};

// A valid object holding a list nested `levels` deep.
std::string nestedObject(int levels) {
    // The object counts as a level too: nestedObject(2) gives {"list": [[]]}, which is three
    // levels deep.
    return "{\"list\": " + std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']') + "}";
}
// A valid object one byte over the size of a record.
std::string oversizedObject() {
    // The frame is the text without its filling, 12 bytes. That leaves 1048576 + 1 - 12 = 1048565
    // letters, and 1048577 bytes in all.
    const std::string frame = "{\"text\": \"\"}";
    return "{\"text\": \"" + std::string((1u << 20) + 1 - frame.size(), 'x') + "\"}";
}

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test, and TestWithParam would bring in a second copy of it.
class CorruptRecord : public RecordsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptRecord, ReadsEmptyKeepsTheFileAsideAndLetsTheGameGoOn) {
    const auto& c = GetParam();
    const auto file = dir.path() / "limits.json";
    // The file has to be in place before the open, as this is when the record is read and judged.
    writeFile(file, c.contents);
    RecordStore store(dir.path());
    auto r = openKeptAside(store, c.why);
    ASSERT_TRUE(r);
    // Moved, not rewritten: the kept file holds the same bytes, so nothing the player had is
    // thrown away.
    EXPECT_EQ(readFile(dir.path() / "limits.json.corrupt-1"), c.contents);

    // The game counts on: the record works normally from here.
    r->set("count", 1);
    ASSERT_TRUE(r->flush());
    // The new file holds the new key alone; nothing of the corrupt contents is carried over.
    EXPECT_EQ(json::parse(readFile(file)), json({{"count", 1}}));

    // A second corrupt file goes beside the first instead of over it.
    r.reset();
    // The record was let go just above. Were it still held, open would return it and never look at
    // this file.
    writeFile(file, c.contents);
    ASSERT_TRUE(store.open("limits")->data().empty());
    // The first kept file must be unchanged, which shows that the number goes up to 2 rather than
    // being used again.
    EXPECT_EQ(readFile(dir.path() / "limits.json.corrupt-1"), c.contents);
    EXPECT_EQ(readFile(dir.path() / "limits.json.corrupt-2"), c.contents);
}

// The cases reach each reason from its near side where there is a limit. nestedObject(32) is 33
// levels with the object itself, one too many, and oversizedObject is one byte too long. Valid
// JSON such as [1, 2] or 42 is refused as well, because a record is keyed by name and so must be
// an object.
INSTANTIATE_TEST_SUITE_P(Files, CorruptRecord,
                         ::testing::Values(CorruptCase{"garbage", "{count: three", "not valid JSON"},
                                           CorruptCase{"truncated", "{\"count\": 3, \"ver", "not valid JSON"},
                                           CorruptCase{"empty", "", "empty file"},
                                           CorruptCase{"array", "[1, 2]", "not a JSON object"},
                                           CorruptCase{"number", "42", "not a JSON object"},
                                           // Valid objects the writer would overflow the stack on, or
                                           // far bigger than any record the game keeps.
                                           CorruptCase{"deep", nestedObject(50000), "nested deeper than 32 levels"},
                                           CorruptCase{"justTooDeep", nestedObject(32), "nested deeper than 32 levels"},
                                           CorruptCase{"oversized", oversizedObject(), "larger than 1048576 bytes"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Things at a record's path that are no file the game could have written.
// Opening one must not block (a named pipe waits for a writer for ever) nor
// read a device: each reads empty and is moved aside like a corrupt record.
struct OddFileCase {
    // A label beginning with "linkTo" also tells the test that the kept entry must be a symbolic
    // link.
    const char* label;
    // Makes the odd thing at `at`, the record's own path. `dir` is there for cases that need a
    // second entry to link to. A plain function pointer is enough since the lambdas capture
    // nothing.
    void (*make)(const std::filesystem::path& at, const std::filesystem::path& dir);
    const char* why;
};

class OddRecordFile : public RecordsTest, public ::testing::WithParamInterface<OddFileCase> {};

TEST_P(OddRecordFile, ReadsEmptyIsKeptAsideAndTheRecordIsWrittenAnew) {
    const auto& c = GetParam();
    const auto file = dir.path() / "limits.json";
    c.make(file, dir.path());
    // Taken before the open moves the entry. status follows links, so for a link this is the type
    // of what it points to.
    const auto kind = std::filesystem::status(file).type();
    RecordStore store(dir.path());
    auto r = openKeptAside(store, c.why);
    ASSERT_TRUE(r);
    // Moved aside as it was: a link stays a link to the same thing.
    const auto aside = dir.path() / "limits.json.corrupt-1";
    EXPECT_EQ(std::filesystem::status(aside).type(), kind);
    // rfind with position 0 can match only at the start of the label, so this is true for the link
    // cases and false for the others. It tells a moved link from a copy of its target.
    EXPECT_EQ(std::filesystem::is_symlink(aside), std::string(c.label).rfind("linkTo", 0) == 0);

    r->set("count", 1);
    ASSERT_TRUE(r->flush());
    // symlink_status does not follow links, so this looks at the entry itself: the flush made a
    // new file and did not write through an old link.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    r.reset();
    // The record was dropped first, so the 1 is read back from the new file.
    EXPECT_EQ(store.open("limits")->get("count"), 1);
}

// ASSERT is allowed in these lambdas because they return nothing. The folder case has something
// inside, so it can be moved aside by renaming but not deleted as an empty folder could.
INSTANTIATE_TEST_SUITE_P(
    Files, OddRecordFile,
    ::testing::Values(
        OddFileCase{"namedPipe", [](const auto& at, const auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
                    "not a regular file but a named pipe"},
        OddFileCase{"linkToNamedPipe",
                    [](const auto& at, const auto& dir) {
                        // The pipe gets a name of its own, and the link at the record's path leads
                        // to it.
                        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
                        std::filesystem::create_symlink(dir / "pipe", at);
                    },
                    "not a regular file but a named pipe"},
        OddFileCase{"folder", [](const auto& at, const auto&) { std::filesystem::create_directories(at / "inside"); },
                    "not a regular file but a folder"},
        // Reading /dev/zero would never end; it is never opened.
        OddFileCase{"linkToDevice", [](const auto& at, const auto&) { std::filesystem::create_symlink("/dev/zero", at); },
                    "not a regular file but a device"}),
    [](const auto& info) { return std::string(info.param.label); });

// What counts is the thing a link leads to, so a link to a regular file is a normal record and is
// not moved aside.
TEST_F(RecordsTest, ALinkToARegularFileIsReadAsThatFile) {
    const auto real = dir.path() / "kept.json";
    writeFile(real, R"({"count": 3})");
    std::filesystem::create_symlink(real, dir.path() / "limits.json");
    RecordStore store(dir.path());
    EXPECT_EQ(store.open("limits")->get("count"), 3);
    EXPECT_FALSE(traces.contains("corrupt"));
}

// Both limits are inclusive. Going one step past either is covered by the justTooDeep and
// oversized cases.
TEST_F(RecordsTest, ARecordAtTheDepthAndSizeLimitsReadsNormally) {
    // 32 levels with the object itself; brackets inside text do not nest.
    const std::string deepest = "{\"list\": " + std::string(31, '[') + std::string(31, ']') +
                                ", \"text\": \"[[[[{{{{\\\"[[[[\"}";
    const std::string frame = "{\"text\": \"\"}";
    // Here the filling is 1048576 - 12 = 1048564 letters, which makes the text exactly as long as
    // the limit.
    const std::string largest = "{\"text\": \"" + std::string((1u << 20) - frame.size(), 'x') + "\"}";
    ASSERT_EQ(largest.size(), 1u << 20);
    for (const std::string& contents : {deepest, largest}) {
        writeFile(dir.path() / "limits.json", contents);
        // A new store for each round, so the second text is read from disk and not taken from the
        // first round's record.
        RecordStore store(dir.path());
        auto r = store.open("limits");
        EXPECT_EQ(r->data(), json::parse(contents));
        EXPECT_FALSE(traces.contains("corrupt"));
        // Whatever can be read at the limits must also be writable, or a record could load and
        // then never be saved again.
        ASSERT_TRUE(r->flush());
    }
}

TEST_F(RecordsTest, NamesThatCouldLeaveTheFolderAreRefused) {
    const std::filesystem::path inner = dir.path() / "data";
    // The store gets a folder one level down, so a name that climbed out would leave a file in the
    // part of the temporary folder that is counted at the end.
    RecordStore store(inner);
    // The string with the zero byte needs its length given, as a plain literal would end at "a".
    // 129 letters is one over the longest name.
    const std::string bad[] = {"", "a/b", "/etc/passwd", "..", "../rate", "a..b", "a\\b",
                               std::string("a\0b", 3), "line\nbreak", "del\x7f", std::string(129, 'x')};
    for (const auto& name : bad) {
        // Cleared each time, so that "refused" has to come from this name and not from an earlier
        // one.
        traces.clear();
        EXPECT_EQ(store.open(name), nullptr) << name;
        EXPECT_TRUE(traces.contains("refused")) << name;
        std::string why;
        // The check can be asked without a store, agrees with open and fills in a reason.
        EXPECT_FALSE(RecordStore::isValidName(name, &why));
        EXPECT_FALSE(why.empty());
    }
    // Near neighbours of the refused names: one dot is fine while two in a row are not, bytes
    // above 0x7f are fine while 0x7f is not, and 128 letters just fit.
    const std::string good[] = {"rate", "limits", "receip_index_data", "restaurant_collection", "v1.2", "名字",
                                std::string(128, 'x')};
    for (const auto& name : good) {
        auto r = store.open(name);
        ASSERT_TRUE(r) << name;
        r->set("k", 1);
        ASSERT_TRUE(r->flush()) << name;
        EXPECT_TRUE(std::filesystem::exists(inner / (name + ".json"))) << name;
    }
    // Nothing was written beside the data folder.
    std::size_t outside = 0;
    // Adds 1 for every entry that is not the data folder.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) outside += e.path() != inner;
    EXPECT_EQ(outside, 0u);
}

TEST_F(RecordsTest, AnInterruptedWriteLeavesTheOldRecordIntact) {
    RecordStore store(dir.path());
    auto r = store.open("rate");
    r->set("stamp", 1000u);
    r->set("times", 172800);
    r->set("version", "1.0.0");
    ASSERT_TRUE(r->flush());
    // Kept as raw text, so the later comparison finds any change in the file, not just a changed
    // value.
    const std::string before = readFile(dir.path() / "rate.json");

    // From here on flushes through this store fail part way, until the setting is cleared again
    // with nullopt.
    store.simulateInterruptedWrites(7);
    r->set("times", -1);
    EXPECT_FALSE(r->flush());
    EXPECT_TRUE(traces.contains("write interrupted"));
    EXPECT_EQ(readFile(dir.path() / "rate.json"), before);
    EXPECT_EQ(r->get("times"), -1);  // the change is still in memory

    // After the crash: a new run reads the old record, half a temp file or not.
    {
        // A second store shares no live records with the first, so it reads the file and sees
        // 172800 while `r` still holds -1.
        RecordStore nextRun(dir.path());
        auto old = nextRun.open("rate");
        EXPECT_EQ(old->get("times"), 172800);
        EXPECT_EQ(old->get("version"), "1.0.0");
        EXPECT_FALSE(traces.contains("corrupt"));
    }
    store.simulateInterruptedWrites(std::nullopt);
    // The same record flushes once writing works again. The failed attempt neither lost the change
    // nor marked it as saved.
    ASSERT_TRUE(r->flush());
    RecordStore later(dir.path());
    EXPECT_EQ(later.open("rate")->get("times"), -1);
}

// A flush writes to rate.json.tmp first and then puts that file in the place of rate.json.
// Whatever already stands at the temporary name must be removed rather than opened, because
// opening a link would write to its target.
TEST_F(RecordsTest, ALinkAtTheTemporaryFileIsNeverWrittenThrough) {
    // Something outside the data folder, and a link to it where the write
    // goes first.
    const auto outside = dir.path() / "outside.txt";
    writeFile(outside, "not the game's");
    const auto inner = dir.path() / "data";
    std::filesystem::create_directories(inner);
    std::filesystem::create_symlink(outside, inner / "rate.json.tmp");

    RecordStore store(inner);
    auto r = store.open("rate");
    r->set("times", -1);
    ASSERT_TRUE(r->flush());
    EXPECT_EQ(readFile(outside), "not the game's");
    EXPECT_EQ(json::parse(readFile(inner / "rate.json")), json({{"times", -1}}));
    EXPECT_FALSE(std::filesystem::is_symlink(inner / "rate.json"));
    // symlink_status sees a link even when its target is gone, so a leftover link could not hide
    // here.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(inner / "rate.json.tmp")));

    // A link to a file that does not exist yet is not made through either.
    const auto missing = dir.path() / "made-by-the-link";
    // Making this link works only because the last flush left nothing at the temporary name.
    std::filesystem::create_symlink(missing, inner / "rate.json.tmp");
    r->set("times", 3);
    ASSERT_TRUE(r->flush());
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(json::parse(readFile(inner / "rate.json")), json({{"times", 3}}));

    // A folder there cannot be removed as a stale file: the write fails, and
    // the record on the device stays as it was.
    std::filesystem::create_directories(inner / "rate.json.tmp" / "x");
    r->set("times", 4);
    EXPECT_FALSE(r->flush());
    EXPECT_TRUE(traces.contains("record \"rate\": not written"));
    EXPECT_EQ(json::parse(readFile(inner / "rate.json")), json({{"times", 3}}));
}

TEST_F(RecordsTest, AFolderThatCannotBeMadeFailsTheFlushWithATrace) {
    // A regular file stands where the store needs its folder, so the folder cannot be created,
    // whatever rights the user running the test has.
    writeFile(dir.path() / "blocker", "a file where the folder should be");
    RecordStore store(dir.path() / "blocker");
    auto r = store.open("limits");
    // Opening still gives a usable record. The trouble shows at the flush, and the value stays in
    // memory afterwards.
    r->set("count", 4);
    EXPECT_FALSE(r->flush());
    EXPECT_TRUE(traces.contains("record \"limits\": not written"));
    EXPECT_EQ(r->get("count"), 4);
}

// The environment belongs to the whole process, so both variables are saved first and put back at
// the end for the tests that run later.
TEST(RecordStoreDefaultDir, FollowsXdgDataHomeWhenAbsoluteElseHome) {
    struct Env {
        const char* name;
        std::string saved;
        // Tells an unset variable from one set to an empty string, so each is restored as it was.
        bool had;
        explicit Env(const char* n) : name(n), had(std::getenv(n) != nullptr) {
            // Copied, because the pointer from getenv may no longer be valid after a later setenv.
            if (had) saved = std::getenv(n);
        }
        ~Env() { had ? ::setenv(name, saved.c_str(), 1) : ::unsetenv(name); }
    } xdg("XDG_DATA_HOME"), home("HOME");

    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(RecordStore::defaultDir(), "/data/xdg/lumotavern");
    ::setenv("XDG_DATA_HOME", "relative/xdg", 1);
    // A relative path is passed over as if the variable were not set, so the result does not
    // depend on the folder the game was started from.
    EXPECT_EQ(RecordStore::defaultDir(), "/home/player/.local/share/lumotavern");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(RecordStore::defaultDir(), "/home/player/.local/share/lumotavern");
}
