/*
 * Checks how JSON descriptions become display objects: symbols are loaded from text or a folder,
 * validated, and then created by name as clips, shapes, text fields or bound classes. Loading
 * returns a list of errors, and an empty list is the sign that the symbols may be created. Bad
 * input is tried in two tables, one for malformed descriptions and one for descriptions over the
 * limits for outside libraries, and generator functions write JSON that sits just inside or just
 * beyond a limit. The last test covers the class registry by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display/Shape.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/library/ClassRegistry.hpp"
#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"

using namespace engine;

namespace {

// Shared by several tests. Door stands on Hall's frames 1 and 2 and its second key leaves y out;
// sign starts on 3 and, without a "to", lasts until the end.
const char* kHall = R"({
  "symbols": {
    "Door": {"frames": 3, "stops": [1], "labels": {"open": 2},
             "children": [{"name": "panel", "shape": {"type": "rect", "x": 0, "y": 0, "width": 80, "height": 160, "fill": "#884422"}}]},
    "Hall": {"frames": 4,
             "children": [
               {"name": "floor", "shape": [{"type": "rect", "x": 0, "y": 0, "width": 1920, "height": 1080, "fill": "#EEDDCC"}]},
               {"symbol": "Door", "name": "door", "from": 1, "to": 2, "keys": [{"frame": 1, "x": 100, "y": 50}, {"frame": 2, "x": 200}]},
               {"name": "sign", "from": 3, "x": 5, "y": 6, "rotation": 10,
                "text": {"text": "Open", "size": 30, "color": "#000000", "align": "center", "width": 120, "height": 40}}
             ]},
    "Caption": {"caption": {"texts": ["Hello", "你好", "妳好"], "size": 28, "width": 200, "height": 40}}
  }
})";

std::vector<std::string> loadOne(Library& lib, const std::string& file, const std::string& text) {
    // The third value is the folder that image paths refer to, left empty here. The result is the
    // error list, empty on success, so callers can assert on it directly.
    return lib.load({{file, text, {}}});
}

// A bound class: does its construction work that needs its children in onCreated.
class DoorClip : public MovieClip {
public:
    // Static, so it counts across instances and must be set back to 0 by a test that reads it.
    static int made;
    std::shared_ptr<DisplayObject> panelSeenAtInit;
    void onCreated() override {
        ++made;
        // The children of frame 1 are already in place when onCreated runs; the field keeps what
        // was found so a test can check it afterwards.
        panelSeenAtInit = getChildByName("panel");
        addFrameScript(2, [this] { stop(); });
    }
};
int DoorClip::made = 0;

}  // namespace

TEST(Library, CreatesClipsShapesAndTextsWithTheirTimelines) {
    Library lib;
    ASSERT_TRUE(loadOne(lib, "hall.json", kHall).empty());
    auto hall = lib.createClip("Hall");
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->symbolName(), "Hall");
    EXPECT_EQ(hall->totalFrames(), 4);
    auto floor = hall->getChild<Shape>("floor");
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->getBounds(nullptr), (Rect{0, 0, 1920, 1080}));
    auto door = hall->getChild<MovieClip>("door");
    ASSERT_TRUE(door);
    EXPECT_DOUBLE_EQ(door->x(), 100);
    EXPECT_DOUBLE_EQ(door->y(), 50);
    EXPECT_FALSE(door->isPlaying());  // its frame 1 stop mark
    hall->gotoAndStop(2);
    EXPECT_DOUBLE_EQ(door->x(), 200);
    EXPECT_DOUBLE_EQ(door->y(), 50);  // unspecified values carry over from the previous key
    hall->gotoAndStop(3);
    auto sign = hall->getChild<TextField>("sign");
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->text(), "Open");
    EXPECT_EQ(sign->format().align, TextAlign::Center);
    EXPECT_DOUBLE_EQ(sign->rotation(), 10);
    EXPECT_DOUBLE_EQ(sign->boxWidth(), 120);
    // Door's span ended on frame 2, so the clip has taken it away; the local pointer from above
    // still keeps the object alive.
    EXPECT_EQ(hall->getChildByName("door"), nullptr);
}

TEST(Library, CaptionsShowOneLanguagePerFrame) {
    Library lib;
    ASSERT_TRUE(loadOne(lib, "hall.json", kHall).empty());
    auto cap = lib.createClip("Caption");
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->totalFrames(), 3);
    EXPECT_FALSE(cap->isPlaying());
    cap->gotoAndStop(2);
    // Three texts make three frames in the order listed, so frame 2 shows the second.
    EXPECT_EQ(cap->getChild<TextField>("text")->text(), "你好");
}

TEST(Library, BoundClassIsConstructedByCodeAndByAParentsTimeline) {
    DoorClip::made = 0;
    Library lib;
    lib.bindClass<DoorClip>("Door");  // bound before loading
    ASSERT_TRUE(loadOne(lib, "hall.json", kHall).empty());
    auto byCode = lib.create<DoorClip>("Door");
    ASSERT_TRUE(byCode);
    EXPECT_TRUE(byCode->panelSeenAtInit);
    auto hall = lib.createClip("Hall");
    auto byTimeline = hall->getChild<DoorClip>("door");
    ASSERT_TRUE(byTimeline);
    EXPECT_EQ(DoorClip::made, 2);
    byTimeline->gotoAndPlay(2);  // its script from onCreated runs at once
    EXPECT_FALSE(byTimeline->isPlaying());
}

TEST(Library, UnknownSymbolIsTracedAndNull) {
    system::TraceCapture trace;
    Library lib;
    EXPECT_EQ(lib.create("TPL_NOPE"), nullptr);
    EXPECT_TRUE(trace.contains("Library: no symbol 'TPL_NOPE'"));
}

TEST(Library, ClipsOutliveTheirLibrary) {
    std::shared_ptr<MovieClip> hall;
    {
        Library lib;
        ASSERT_TRUE(loadOne(lib, "hall.json", kHall).empty());
        hall = lib.createClip("Hall");
    }
    // Frame 4 is beyond the door's span of 1..2, so the return to frame 1 has to place it again
    // from the symbol's description. With the library gone, the clip itself must keep alive what
    // that takes.
    hall->gotoAndStop(1);
    hall->gotoAndStop(4);
    hall->gotoAndStop(1);
    EXPECT_TRUE(hall->getChild<MovieClip>("door"));
}

TEST(Library, SymbolsMayReferToOtherFilesAndEarlierLoads) {
    Library lib;
    // B comes first but refers to A in the file after it, so references are resolved once all
    // texts of a call are read. C then finds B from the earlier call.
    auto errs = lib.load({{"b.json", R"({"symbols": {"B": {"children": [{"symbol": "A"}]}}})", {}},
                          {"a.json", R"({"symbols": {"A": {"shape": {"type": "circle", "x": 0, "y": 0, "radius": 5, "fill": "#FF0000"}}}})", {}}});
    ASSERT_TRUE(errs.empty()) << errs[0];
    EXPECT_TRUE(loadOne(lib, "c.json", R"({"symbols": {"C": {"children": [{"symbol": "B"}]}}})").empty());
    EXPECT_TRUE(lib.create("C"));
}

TEST(Library, PlacementsSwitchInputOffButNeverBackOn) {
    Library lib;
    auto errs = loadOne(lib, "p.json", R"({"symbols": {
        "Prop": {"mouseEnabled": false, "children": [{"shape": {"type": "rect", "x": 0, "y": 0, "width": 10, "height": 10, "fill": "#00FF00"}}]},
        "Live": {"children": [{"shape": {"type": "rect", "x": 0, "y": 0, "width": 10, "height": 10, "fill": "#00FF00"}}]},
        "Room": {"children": [{"symbol": "Prop", "name": "prop"},
                              {"symbol": "Live", "name": "live"},
                              {"symbol": "Live", "name": "off", "mouseEnabled": false}]}}})");
    ASSERT_TRUE(errs.empty()) << errs[0];
    auto room = lib.create<MovieClip>("Room");
    ASSERT_TRUE(room);
    // The placement of prop says nothing about input, so the symbol's own false stands; off shows
    // that a placement can switch input off for a symbol that has it on.
    EXPECT_FALSE(room->getChildByName("prop")->mouseEnabled());
    EXPECT_TRUE(room->getChildByName("live")->mouseEnabled());
    EXPECT_FALSE(room->getChildByName("off")->mouseEnabled());
}

// Every error names its file and its symbol.
struct BadCase {
    const char* label;
    const char* json;
    const char* expected;
};

class Validation : public ::testing::TestWithParam<BadCase> {};

TEST_P(Validation, NamesFileAndSymbol) {
    Library lib;
    auto errors = loadOne(lib, "broken.json", GetParam().json);
    ASSERT_FALSE(errors.empty());
    bool found = false;
    for (auto& e : errors) found |= e.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(found) << "got: " << errors[0];
    EXPECT_TRUE(lib.symbolNames().empty());  // nothing of a broken load is kept
}

// Frames count from 1 while children, keys and shape items count from 0, so child 0 is the first
// placement. The expected texts are substrings: twoKinds gives just the start of its message. In
// cycle, the chain A > B > A is reported under A, where it starts.
INSTANTIATE_TEST_SUITE_P(
    Cases, Validation,
    ::testing::Values(
        BadCase{"unknownKey", R"({"symbols": {"Hall": {"frmaes": 3}}})", "broken.json: symbol 'Hall': unknown key 'frmaes'"},
        BadCase{"missingSymbol", R"({"symbols": {"Hall": {"children": [{"symbol": "Door", "name": "door"}]}}})",
                "broken.json: symbol 'Hall': child 0 ('door'): unknown symbol 'Door'"},
        BadCase{"rangeBeyondEnd", R"({"symbols": {"Hall": {"frames": 2, "children": [{"symbol": "Hall2", "from": 1, "to": 5}]}, "Hall2": {}}})",
                "broken.json: symbol 'Hall': child 0: frame range 1..5 is not within 1..2"},
        BadCase{"keyOutsideSpan", R"({"symbols": {"H": {"frames": 5, "children": [{"shape": {"type": "rect", "width": 1, "height": 1, "fill": "#000000"}, "from": 2, "to": 3, "keys": [{"frame": 4}]}]}}})",
                "broken.json: symbol 'H': child 0: key 0: frame 4 is outside the child's span 2..3"},
        BadCase{"labelBeyondEnd", R"({"symbols": {"H": {"frames": 2, "labels": {"end": 3}}}})",
                "broken.json: symbol 'H': label 'end' is on frame 3 beyond the last frame 2"},
        BadCase{"stopBeyondEnd", R"({"symbols": {"H": {"frames": 2, "stops": [4]}}})",
                "broken.json: symbol 'H': stop on frame 4 beyond the last frame 2"},
        BadCase{"badShapeType", R"({"symbols": {"S": {"shape": {"type": "star", "fill": "#000000"}}}})",
                "broken.json: symbol 'S': shape item 0: unknown shape type 'star'"},
        BadCase{"badColour", R"({"symbols": {"S": {"shape": {"type": "rect", "width": 1, "height": 1, "fill": "red"}}}})",
                "broken.json: symbol 'S': shape item 0: 'fill' must be a colour"},
        BadCase{"cycle", R"({"symbols": {"A": {"children": [{"symbol": "B"}]}, "B": {"children": [{"symbol": "A"}]}}})",
                "broken.json: symbol 'A': contains itself (A > B > A)"},
        BadCase{"missingImage", R"({"symbols": {"I": {"image": {"file": "nope.png", "width": 4, "height": 4}}}})",
                "broken.json: symbol 'I': image: file 'nope.png' not found"},
        BadCase{"imageOutsideFolder", R"({"symbols": {"I": {"image": {"file": "../secret.png"}}}})",
                "broken.json: symbol 'I': image: 'file' must be a path inside the library folder"},
        BadCase{"twoKinds", R"({"symbols": {"T": {"text": {"text": "a"}, "shape": []}}})",
                "broken.json: symbol 'T': has more than one of"},
        BadCase{"notJson", R"({"symbols": )", "broken.json: not valid JSON"},
        // Beyond a double: the reader's own range error, not an exception out of load().
        BadCase{"numberOverflow", R"({"symbols": {"H": {"frames": 1e400}}})",
                "broken.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"}),
    [](const auto& info) { return info.param.label; });

TEST(Library, DuplicateSymbolAcrossFilesNamesBoth) {
    Library lib;
    ASSERT_TRUE(loadOne(lib, "first.json", R"({"symbols": {"X": {}}})").empty());
    auto errors = loadOne(lib, "second.json", R"({"symbols": {"X": {}}})");
    // Exactly one error, given by the second load, which therefore needs the file name of each
    // symbol kept from the first.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "second.json: symbol 'X': defined again (first in first.json)");
}

TEST(Library, ImagesUseTheInstalledFactoryOrAPlaceholderOfTheirSize) {
    auto dir = std::filesystem::temp_directory_path() / "lt_library_images";
    std::filesystem::create_directories(dir / "img");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // loadFolder() reads the folder. Loading succeeds although these bytes are no picture: the
    // image has to exist, not to decode.
    std::ofstream(dir / "img" / "cake.png") << "not really a png";
    std::ofstream(dir / "food.json") << R"({"symbols": {"Cake": {"image": {"file": "img/cake.png", "width": 64, "height": 32}}}})";
    Library lib;
    ASSERT_TRUE(lib.loadFolder(dir).empty());
    auto placeholder = lib.create("Cake");
    ASSERT_TRUE(placeholder);
    // With no factory set, the declared 64 by 32 gives the placeholder its size.
    EXPECT_EQ(placeholder->getBounds(nullptr), (Rect{0, 0, 64, 32}));
    std::filesystem::path seen;
    // Set after loading and still used, since the factory is asked when a symbol is created. It
    // gets the file joined with the library folder, not the relative path of the JSON.
    lib.setImageFactory([&](const ImageLeaf& leaf) {
        seen = leaf.file;
        return std::make_shared<Shape>();
    });
    lib.create("Cake");
    EXPECT_EQ(seen, dir / "img" / "cake.png");
    std::filesystem::remove_all(dir);
}

TEST(Library, ShippedAssetsLoadCleanly) {
    Library lib;
    auto errors = lib.loadFolder(std::filesystem::path(LT_SOURCE_DIR) / "assets" / "library");
    for (auto& e : errors) ADD_FAILURE() << e;
}

// `levels` symbols L0 > L1 > ..., each with `children` placements of the next;
// the last one's children are dots.
std::string nested(int levels, int children) {
    std::string text = R"({"symbols": {)";
    for (int l = 0; l < levels; ++l) {
        // Symbols, like their children below, are separated by a comma before each one but the
        // first. nested(2, 1) gives L0 with a placement of L1, and L1 with one dot.
        text += (l ? "," : "") + std::string("\"L") + std::to_string(l) + "\": {\"children\": [";
        for (int c = 0; c < children; ++c) {
            text += c ? "," : "";
            text += l + 1 < levels ? "{\"symbol\": \"L" + std::to_string(l + 1) + "\"}"
                                   : R"({"shape": {"type": "circle", "radius": 1, "fill": "#000000"}})";
        }
        text += "]}";
    }
    return text + "}}";
}

std::vector<Library::Source> shippedSources() {
    const auto folder = std::filesystem::path(LT_SOURCE_DIR) / "assets" / "library";
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting makes the load order, and with it the order of
    // errors, the same on each run.
    std::sort(files.begin(), files.end());
    std::vector<Library::Source> sources;
    for (auto& f : files) {
        // Binary mode keeps the byte count true, which matters because the text size is one of the
        // limits tested.
        std::ifstream in(f, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        sources.push_back({f.filename().string(), text.str(), folder});
    }
    return sources;
}

// A valid library of exactly `bytes` bytes, its size made up by a comment.
std::string textOfSize(std::size_t bytes) {
    const std::string frame = R"({"comment": "", "symbols": {}})";
    // The frame without padding is 30 bytes, so 1048576 bytes take 1048546 letters. The count is
    // unsigned: asking for fewer than 30 bytes would wrap round to a huge length.
    return R"({"comment": ")" + std::string(bytes - frame.size(), 'x') + R"(", "symbols": {}})";
}

struct LimitCase {
    const char* label;
    std::string json;
    const char* expected;
    bool trustedLoads = false;  // the game's own loading, without limits, takes it
};

class Limits : public ::testing::TestWithParam<LimitCase> {};

// A library from outside is refused, before anything is made, when what it
// describes is too big; the error names the symbol and the limit.
TEST_P(Limits, AreRefusedNamingTheLimit) {
    Library lib;
    auto errors = lib.load({{"package.json", GetParam().json, {}}}, ClipLimits{});
    ASSERT_FALSE(errors.empty());
    bool found = false;
    for (auto& e : errors) found |= e.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(found) << "got: " << errors[0];
    EXPECT_TRUE(lib.symbolNames().empty());
    // The same text in a fresh library without limits must load, which shows that the limit alone
    // caused the refusal.
    if (GetParam().trustedLoads) {
        EXPECT_TRUE(Library().load({{"own.json", GetParam().json, {}}}).empty());
    }
}

// In objectsPerCreate, L9 holds itself and 10 dots, 11 objects; each level up is 1 + 10 times the
// one below: 111, 1111, 11111, and 111111 at L5, the first over 50000. framesFromASpan gives no
// "frames" key, so the span's end sets the length. framesBeyondInt is 2^32 + 1, which cut to 32
// bits would pass as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Limits,
    ::testing::Values(
        LimitCase{"framesWithEveryStop", R"({"symbols": {"ResRoot": {"frames": 2000000000, "stops": "all"}}})",
                  "package.json: symbol 'ResRoot': 2000000000 frames are over the limit of 10000 frames per clip"},
        LimitCase{"framesFromASpan", R"({"symbols": {"R": {"children": [{"symbol": "R2", "to": 10001}]}, "R2": {}}})",
                  "symbol 'R': 10001 frames are over the limit of 10000 frames per clip"},
        LimitCase{"framesBeyondInt", R"({"symbols": {"R": {"frames": 4294967297}}})",
                  "symbol 'R': 'frames' must be a whole number"},
        LimitCase{"childrenOnOneFrame", nested(1, 501),
                  "symbol 'L0': 501 children on one frame are over the limit of 500 children per frame", true},
        LimitCase{"objectsPerCreate", nested(10, 10),
                  "symbol 'L5': one instance holds 111111 objects, over the limit of 50000 objects per create", true},
        LimitCase{"nestingDepth", nested(40, 1), "symbol 'L0': nests deeper than the limit of 32 levels (L0 > L1 >",
                  true},
        // The outer object is level 1: a comment of 64 arrays is level 65.
        LimitCase{"jsonDepth", R"({"comment": )" + std::string(64, '[') + std::string(64, ']') + R"(, "symbols": {}})",
                  "package.json: arrays and objects nest deeper than the limit of 64 levels", true},
        LimitCase{"textSize", textOfSize((1u << 20) + 1),
                  "package.json: 1048577 bytes of text are over the limit of 1048576 bytes per library file", true}),
    [](const auto& info) { return info.param.label; });

TEST(Library, LimitsLetThroughWhatIsJustInside) {
    Library lib;
    // Children of one frame after another need not be shown together.
    std::string spans = R"({"symbols": {"R": {"frames": 10000, "stops": "all", "children": [)";
    // 600 children are more than 500, yet child c stands on frame c + 1 alone, so a frame shows
    // one at most. The 10000 frames are exactly the limit.
    for (int c = 0; c < 600; ++c)
        spans += (c ? "," : "") + std::string(R"({"shape": {"type": "circle", "radius": 1, "fill": "#000000"}, "from": )") +
                 std::to_string(c + 1) + ", \"to\": " + std::to_string(c + 1) + "}";
    spans += "]}}}";
    EXPECT_TRUE(lib.load({{"spans.json", spans, {}}}, ClipLimits{}).empty());
    Library wide;
    EXPECT_TRUE(wide.load({{"wide.json", nested(1, 500), {}}}, ClipLimits{}).empty());
    Library deep;
    EXPECT_TRUE(deep.load({{"deep.json", nested(31, 1), {}}}, ClipLimits{}).empty());  // 31 clips and a dot
    Library many;
    // From the bottom up: 1 + 14 = 15, 1 + 14 * 15 = 211, then 2955 and 41371, under 50000. With
    // 15 children the same depth would come to 54241.
    EXPECT_TRUE(many.load({{"many.json", nested(4, 14), {}}}, ClipLimits{}).empty());  // 41371 objects
    // Brackets in text do not nest.
    const std::string deepest = R"({"comment": [)" + std::string(62, '[') + R"("[[[[{{{{\"]]]")" + std::string(62, ']') +
                                R"(], "symbols": {}})";
    // The outer object, the comment's array and 62 more make exactly 64 levels. The text inside
    // also has an escaped quote, which a count of brackets must not take for the end of the text.
    for (const auto& e : Library().load({{"deepest.json", deepest, {}}}, ClipLimits{})) ADD_FAILURE() << e;
    const std::string largest = textOfSize(1u << 20);
    // Makes sure the generator hit the edge, since a text one byte short would not test it.
    ASSERT_EQ(largest.size(), 1u << 20);
    for (const auto& e : Library().load({{"largest.json", largest, {}}}, ClipLimits{})) ADD_FAILURE() << e;
}

TEST(Library, TheGamesOwnLibraryStaysFarInsideTheLimitsOfAPackage) {
    // A quarter of every limit is still enough for everything the game ships.
    const ClipLimits full;
    // The values are given by position and must follow the order of the fields in ClipLimits. With
    // the limits named in the messages above this comes to 2500 frames, 125 children, 8 levels,
    // 50000 / 4 = 12500 objects, 262144 bytes and 16 JSON levels.
    const ClipLimits quarter{full.maxFramesPerClip / 4, full.maxChildrenPerFrame / 4, full.maxNestingDepth / 4,
                             full.maxObjectsPerCreate / 4, full.maxTextBytes / 4, full.maxJsonDepth / 4};
    Library lib;
    auto errors = lib.load(shippedSources(), quarter);
    for (auto& e : errors) ADD_FAILURE() << e;
}

TEST(ClassRegistry, CreatesByNameAndTracesUnknownNames) {
    struct Step {
        virtual ~Step() = default;
        virtual int number() const = 0;
    };
    struct Step3 : Step {
        explicit Step3(int base) : base(base) {}
        int base;
        int number() const override { return base + 3; }
    };
    ClassRegistry<Step, int> steps("Steps");
    steps.add<Step3>("PizzaStep3");
    // The arguments after the name go to the constructor: base 10 plus 3 gives 13.
    auto s = steps.create("PizzaStep3", 10);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->number(), 13);
    system::TraceCapture trace;
    EXPECT_EQ(steps.create("PizzaStep9", 0), nullptr);
    // The label given to the registry opens the message, which tells several registries apart in a
    // trace.
    EXPECT_TRUE(trace.contains("Steps: no class 'PizzaStep9'"));
}
