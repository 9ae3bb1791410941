/*
 * Reads the 'children' of a clip into timeline placements and the content each one creates. The
 * work has two passes: parseChildSpans collects the frame ranges and the highest frame named, and
 * parseChild then needs the timeline's totalFrames to fill open ends and check ranges. Problems
 * are reported through the Parser and parsing goes on where it can, so one load shows many errors.
 * Symbol names are only recorded here, to be linked later.
 */
#include "engine/library/Parser.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::library {

namespace {

// needFrame is true for an entry of 'keys' and false for values given directly on the child, where
// the caller has already set key.frame. The key arrives filled with the values to keep for
// whatever the object leaves out.
bool parseKey(Parser& ps, const std::string& sym, const std::string& where, const json& k, TimelineKey& key,
              bool needFrame) {
    // A key object holds only these; a child's direct values sit among its
    // other keys, which the child checks itself.
    bool ok = !needFrame ||
              ps.checkKeys(sym, where, k, {"frame", "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha"});
    if (needFrame) {
        if (!k.contains("frame")) {
            ps.error(sym, where + "'frame' is missing");
            return false;
        }
        ok &= ps.integer(sym, where, k["frame"], "'frame'", key.frame);
    }
    // NAN marks 'scale' as not given. It is applied before scaleX and scaleY so that those
    // override it: scale 2 with scaleX 3 gives 3 across and 2 down.
    double s = NAN;
    ok &= ps.number(sym, where, k, "scale", s);
    if (!std::isnan(s)) key.scaleX = key.scaleY = s;
    ok &= ps.number(sym, where, k, "x", key.x);
    ok &= ps.number(sym, where, k, "y", key.y);
    ok &= ps.number(sym, where, k, "scaleX", key.scaleX);
    ok &= ps.number(sym, where, k, "scaleY", key.scaleY);
    ok &= ps.number(sym, where, k, "rotation", key.rotation);
    ok &= ps.number(sym, where, k, "alpha", key.alpha);
    return ok;
}

// The child's keys: a 'keys' list, or one key of direct values on its first
// frame.
bool parseChildKeys(Parser& ps, const std::string& name, const std::string& where, const json& c,
                    TimelinePlacement& p) {
    bool cok = true;
    bool direct = false;
    for (auto* k : {"x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha"})
        if (c.contains(k)) direct = true;
    // Without 'keys' the child still gets one key, even when it has no direct values, so its
    // placement has a starting state on its first frame.
    if (!c.contains("keys")) {
        TimelineKey key;
        key.frame = p.firstFrame;
        cok &= parseKey(ps, name, where, c, key, false);
        p.keys.push_back(key);
        return cok;
    }
    if (direct) {
        ps.error(name, where + "give either 'keys' or x/y/scale/rotation/alpha, not both");
        cok = false;
    }
    const json& ks = c["keys"];
    if (!ks.is_array() || ks.empty()) {
        ps.error(name, where + "'keys' must be a non-empty list");
        return false;
    }
    // Starts from the TimelineKey defaults, then follows the last key that parsed. Keys {frame 1,
    // x 10, alpha 0.5} and {frame 5, x 20} give the second key alpha 0.5; a key that fails to
    // parse passes nothing on.
    TimelineKey prev;
    int ki = 0;
    for (auto& k : ks) {
        std::string kwhere = where + "key " + std::to_string(ki++) + ": ";
        if (!k.is_object()) {
            ps.error(name, kwhere + "must be an object");
            cok = false;
            continue;
        }
        TimelineKey key = prev;  // unspecified values carry over
        if (!parseKey(ps, name, kwhere, k, key, true)) {
            cok = false;
            continue;
        }
        if (key.frame < p.firstFrame || key.frame > p.lastFrame) {
            ps.error(name, kwhere + "frame " + std::to_string(key.frame) + " is outside the child's span " +
                               std::to_string(p.firstFrame) + ".." + std::to_string(p.lastFrame));
            cok = false;
        }
        // Equal frames are refused too. A misplaced key is still stored and becomes the one to
        // compare with, so frames 1, 10, 5, 6 give one error, at 5.
        if (!p.keys.empty() && key.frame <= p.keys.back().frame) {
            ps.error(name, kwhere + "keys must be in increasing frame order");
            cok = false;
        }
        p.keys.push_back(key);
        prev = key;
    }
    return cok;
}

// What the child shows: a symbol by name, or an inline shape, text or image
// (a leaf named "<clip>/<child name or index>").
bool parseChildContent(Parser& ps, const std::string& name, const std::string& where, const json& c,
                       const std::string& leafName, PendingChild& pc) {
    int kinds = int(c.contains("symbol")) + int(c.contains("shape")) + int(c.contains("text")) +
                int(c.contains("image"));
    if (kinds != 1) {
        ps.error(name, where + "needs exactly one of 'symbol', 'shape', 'text', 'image'");
        return false;
    }
    if (c.contains("symbol")) {
        if (!c["symbol"].is_string()) {
            ps.error(name, where + "'symbol' must be text");
            return false;
        }
        // Whether the symbol exists cannot be decided yet, as it may be defined later or in
        // another source.
        pc.symbolRef = c["symbol"].get<std::string>();
        return true;
    }
    bool cok = true;
    auto leaf = std::make_shared<SymbolDef>();
    // The leaf is not entered among the library's symbols; this name serves to identify it, as in
    // "Hall/door" or "Hall/2" for an unnamed child.
    leaf->name = name + "/" + leafName;
    leaf->file = ps.file;
    if (c.contains("shape")) {
        leaf->kind = Kind::Shape;
        cok &= ps.parseShape(name, c["shape"], leaf->shape, where);
    } else if (c.contains("text")) {
        leaf->kind = Kind::Text;
        cok &= ps.parseText(name, c["text"], leaf->text, where);
    } else {
        leaf->kind = Kind::Image;
        cok &= ps.parseImage(name, c["image"], leaf->image, where);
    }
    pc.inlineDef = leaf;
    return cok;
}

}  // namespace

