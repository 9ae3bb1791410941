#include "engine/library/Library.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/display/Shape.hpp"
#include "engine/system/Trace.hpp"

namespace engine {

using nlohmann::json;

namespace {

// ---- Definitions

struct ShapeDef {
    Graphics graphics;
};

struct TextDef {
    std::string text;
    TextFormat format;
    double width = 0, height = 0;
    bool wordWrap = false;
    bool multiline = false;
};

enum class Kind { Clip, Shape, Text, Image };

}  // namespace

struct SymbolDef;

// What creation needs besides the definitions: class bindings and the image
// factory. Shared by the library and every placement it built, so creation
// by a parent's timeline sees bindings made after loading.
struct CreationContext {
    std::map<std::string, Library::ClipFactory, std::less<>> bindings;
    Library::ImageFactory imageFactory;
};

struct SymbolDef {
    std::string name;
    std::string file;
    Kind kind = Kind::Clip;
    std::shared_ptr<Timeline> timeline;  // clips
    bool mouseEnabled = true;
    bool mouseChildren = true;
    ShapeDef shape;
    TextDef text;
    ImageLeaf image;
    // Measured at load: clips inside clips down to the leaves (a leaf is 1),
    // and the display objects one instance can hold at once (itself and
    // every placement of every frame, all the way down; saturating).
    int depth = 1;
    std::uint64_t objects = 1;
};

struct Library::Impl {
    std::map<std::string, std::shared_ptr<SymbolDef>, std::less<>> symbols;
    std::shared_ptr<CreationContext> context = std::make_shared<CreationContext>();
};

namespace {

Library::ImageFactory& defaultImageFactory() {
    static Library::ImageFactory f;
    return f;
}

// A grey box of the image's size: what an image shows before the renderer
// installs its factory (and in headless tests).
std::shared_ptr<DisplayObject> placeholderImage(const ImageLeaf& leaf) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xCCCCCC, 1);
    s->graphics().drawRect(0, 0, leaf.width, leaf.height);
    s->graphics().endFill();
    return s;
}

std::shared_ptr<DisplayObject> instantiate(const std::shared_ptr<const SymbolDef>& def,
                                           const std::shared_ptr<CreationContext>& ctx) {
    switch (def->kind) {
        case Kind::Shape: {
            auto s = std::make_shared<Shape>();
            s->graphics() = def->shape.graphics;
            return s;
        }
        case Kind::Text: {
            auto t = std::make_shared<TextField>();
            t->setText(def->text.text);
            t->setFormat(def->text.format);
            double w = def->text.width, h = def->text.height;
            if (w <= 0) w = t->textWidth() + 4;
            if (h <= 0) h = def->text.format.size * 1.25 + 4;
            t->setBoxSize(w, h);
            t->wordWrap = def->text.wordWrap;
            t->multiline = def->text.multiline;
            return t;
        }
        case Kind::Image: {
            std::shared_ptr<DisplayObject> obj;
            if (ctx->imageFactory) obj = ctx->imageFactory(def->image);
            else if (defaultImageFactory()) obj = defaultImageFactory()(def->image);
            if (!obj) obj = placeholderImage(def->image);
            return obj;
        }
        case Kind::Clip: {
            std::shared_ptr<MovieClip> clip;
            auto b = ctx->bindings.find(def->name);
            if (b != ctx->bindings.end() && b->second) {
                clip = b->second();
                if (!clip)
                    system::trace("Library: the class bound to symbol '" + def->name +
                                  "' made nothing; a plain clip stands in");
            }
            if (!clip) clip = std::make_shared<MovieClip>();
            clip->setMouseEnabled(def->mouseEnabled);
            clip->setMouseChildren(def->mouseChildren);
            clip->setTimeline(def->timeline);
            clip->onCreated();
            return clip;
        }
    }
    return nullptr;
}

// ---- Parsing

struct Parser {
    std::string file;
    std::filesystem::path baseDir;
    std::vector<std::string>& errors;
    const MemoryFiles* files = nullptr;  // images in memory instead of on disk
    const ClipLimits* limits = nullptr;  // null: the game's own, trusted library

    void error(const std::string& symbol, const std::string& what) {
        if (symbol.empty()) errors.push_back(file + ": " + what);
        else errors.push_back(file + ": symbol '" + symbol + "': " + what);
    }

