#pragma once
// Private to engine/library: reading one library file's JSON into pending
// symbols. Each job has its file:
// - ParseValues.cpp: keys, numbers, flags, texts and colours, and the error
//   messages ("file: symbol 'name': where: what");
// - ParseLeaves.cpp: shapes, texts and images (as symbols or inline leaves);
// - ParseFrames.cpp: a clip's frame count, labels and stops;
// - ParseChildren.cpp: a clip's children: spans, keys and what each shows;
// - ParseClip.cpp: clips and captions from those parts;
// - ClipLimitChecks.cpp: the limits a library from outside is held to (its
//   text, before parsing, and each clip).
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/library/Definitions.hpp"

namespace engine::library {

using nlohmann::json;

struct Parser {
    std::string file;
    std::filesystem::path baseDir;
    std::vector<std::string>& errors;
    const MemoryFiles* files = nullptr;  // images in memory instead of on disk
    const ClipLimits* limits = nullptr;  // null: the game's own, trusted library

    void error(const std::string& symbol, const std::string& what);

    // Each reports what is wrong and returns false; a value that is absent
    // leaves `out` as it was.
    bool checkKeys(const std::string& sym, const std::string& where, const json& obj,
                   std::initializer_list<const char*> allowed);
    bool number(const std::string& sym, const std::string& where, const json& obj, const char* key, double& out);
    bool integer(const std::string& sym, const std::string& where, const json& v, const std::string& what, int& out);
    bool flag(const std::string& sym, const std::string& where, const json& obj, const char* key, bool& out);
    bool text(const std::string& sym, const std::string& where, const json& obj, const char* key, std::string& out);
    bool color(const std::string& sym, const std::string& where, const json& v, const char* key, std::uint32_t& out);

    // Leaves.
    bool parseShapeItem(const std::string& sym, const std::string& where, const json& item, Graphics& g);
    bool parseShape(const std::string& sym, const json& v, ShapeDef& out, const std::string& where = "");
    bool parseTextFormat(const std::string& sym, const std::string& where, const json& v, TextDef& out);
    bool parseText(const std::string& sym, const json& v, TextDef& out, const std::string& where = "");
    bool parseImage(const std::string& sym, const json& v, ImageLeaf& out, const std::string& where = "");
};

// A clip's frame count ('frames', 0 when not given).
bool parseFrameCount(Parser& ps, const std::string& name, const json& s, int& frames);
// A clip's labels and stops into tl; `highest` grows to the last frame they name.
bool parseLabels(Parser& ps, const std::string& name, const json& s, Timeline& tl, int& highest);
bool parseStops(Parser& ps, const std::string& name, const json& s, Timeline& tl, int& highest);
// Once the frame count is known: labels and stops beyond it, "all" stops
// spelled out, both sorted, labels sharing a frame.
bool settleLabelsAndStops(Parser& ps, const std::string& name, Timeline& tl);

// The frames a child spans, read before the clip's frame count is known.
struct ChildSpan {
    const json* j;
    int from = 1, to = 0;
    bool hasTo = false;
};
// The children's spans; `highest` grows to the last frame they name. False
// when 'children' is not a list at all (nothing else can be read).
bool parseChildSpans(Parser& ps, const std::string& name, const json& children, std::vector<ChildSpan>& out,
                     int& highest, bool& ok);
// Child number `index` of the clip: its placement in tl and what it shows.
bool parseChild(Parser& ps, const std::string& name, const ChildSpan& span, int index, Timeline& tl,
                PendingSymbol& out);

bool parseClip(Parser& ps, const std::string& name, const json& s, PendingSymbol& out);
bool parseCaption(Parser& ps, const std::string& name, const json& s, PendingSymbol& out);

// Limits of a library from outside (ps.limits set); each passes without them.
// The text's size and nesting, before it is parsed.
bool withinTextLimits(Parser& ps, std::string_view text);
bool withinFrameLimit(Parser& ps, const std::string& name, int frames);
bool withinChildrenPerFrame(Parser& ps, const std::string& name, const Timeline& tl);

}  // namespace engine::library