// Returns false only when 'children' is not a list; a fault in a single child clears ok instead
// and the rest are still read. highest is raised, never lowered: spans 1..10 and 12 with no end
// bring it to at least 12.
bool parseChildSpans(Parser& ps, const std::string& name, const json& children, std::vector<ChildSpan>& out,
                     int& highest, bool& ok) {
    if (!children.is_array()) {
        ps.error(name, "'children' must be a list");
        return false;
    }
    int idx = 0;
    for (auto& c : children) {
        std::string where = "child " + std::to_string(idx++);
        if (!c.is_object()) {
            ps.error(name, where + ": must be an object");
            ok = false;
            continue;
        }
        if (c.contains("name") && c["name"].is_string()) where += " ('" + c["name"].get<std::string>() + "')";
        where += ": ";
        // Keeps a pointer into the JSON list, so the document must outlive the spans.
        ChildSpan rc{&c};
        if (c.contains("from")) ok &= ps.integer(name, where, c["from"], "'from'", rc.from);
        if (c.contains("to")) {
            rc.hasTo = true;
            ok &= ps.integer(name, where, c["to"], "'to'", rc.to);
            highest = std::max(highest, rc.to);
        }
        highest = std::max(highest, rc.from);
        out.push_back(rc);
    }
    return true;
}

// Needs tl.totalFrames to be final. The placement and its pending child are appended even after an
// error, which keeps the two lists in step; the result tells whether the child was valid.
bool parseChild(Parser& ps, const std::string& name, const ChildSpan& span, int index, Timeline& tl,
                PendingSymbol& out) {
    const int frames = tl.totalFrames;
    const json& c = *span.j;
    std::string cname;
    ps.text(name, "", c, "name", cname);
    std::string where = "child " + std::to_string(index) + (cname.empty() ? "" : " ('" + cname + "')") + ": ";
    bool cok = ps.checkKeys(name, where, c,
                            {"symbol", "shape", "text", "image", "name", "from", "to", "keys", "x", "y", "scaleX",
                             "scaleY", "scale", "rotation", "alpha", "visible", "mouseEnabled"});
    TimelinePlacement p;
    p.name = cname;
    p.firstFrame = span.from;
    // An open end runs to the clip's last frame: in a clip of 20 frames, from 5 gives 5..20, while
    // from 21 gives 21..20 and is refused below.
    p.lastFrame = span.hasTo ? span.to : frames;
    cok &= ps.flag(name, where, c, "visible", p.visible);
    cok &= ps.flag(name, where, c, "mouseEnabled", p.mouseEnabled);
    if (p.firstFrame < 1 || p.lastFrame < p.firstFrame || p.lastFrame > frames) {
        ps.error(name, where + "frame range " + std::to_string(p.firstFrame) + ".." + std::to_string(p.lastFrame) +
                           " is not within 1.." + std::to_string(frames));
        cok = false;
    }
    cok &= parseChildKeys(ps, name, where, c, p);
    PendingChild pc;
    // The size before the push below is the index this placement will get, and linking uses it to
    // attach the create function, so both steps must stay in this order.
    pc.placement = tl.placements.size();
    cok &= parseChildContent(ps, name, where, c, cname.empty() ? std::to_string(index) : cname, pc);
    tl.placements.push_back(std::move(p));
    out.children.push_back(std::move(pc));
    return cok;
}

}  // namespace engine::library