    bool checkKeys(const std::string& sym, const std::string& where, const json& obj,
                   std::initializer_list<const char*> allowed) {
        bool ok = true;
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = it.key() == "comment";
            for (auto* a : allowed)
                if (it.key() == a) known = true;
            if (!known) {
                error(sym, where + "unknown key '" + it.key() + "'");
                ok = false;
            }
        }
        return ok;
    }

    bool number(const std::string& sym, const std::string& where, const json& obj, const char* key, double& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_number()) {
            error(sym, where + "'" + key + "' must be a number");
            return false;
        }
        out = it->get<double>();
        return true;
    }

    bool integer(const std::string& sym, const std::string& where, const json& v, const std::string& what, int& out) {
        // Whole numbers beyond int would wrap around on conversion.
        if (!v.is_number_integer() || v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
            (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                                    : v.get<std::int64_t>() > std::numeric_limits<int>::max())) {
            error(sym, where + what + " must be a whole number");
            return false;
        }
        out = v.get<int>();
        return true;
    }

    bool flag(const std::string& sym, const std::string& where, const json& obj, const char* key, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) {
            error(sym, where + "'" + key + "' must be true or false");
            return false;
        }
        out = it->get<bool>();
        return true;
    }

    bool text(const std::string& sym, const std::string& where, const json& obj, const char* key, std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_string()) {
            error(sym, where + "'" + key + "' must be text");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    bool color(const std::string& sym, const std::string& where, const json& v, const char* key,
               std::uint32_t& out) {
        if (v.is_number_unsigned() || v.is_number_integer()) {
            auto n = v.get<long long>();
            if (n >= 0 && n <= 0xFFFFFF) {
                out = static_cast<std::uint32_t>(n);
                return true;
            }
        } else if (v.is_string()) {
            std::string s = v.get<std::string>();
            if (s.size() == 7 && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                out = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
                return true;
            }
        }
        error(sym, where + "'" + key + "' must be a colour \"#RRGGBB\"");
        return false;
    }

    bool parseShapeItem(const std::string& sym, const std::string& where, const json& item, Graphics& g) {
        if (!item.is_object()) {
            error(sym, where + "must be an object");
            return false;
        }
        std::string type;
        if (!text(sym, where, item, "type", type)) return false;
        static const std::map<std::string, std::vector<const char*>> geometry = {
            {"rect", {"x", "y", "width", "height"}},
            {"roundRect", {"x", "y", "width", "height", "radius", "ellipseWidth", "ellipseHeight"}},
            {"ellipse", {"x", "y", "width", "height"}},
            {"circle", {"x", "y", "radius"}},
            {"polygon", {"points"}},
            {"path", {"commands"}},
        };
        auto geo = geometry.find(type);
        if (geo == geometry.end()) {
            error(sym, where + "unknown shape type '" + type +
                           "' (rect, roundRect, ellipse, circle, polygon, path)");
            return false;
        }
        bool ok = true;
        for (auto it = item.begin(); it != item.end(); ++it) {
            const std::string& k = it.key();
            static const std::set<std::string> style = {"type",        "fill",  "fillAlpha", "stroke",    "strokeWidth",
                                                        "strokeAlpha", "caps",  "joints",    "miterLimit", "comment"};
            if (style.count(k)) continue;
            if (std::find_if(geo->second.begin(), geo->second.end(), [&](const char* a) { return k == a; }) ==
                geo->second.end()) {
                error(sym, where + "unknown key '" + k + "' for a " + type);
                ok = false;
            }
        }
        if (!ok) return false;
        // Style.
        std::uint32_t fillColor = 0, strokeColor = 0;
        bool hasFill = item.contains("fill"), hasStroke = item.contains("stroke");
        double fillAlpha = 1, strokeAlpha = 1, strokeWidth = 1, miter = 3;
        if (hasFill && !color(sym, where, item["fill"], "fill", fillColor)) ok = false;
        if (hasStroke && !color(sym, where, item["stroke"], "stroke", strokeColor)) ok = false;
        ok &= number(sym, where, item, "fillAlpha", fillAlpha);
        ok &= number(sym, where, item, "strokeAlpha", strokeAlpha);
        ok &= number(sym, where, item, "strokeWidth", strokeWidth);
        ok &= number(sym, where, item, "miterLimit", miter);
        std::string caps = "round", joints = "round";
        ok &= text(sym, where, item, "caps", caps);
        ok &= text(sym, where, item, "joints", joints);
        CapStyle cap = CapStyle::Round;
        JointStyle joint = JointStyle::Round;
        if (caps == "square") cap = CapStyle::Square;
        else if (caps == "none") cap = CapStyle::None;
        else if (caps != "round") {
            error(sym, where + "'caps' must be round, square or none");
            ok = false;
        }
        if (joints == "miter") joint = JointStyle::Miter;
        else if (joints == "bevel") joint = JointStyle::Bevel;
        else if (joints != "round") {
            error(sym, where + "'joints' must be round, miter or bevel");
            ok = false;
        }
        if (!hasFill && !hasStroke) {
            error(sym, where + "a " + type + " needs a 'fill' or a 'stroke'");
            ok = false;
        }
        // Geometry.
        double x = 0, y = 0, w = 0, h = 0, r = 0, ew = NAN, eh = NAN;
        ok &= number(sym, where, item, "x", x);
        ok &= number(sym, where, item, "y", y);
        ok &= number(sym, where, item, "width", w);
        ok &= number(sym, where, item, "height", h);
        ok &= number(sym, where, item, "radius", r);
        ok &= number(sym, where, item, "ellipseWidth", ew);
        ok &= number(sym, where, item, "ellipseHeight", eh);
        std::vector<Point> points;
        if (type == "polygon") {
            const json& pts = item.contains("points") ? item["points"] : json();
            if (!pts.is_array() || pts.size() < 3) {
                error(sym, where + "'points' must list at least 3 [x, y] pairs");
                ok = false;
            } else {
                for (auto& p : pts) {
                    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                        error(sym, where + "each point must be [x, y]");
                        ok = false;
                        break;
                    }
                    points.push_back({p[0].get<double>(), p[1].get<double>()});
                }
            }
        }
        if ((type == "rect" || type == "roundRect" || type == "ellipse") && (!item.contains("width") || !item.contains("height"))) {
            error(sym, where + "a " + type + " needs 'width' and 'height'");
            ok = false;
        }
        if (type == "circle" && !item.contains("radius")) {
            error(sym, where + "a circle needs 'radius'");
            ok = false;
        }
        if (type == "path" && (!item.contains("commands") || !item["commands"].is_array())) {
            error(sym, where + "a path needs 'commands'");
            ok = false;
        }
        if (!ok) return false;

        if (hasStroke) g.lineStyle(strokeWidth, strokeColor, strokeAlpha, cap, joint, miter);
        else g.lineStyle();
        if (hasFill) g.beginFill(fillColor, fillAlpha);
        if (type == "rect") g.drawRect(x, y, w, h);
        else if (type == "roundRect") {
            if (std::isnan(ew)) ew = 2 * r;
            if (std::isnan(eh)) eh = ew;
            g.drawRoundRect(x, y, w, h, ew, eh);
        } else if (type == "ellipse") g.drawEllipse(x, y, w, h);
        else if (type == "circle") g.drawCircle(x, y, r);
        else if (type == "polygon") g.drawPolygon(points);
        else if (type == "path") {
            int i = 0;
            for (auto& c : item["commands"]) {
                std::string at = where + "command " + std::to_string(i++) + ": ";
                if (!c.is_array() || c.empty() || !c[0].is_string()) {
                    error(sym, at + "must be [\"M\"|\"L\"|\"Q\"|\"C\"|\"Z\", numbers...]");
                    return false;
                }
                std::string op = c[0].get<std::string>();
                std::size_t want = op == "M" || op == "L" ? 2 : op == "Q" ? 4 : op == "C" ? 6 : op == "Z" ? 0 : 99;
                if (want == 99 || c.size() != want + 1) {
                    error(sym, at + "'" + op + "' takes " + (want == 99 ? std::string("nothing known") : std::to_string(want)) +
                                   " numbers");
                    return false;
                }
                double v[6] = {};
                for (std::size_t k = 0; k < want; ++k) {
                    if (!c[k + 1].is_number()) {
                        error(sym, at + "coordinates must be numbers");
                        return false;
                    }
                    v[k] = c[k + 1].get<double>();
                }
                if (op == "M") g.moveTo(v[0], v[1]);
                else if (op == "L") g.lineTo(v[0], v[1]);
                else if (op == "Q") g.curveTo(v[0], v[1], v[2], v[3]);
                else if (op == "C") g.cubicCurveTo(v[0], v[1], v[2], v[3], v[4], v[5]);
                else g.closePath();
            }
        }
        if (hasFill) g.endFill();
        return true;
    }

    bool parseShape(const std::string& sym, const json& v, ShapeDef& out, const std::string& where = "") {
        const json items = v.is_array() ? v : json::array({v});
        bool ok = true;
        int i = 0;
        for (auto& item : items) ok &= parseShapeItem(sym, where + "shape item " + std::to_string(i++) + ": ", item, out.graphics);
        return ok;
    }

    bool parseTextFormat(const std::string& sym, const std::string& where, const json& v, TextDef& out) {
        bool ok = true;
        ok &= text(sym, where, v, "font", out.format.font);
        ok &= number(sym, where, v, "size", out.format.size);
        if (v.contains("color")) ok &= color(sym, where, v["color"], "color", out.format.color);
        std::string align = "left";
        ok &= text(sym, where, v, "align", align);
        if (align == "center") out.format.align = TextAlign::Center;
        else if (align == "right") out.format.align = TextAlign::Right;
        else if (align != "left") {
            error(sym, where + "'align' must be left, center or right");
            ok = false;
        }
        ok &= flag(sym, where, v, "bold", out.format.bold);
        ok &= number(sym, where, v, "width", out.width);
        ok &= number(sym, where, v, "height", out.height);
        ok &= flag(sym, where, v, "wordWrap", out.wordWrap);
        ok &= flag(sym, where, v, "multiline", out.multiline);
        if (!(out.format.size > 0)) {
            error(sym, where + "'size' must be above 0");
            ok = false;
        }
        return ok;
    }

    bool parseText(const std::string& sym, const json& v, TextDef& out, const std::string& where = "") {
        if (!v.is_object()) {
            error(sym, where + "'text' must be an object");
            return false;
        }
        bool ok = checkKeys(sym, where + "text: ", v,
                            {"text", "font", "size", "color", "align", "bold", "width", "height", "wordWrap", "multiline"});
        ok &= text(sym, where + "text: ", v, "text", out.text);
        ok &= parseTextFormat(sym, where + "text: ", v, out);
        return ok;
    }

    bool parseImage(const std::string& sym, const json& v, ImageLeaf& out, const std::string& where = "") {
        if (!v.is_object()) {
            error(sym, where + "'image' must be an object");
            return false;
        }
        bool ok = checkKeys(sym, where + "image: ", v, {"file", "width", "height"});
        std::string file;
        ok &= text(sym, where + "image: ", v, "file", file);
        ok &= number(sym, where + "image: ", v, "width", out.width);
        ok &= number(sym, where + "image: ", v, "height", out.height);
        if (file.empty()) {
            error(sym, where + "image: 'file' is missing");
            return false;
        }
        std::filesystem::path p(file);
        if (p.is_absolute() || file.find("..") != std::string::npos) {
            error(sym, where + "image: 'file' must be a path inside the library folder");
            return false;
        }
        out.file = baseDir / p;
        out.symbol = sym;
        if (files) {
            auto found = files->find(out.file.lexically_normal().generic_string());
            if (found == files->end()) {
                error(sym, where + "image: file '" + file + "' not found in the package");
                return false;
            }
            out.bytes = found->second;
            return ok;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(out.file, ec)) {
            error(sym, where + "image: file '" + file + "' not found");
            ok = false;
        }
        return ok;
    }
};

