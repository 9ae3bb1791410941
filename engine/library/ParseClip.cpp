/*
 * Turns the JSON of a clip or a caption into a Timeline on the symbol's definition, plus a list of
 * pending children that the loader links later. A clip is read in two passes, because its frame
 * count may follow from its labels, stops and child spans, and has to be known before those can be
 * checked against it. A caption skips that and builds its timeline directly, with one stopped
 * frame for each text. Both add up their result with 'ok &=', so reading goes on after most errors
 * and one load can report many of them.
 */
#include "engine/library/Parser.hpp"

#include <algorithm>
#include <memory>
#include <string>

namespace engine::library {

// The steps depend on their order: labels, stops and spans raise 'highest', that settles the frame
// count, and only then are labels and stops checked and children built. An early return leaves
// def.timeline null.
bool parseClip(Parser& ps, const std::string& name, const json& s, PendingSymbol& out) {
    auto& def = *out.def;
    def.kind = Kind::Clip;
    auto tl = std::make_shared<Timeline>();
    tl->symbol = name;
    bool ok = ps.checkKeys(name, "", s, {"frames", "labels", "stops", "children", "mouseEnabled", "mouseChildren"});
    ok &= ps.flag(name, "", s, "mouseEnabled", def.mouseEnabled);
    ok &= ps.flag(name, "", s, "mouseChildren", def.mouseChildren);
    int frames = 0;
    ok &= parseFrameCount(ps, name, s, frames);
    // Starts at 1 so that a clip naming no frame still has one.
    int highest = 1;
    ok &= parseLabels(ps, name, s, *tl, highest);
    ok &= parseStops(ps, name, s, *tl, highest);
    // Children, first pass: spans, to know the frame count.
    static const json kNoChildren = json::array();
    const json& children = s.contains("children") ? s["children"] : kNoChildren;
    std::vector<ChildSpan> spans;
    if (!parseChildSpans(ps, name, children, spans, highest, ok)) return false;
    // 0 means that 'frames' was not given. With a label on 5 and a stop on 12, and no child
    // reaching further, the clip gets 12 frames.
    if (frames == 0) frames = highest;
    if (!withinFrameLimit(ps, name, frames)) return false;  // before anything is made per frame ("stops": "all")
    tl->totalFrames = frames;
    // Needs totalFrames, set just above.
    ok &= settleLabelsAndStops(ps, name, *tl);
    int index = 0;
    for (auto& span : spans) ok &= parseChild(ps, name, span, index++, *tl, out);
    if (ok) ok = withinChildrenPerFrame(ps, name, *tl);
    def.timeline = tl;
    return ok;
}

// Texts ["Yes", "Ja"] in symbol Answer become two frames, both stops, showing the inline leaves
// Answer/text1 and Answer/text2. Those leaves never enter the symbol table, so they are reached
// only through the caption.
bool parseCaption(Parser& ps, const std::string& name, const json& s, PendingSymbol& out) {
    auto& def = *out.def;
    def.kind = Kind::Clip;
    def.caption = true;
    bool ok = ps.checkKeys(name, "", s, {"caption"});
    const json& c = s["caption"];
    if (!c.is_object()) {
        ps.error(name, "'caption' must be an object");
        return false;
    }
    ok &= ps.checkKeys(
        name, "caption: ", c,
        {"texts", "font", "size", "color", "align", "bold", "width", "height", "wordWrap", "multiline", "x", "y"});
    if (!c.contains("texts") || !c["texts"].is_array() || c["texts"].empty()) {
        ps.error(name, "caption: 'texts' must list one text per language");
        return false;
    }
    // Read once and copied into every leaf, so all languages share the font, the box and the
    // position.
    TextDef fmt;
    ok &= ps.parseTextFormat(name, "caption: ", c, fmt);
    double x = 0, y = 0;
    ok &= ps.number(name, "caption: ", c, "x", x);
    ok &= ps.number(name, "caption: ", c, "y", y);
    auto tl = std::make_shared<Timeline>();
    tl->symbol = name;
    int frame = 0;
    for (auto& t : c["texts"]) {
        // Counted before the type check, so messages number the texts from 1 and a bad entry does
        // not shift the frames after it.
        ++frame;
        if (!t.is_string()) {
            ps.error(name, "caption: text " + std::to_string(frame) + " must be text");
            ok = false;
            continue;
        }
        auto leaf = std::make_shared<SymbolDef>();
        leaf->name = name + "/text" + std::to_string(frame);
        leaf->file = ps.file;
        leaf->kind = Kind::Text;
        leaf->text = fmt;
        leaf->text.text = t.get<std::string>();
        TimelinePlacement p;
        p.name = "text";
        p.firstFrame = p.lastFrame = frame;
        p.keys.push_back({frame, x, y});
        PendingChild pc;
        // Taken before the push_back below, so it is the index that the new placement is about to
        // get.
        pc.placement = tl->placements.size();
        pc.inlineDef = leaf;
        tl->placements.push_back(std::move(p));
        out.children.push_back(std::move(pc));
        tl->stops.push_back(frame);
    }
    tl->totalFrames = std::max(1, frame);
    def.timeline = tl;
    return ok;
}

}  // namespace engine::library