struct PendingChild {
    std::string symbolRef;                 // empty for inline leaves
    std::shared_ptr<SymbolDef> inlineDef;  // inline leaf
    std::size_t placement = 0;
};

struct PendingSymbol {
    std::shared_ptr<SymbolDef> def;
    std::vector<PendingChild> children;
};

bool parseKey(Parser& ps, const std::string& sym, const std::string& where, const json& k, TimelineKey& key,
              bool needFrame) {
    // A key object holds only these; a child's direct values sit among its
    // other keys, which the child checks itself.
    bool ok = !needFrame || ps.checkKeys(sym, where, k, {"frame", "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha"});
    if (needFrame) {
        if (!k.contains("frame")) {
            ps.error(sym, where + "'frame' is missing");
            return false;
        }
        ok &= ps.integer(sym, where, k["frame"], "'frame'", key.frame);
    }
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

bool parseClip(Parser& ps, const std::string& name, const json& s, PendingSymbol& out) {
    auto& def = *out.def;
    def.kind = Kind::Clip;
    auto tl = std::make_shared<Timeline>();
    tl->symbol = name;
    bool ok = ps.checkKeys(name, "", s, {"frames", "labels", "stops", "children", "mouseEnabled", "mouseChildren"});
    ok &= ps.flag(name, "", s, "mouseEnabled", def.mouseEnabled);
    ok &= ps.flag(name, "", s, "mouseChildren", def.mouseChildren);
    int frames = 0;
    if (s.contains("frames")) {
        ok &= ps.integer(name, "", s["frames"], "'frames'", frames);
        if (frames < 1) {
            ps.error(name, "'frames' must be at least 1");
            ok = false;
        }
    }
    // Labels and stops.
    int highest = 1;
    if (s.contains("labels")) {
        if (!s["labels"].is_object()) {
            ps.error(name, "'labels' must be an object of label: frame");
            ok = false;
        } else {
            for (auto it = s["labels"].begin(); it != s["labels"].end(); ++it) {
                int f = 0;
                if (!ps.integer(name, "label '" + it.key() + "': ", it.value(), "its frame", f)) {
                    ok = false;
                    continue;
                }
                if (f < 1) {
                    ps.error(name, "label '" + it.key() + "': frame must be at least 1");
                    ok = false;
                }
                highest = std::max(highest, f);
                tl->labels.emplace_back(it.key(), f);
            }
        }
    }
    if (s.contains("stops")) {
        const json& st = s["stops"];
        if (st.is_string() && st.get<std::string>() == "all") {
            tl->stops.push_back(-1);  // filled below
        } else if (!st.is_array()) {
            ps.error(name, "'stops' must be a list of frames or \"all\"");
            ok = false;
        } else {
            for (auto& f : st) {
                int n = 0;
                if (!ps.integer(name, "", f, "a stop frame", n)) {
                    ok = false;
                    continue;
                }
                if (n < 1) {
                    ps.error(name, "stop frame " + std::to_string(n) + " must be at least 1");
                    ok = false;
                }
                highest = std::max(highest, n);
                tl->stops.push_back(n);
            }
        }
    }
    // Children (first pass: spans, to know the frame count).
    const json children = s.contains("children") ? s["children"] : json::array();
    if (!children.is_array()) {
        ps.error(name, "'children' must be a list");
        return false;
    }
    struct RawChild {
        const json* j;
        int from = 1, to = 0;
        bool hasTo = false;
    };
    std::vector<RawChild> raws;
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
        RawChild rc{&c};
        if (c.contains("from")) ok &= ps.integer(name, where, c["from"], "'from'", rc.from);
        if (c.contains("to")) {
            rc.hasTo = true;
            ok &= ps.integer(name, where, c["to"], "'to'", rc.to);
            highest = std::max(highest, rc.to);
        }
        highest = std::max(highest, rc.from);
        raws.push_back(rc);
    }
    if (frames == 0) frames = highest;
    if (ps.limits && frames > ps.limits->maxFramesPerClip) {
        // Checked before anything is made per frame ("stops": "all").
        ps.error(name, std::to_string(frames) + " frames are over the limit of " +
                           std::to_string(ps.limits->maxFramesPerClip) + " frames per clip");
        return false;
    }
    tl->totalFrames = frames;
    for (auto& [l, f] : tl->labels) {
        if (f > frames) {
            ps.error(name, "label '" + l + "' is on frame " + std::to_string(f) + " beyond the last frame " +
                               std::to_string(frames));
            ok = false;
        }
    }
    if (!tl->stops.empty() && tl->stops[0] == -1) {
        tl->stops.clear();
        for (int f = 1; f <= frames; ++f) tl->stops.push_back(f);
    }
    for (int f : tl->stops) {
        if (f > frames) {
            ps.error(name, "stop on frame " + std::to_string(f) + " beyond the last frame " + std::to_string(frames));
            ok = false;
        }
    }
    std::sort(tl->stops.begin(), tl->stops.end());
    std::sort(tl->labels.begin(), tl->labels.end(), [](auto& a, auto& b) { return a.second < b.second; });
    for (std::size_t i = 1; i < tl->labels.size(); ++i) {
        if (tl->labels[i].second == tl->labels[i - 1].second) {
            ps.error(name, "labels '" + tl->labels[i - 1].first + "' and '" + tl->labels[i].first + "' share frame " +
                               std::to_string(tl->labels[i].second));
            ok = false;
        }
    }

    idx = 0;
    for (auto& rc : raws) {
        const json& c = *rc.j;
        std::string cname;
        ps.text(name, "", c, "name", cname);
        std::string where = "child " + std::to_string(idx++) + (cname.empty() ? "" : " ('" + cname + "')") + ": ";
        bool cok = ps.checkKeys(name, where, c,
                                {"symbol", "shape", "text", "image", "name", "from", "to", "keys", "x", "y", "scaleX",
                                 "scaleY", "scale", "rotation", "alpha", "visible", "mouseEnabled"});
        TimelinePlacement p;
        p.name = cname;
        p.firstFrame = rc.from;
        p.lastFrame = rc.hasTo ? rc.to : frames;
        cok &= ps.flag(name, where, c, "visible", p.visible);
        cok &= ps.flag(name, where, c, "mouseEnabled", p.mouseEnabled);
        if (p.firstFrame < 1 || p.lastFrame < p.firstFrame || p.lastFrame > frames) {
            ps.error(name, where + "frame range " + std::to_string(p.firstFrame) + ".." + std::to_string(p.lastFrame) +
                               " is not within 1.." + std::to_string(frames));
            cok = false;
        }
        // Keys.
        bool direct = false;
        for (auto* k : {"x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha"})
            if (c.contains(k)) direct = true;
        if (c.contains("keys")) {
            if (direct) {
                ps.error(name, where + "give either 'keys' or x/y/scale/rotation/alpha, not both");
                cok = false;
            }
            const json& ks = c["keys"];
            if (!ks.is_array() || ks.empty()) {
                ps.error(name, where + "'keys' must be a non-empty list");
                cok = false;
            } else {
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
                    if (!p.keys.empty() && key.frame <= p.keys.back().frame) {
                        ps.error(name, kwhere + "keys must be in increasing frame order");
                        cok = false;
                    }
                    p.keys.push_back(key);
                    prev = key;
                }
            }
        } else {
            TimelineKey key;
            key.frame = p.firstFrame;
            cok &= parseKey(ps, name, where, c, key, false);
            p.keys.push_back(key);
        }
        // What it shows.
        int kinds = int(c.contains("symbol")) + int(c.contains("shape")) + int(c.contains("text")) + int(c.contains("image"));
        PendingChild pc;
        pc.placement = tl->placements.size();
        if (kinds != 1) {
            ps.error(name, where + "needs exactly one of 'symbol', 'shape', 'text', 'image'");
            cok = false;
        } else if (c.contains("symbol")) {
            if (!c["symbol"].is_string()) {
                ps.error(name, where + "'symbol' must be text");
                cok = false;
            } else {
                pc.symbolRef = c["symbol"].get<std::string>();
            }
        } else {
            auto leaf = std::make_shared<SymbolDef>();
            leaf->name = name + "/" + (cname.empty() ? std::to_string(idx - 1) : cname);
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
        }
        ok &= cok;
        tl->placements.push_back(std::move(p));
        out.children.push_back(std::move(pc));
    }
    if (ps.limits && ok) {
        // The most placements whose spans overlap on one frame.
        std::vector<std::pair<int, int>> edges;
        for (const auto& p : tl->placements) {
            edges.emplace_back(p.firstFrame, 1);
            edges.emplace_back(p.lastFrame + 1, -1);
        }
        std::sort(edges.begin(), edges.end());
        int shown = 0, most = 0;
        for (const auto& [frame, change] : edges) most = std::max(most, shown += change);
        if (most > ps.limits->maxChildrenPerFrame) {
            ps.error(name, std::to_string(most) + " children on one frame are over the limit of " +
                               std::to_string(ps.limits->maxChildrenPerFrame) + " children per frame");
            ok = false;
        }
    }
    def.timeline = tl;
    return ok;
}

bool parseCaption(Parser& ps, const std::string& name, const json& s, PendingSymbol& out) {
    auto& def = *out.def;
    def.kind = Kind::Clip;
    bool ok = ps.checkKeys(name, "", s, {"caption"});
    const json& c = s["caption"];
    if (!c.is_object()) {
        ps.error(name, "'caption' must be an object");
        return false;
    }
    ok &= ps.checkKeys(name, "caption: ", c,
                       {"texts", "font", "size", "color", "align", "bold", "width", "height", "wordWrap", "multiline", "x", "y"});
    if (!c.contains("texts") || !c["texts"].is_array() || c["texts"].empty()) {
        ps.error(name, "caption: 'texts' must list one text per language");
        return false;
    }
    TextDef fmt;
    ok &= ps.parseTextFormat(name, "caption: ", c, fmt);
    double x = 0, y = 0;
    ok &= ps.number(name, "caption: ", c, "x", x);
    ok &= ps.number(name, "caption: ", c, "y", y);
    auto tl = std::make_shared<Timeline>();
    tl->symbol = name;
    int frame = 0;
    for (auto& t : c["texts"]) {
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

}  // namespace

// ---- Library

Library::Library() : impl_(std::make_shared<Impl>()) {}
Library::~Library() = default;

Library& Library::main() {
    static Library lib;
    return lib;
}

std::vector<std::string> Library::load(const std::vector<Source>& sources) { return loadInto(*impl_, sources, nullptr); }

std::vector<std::string> Library::load(const std::vector<Source>& sources, const ClipLimits& limits) {
    return loadInto(*impl_, sources, &limits);
}

std::vector<std::string> Library::loadInto(Impl& impl, const std::vector<Source>& sources, const ClipLimits* limits) {
    std::vector<std::string> errors;
    std::map<std::string, PendingSymbol, std::less<>> fresh;
    for (const auto& src : sources) {
        Parser ps{src.fileName, src.baseDir, errors, src.files.get(), limits};
        json doc;
        try {
            doc = json::parse(src.text);
        } catch (const json::parse_error& e) {
            ps.error("", std::string("not valid JSON: ") + e.what());
            continue;
        }
        if (!doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_object()) {
            ps.error("", "expected an object with \"symbols\": { name: symbol, ... }");
            continue;
        }
        ps.checkKeys("", "", doc, {"symbols"});
        for (auto it = doc["symbols"].begin(); it != doc["symbols"].end(); ++it) {
            const std::string& name = it.key();
            const json& s = it.value();
            if (name.empty()) {
                ps.error("", "a symbol has an empty name");
                continue;
            }
            if (fresh.count(name) || impl.symbols.count(name)) {
                std::string other = fresh.count(name) ? fresh[name].def->file : impl.symbols[name]->file;
                ps.error(name, "defined again (first in " + other + ")");
                continue;
            }
            if (!s.is_object()) {
                ps.error(name, "must be an object");
                continue;
            }
            PendingSymbol pend;
            pend.def = std::make_shared<SymbolDef>();
            pend.def->name = name;
            pend.def->file = src.fileName;
            int kinds = int(s.contains("shape")) + int(s.contains("text")) + int(s.contains("image")) +
                        int(s.contains("caption"));
            if (kinds > 1) {
                ps.error(name, "has more than one of 'shape', 'text', 'image', 'caption'");
                continue;
            }
            if (s.contains("shape")) {
                pend.def->kind = Kind::Shape;
                ps.checkKeys(name, "", s, {"shape"});
                ps.parseShape(name, s["shape"], pend.def->shape);
            } else if (s.contains("text")) {
                pend.def->kind = Kind::Text;
                ps.checkKeys(name, "", s, {"text"});
                ps.parseText(name, s["text"], pend.def->text);
            } else if (s.contains("image")) {
                pend.def->kind = Kind::Image;
                ps.checkKeys(name, "", s, {"image"});
                ps.parseImage(name, s["image"], pend.def->image);
            } else if (s.contains("caption")) {
                parseCaption(ps, name, s, pend);
            } else {
                parseClip(ps, name, s, pend);
            }
            fresh.emplace(name, std::move(pend));
        }
    }
    // References.
    auto lookup = [&](std::string_view n) -> std::shared_ptr<SymbolDef> {
        if (auto f = fresh.find(n); f != fresh.end()) return f->second.def;
        if (auto o = impl.symbols.find(n); o != impl.symbols.end()) return o->second;
        return nullptr;
    };
    for (auto& [name, pend] : fresh) {
        for (auto& pc : pend.children) {
            if (pc.symbolRef.empty()) continue;
            if (!lookup(pc.symbolRef)) {
                const auto& pl = pend.def->timeline->placements[pc.placement];
                errors.push_back(pend.def->file + ": symbol '" + name + "': child " + std::to_string(pc.placement) +
                                 (pl.name.empty() ? "" : " ('" + pl.name + "')") + ": unknown symbol '" + pc.symbolRef +
                                 "'");
            }
        }
    }
    // Cycles (a clip that contains itself, directly or not), and each new
    // symbol's depth and object count, children first. With limits the walk
    // stops at the depth limit, so a long chain of symbols cannot exhaust the
    // stack, and a nesting that would build too much is refused.
    {
        constexpr std::uint64_t kSaturated = std::uint64_t(1) << 62;
        std::map<std::string, int, std::less<>> state;  // 1 visiting, 2 done
        bool overLimit = false;
        std::function<bool(const std::string&, std::vector<std::string>&)> visit =
            [&](const std::string& n, std::vector<std::string>& chain) -> bool {
            auto f = fresh.find(n);
            if (f == fresh.end()) return true;  // already loaded symbols are acyclic and measured
            int& st = state[n];
            if (st == 2) return true;
            auto path = [&] {
                std::string p;
                for (auto& c : chain) p += c + " > ";
                return p + n;
            };
            if (st == 1) {
                errors.push_back(f->second.def->file + ": symbol '" + n + "': contains itself (" + path() + ")");
                return false;
            }
            auto tooDeep = [&](const SymbolDef& top) {
                errors.push_back(top.file + ": symbol '" + top.name + "': nests deeper than the limit of " +
                                 std::to_string(limits->maxNestingDepth) + " levels (" + path() + ")");
                overLimit = true;
                return false;
            };
            // The outermost symbol of a chain this long is too deep already.
            if (limits && int(chain.size()) >= limits->maxNestingDepth)
                return tooDeep(*fresh.find(chain.front())->second.def);
            st = 1;
            chain.push_back(n);
            bool ok = true;
            auto& def = *f->second.def;
            int depth = 0;
            std::uint64_t objects = 1;
            for (auto& pc : f->second.children) {
                if (!pc.symbolRef.empty() && !visit(pc.symbolRef, chain)) {
                    ok = false;
                    break;
                }
                const auto child = pc.inlineDef ? pc.inlineDef : lookup(pc.symbolRef);
                if (!child) continue;  // an unknown symbol, reported above
                depth = std::max(depth, child->depth);
                objects = std::min(kSaturated, objects + child->objects);
            }
            chain.pop_back();
            st = 2;
            def.depth = depth + 1;
            def.objects = objects;
            if (ok && limits && def.depth > limits->maxNestingDepth) return tooDeep(def);
            if (ok && limits && objects > limits->maxObjectsPerCreate) {
                errors.push_back(def.file + ": symbol '" + n + "': one instance holds " +
                                 (objects == kSaturated ? "more than " : "") + std::to_string(objects) +
                                 " objects, over the limit of " + std::to_string(limits->maxObjectsPerCreate) +
                                 " objects per create");
                overLimit = true;
                ok = false;
            }
            return ok;
        };
        for (auto& [n, p] : fresh) {
            if (overLimit) break;  // one limit is reason enough; the rest would repeat it
            std::vector<std::string> chain;
            if (state[n] == 0) visit(n, chain);
        }
    }
    if (!errors.empty()) return errors;

    // Link placements to the definitions they create.
    auto ctx = impl.context;
    for (auto& [name, pend] : fresh) {
        for (auto& pc : pend.children) {
            std::shared_ptr<const SymbolDef> child = pc.inlineDef ? pc.inlineDef : lookup(pc.symbolRef);
            pend.def->timeline->placements[pc.placement].create = [child, ctx] { return instantiate(child, ctx); };
        }
    }
    for (auto& [name, pend] : fresh) impl.symbols.emplace(name, pend.def);
    return errors;
}

std::vector<std::string> Library::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {file.filename().string() + ": cannot be read"};
    std::ostringstream ss;
    ss << in.rdbuf();
    return load({{file.filename().string(), ss.str(), file.parent_path()}});
}

std::vector<std::string> Library::loadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    if (ec) return {folder.string() + ": cannot be listed (" + ec.message() + ")"};
    std::sort(files.begin(), files.end());
    std::vector<Source> sources;
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in) return {f.filename().string() + ": cannot be read"};
        std::ostringstream ss;
        ss << in.rdbuf();
        sources.push_back({f.filename().string(), ss.str(), folder});
    }
    return load(sources);
}

void Library::clearSymbols() { impl_->symbols.clear(); }

bool Library::has(std::string_view symbol) const { return impl_->symbols.find(symbol) != impl_->symbols.end(); }

std::vector<std::string> Library::symbolNames() const {
    std::vector<std::string> out;
    for (auto& [n, d] : impl_->symbols) out.push_back(n);
    return out;
}

std::shared_ptr<DisplayObject> Library::create(std::string_view symbol) const {
    auto it = impl_->symbols.find(symbol);
    if (it == impl_->symbols.end()) {
        system::trace("Library: no symbol '" + std::string(symbol) + "'");
        return nullptr;
    }
    return instantiate(it->second, impl_->context);
}

void Library::traceWrongClass(std::string_view symbol) {
    system::trace("Library: symbol '" + std::string(symbol) + "' is not of the class asked for");
}

void Library::bindClass(std::string symbol, ClipFactory factory) {
    impl_->context->bindings[std::move(symbol)] = std::move(factory);
}

void Library::unbindAll() { impl_->context->bindings.clear(); }

bool Library::isBound(std::string_view symbol) const {
    return impl_->context->bindings.find(symbol) != impl_->context->bindings.end();
}

void Library::setDefaultImageFactory(ImageFactory f) { defaultImageFactory() = std::move(f); }
void Library::setImageFactory(ImageFactory f) { impl_->context->imageFactory = std::move(f); }

}  // namespace engine
