/*
 * Reads the leaf symbols, which are shapes, texts and images, from JSON into their definitions.
 * Shapes are drawn straight into a Graphics object while loading, texts become a format with a
 * string, and images become a path or bytes held in memory. The helpers leave a value at its
 * default when the key is absent, so the defaults set before each call are what the data gets by
 * leaving something out. Each failure is reported with the symbol and a 'where' prefix that grows
 * as the reading goes deeper.
 */
#include "engine/library/Parser.hpp"

#include <cmath>
#include <set>
#include <string>

namespace engine::library {

// Checks keys, style and geometry before it draws, so a bad item normally adds nothing to g. Path
// commands are the exception: they are checked one by one while being drawn, and a bad one leaves
// the earlier ones in g. The reported error then has the load refused.
bool Parser::parseShapeItem(const std::string& sym, const std::string& where, const json& item, Graphics& g) {
    if (!item.is_object()) {
        error(sym, where + "must be an object");
        return false;
    }
    std::string type;
    if (!text(sym, where, item, "type", type)) return false;
    // The geometry keys that each type accepts. A 'radius' on a rect is therefore an error and not
    // silently ignored.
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
        error(sym, where + "unknown shape type '" + type + "' (rect, roundRect, ellipse, circle, polygon, path)");
        return false;
    }
    bool ok = true;
    for (auto it = item.begin(); it != item.end(); ++it) {
        const std::string& k = it.key();
        // Accepted for every type. 'comment' is let through and never read.
        static const std::set<std::string> style = {"type",        "fill", "fillAlpha", "stroke",     "strokeWidth",
                                                    "strokeAlpha", "caps", "joints",    "miterLimit", "comment"};
        if (style.count(k)) continue;
        if (std::find_if(geo->second.begin(), geo->second.end(), [&](const char* a) { return k == a; }) ==
            geo->second.end()) {
            error(sym, where + "unknown key '" + k + "' for a " + type);
            ok = false;
        }
    }
    // An unknown key ends the item here, before any value is read, so a misspelled key does not
    // also cause a message about a missing one.
    if (!ok) return false;
    // Style.
    std::uint32_t fillColor = 0, strokeColor = 0;
    bool hasFill = item.contains("fill"), hasStroke = item.contains("stroke");
    // Used when the data gives no value. The stroke settings are checked even without a 'stroke',
    // but have no effect then.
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
    // An item with neither would draw nothing visible, so it is treated as a mistake in the data.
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
        // A null JSON value, which is not an array, so missing points fall into the same error as
        // malformed ones.
        static const json kNoPoints;
        const json& pts = item.contains("points") ? item["points"] : kNoPoints;
        if (!pts.is_array() || pts.size() < 3) {
            error(sym, where + "'points' must list at least 3 [x, y] pairs");
            ok = false;
        } else {
            for (auto& p : pts) {
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                    error(sym, where + "each point must be [x, y]");
                    ok = false;
                    // One message per polygon is enough. The rest of the list is not examined.
                    break;
                }
                points.push_back({p[0].get<double>(), p[1].get<double>()});
            }
        }
    }
    // Tests for the keys and not the values, since w and h are 0 both when missing and when given
    // as 0. An explicit 0 is accepted.
    if ((type == "rect" || type == "roundRect" || type == "ellipse") &&
        (!item.contains("width") || !item.contains("height"))) {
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

    // All items of a shape share g, so an item without a stroke has to reset the line style or it
    // would take over the one before it.
    if (hasStroke) g.lineStyle(strokeWidth, strokeColor, strokeAlpha, cap, joint, miter);
    else g.lineStyle();
    if (hasFill) g.beginFill(fillColor, fillAlpha);
    if (type == "rect") g.drawRect(x, y, w, h);
    else if (type == "roundRect") {
        // The corner ellipse is twice the radius across: radius 6 gives 12 by 12. An
        // 'ellipseWidth' of 10 alone gives 10 by 10, and an 'ellipseHeight' of 8 with radius 6
        // gives 12 by 8. The width must be settled first, as the height falls back on it.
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
            // How many numbers the command takes, with 99 for an unknown letter, since 0 is a real
            // count for Z. ["Q", 1, 2, 3, 4] has size 5, which matches 4 + 1.
            std::size_t want = op == "M" || op == "L" ? 2 : op == "Q" ? 4 : op == "C" ? 6 : op == "Z" ? 0 : 99;
            if (want == 99 || c.size() != want + 1) {
                error(sym, at + "'" + op + "' takes " +
                               (want == 99 ? std::string("nothing known") : std::to_string(want)) + " numbers");
                return false;
            }
            // Six is the most that a command takes, for C.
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

// Accepts one item or a list of them. List items are drawn in order into the same Graphics, and a
// failed one does not stop the rest from being checked. An empty list succeeds and draws nothing.
bool Parser::parseShape(const std::string& sym, const json& v, ShapeDef& out, const std::string& where) {
    if (!v.is_array()) return parseShapeItem(sym, where + "shape item 0: ", v, out.graphics);
    bool ok = true;
    int i = 0;
    for (auto& item : v)
        ok &= parseShapeItem(sym, where + "shape item " + std::to_string(i++) + ": ", item, out.graphics);
    return ok;
}

// Shared by text symbols and captions. It neither checks for unknown keys nor touches out.text:
// each caller has its own key list and supplies the string itself.
bool Parser::parseTextFormat(const std::string& sym, const std::string& where, const json& v, TextDef& out) {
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
    // Written as a negation so that a NaN would be refused too.
    if (!(out.format.size > 0)) {
        error(sym, where + "'size' must be above 0");
        ok = false;
    }
    return ok;
}

bool Parser::parseText(const std::string& sym, const json& v, TextDef& out, const std::string& where) {
    if (!v.is_object()) {
        error(sym, where + "'text' must be an object");
        return false;
    }
    bool ok = checkKeys(sym, where + "text: ", v,
                        {"text", "font", "size", "color", "align", "bold", "width", "height", "wordWrap", "multiline"});
    // A missing 'text' is no error and leaves the string as it was. Library's collectTexts passes
    // over a text that is empty.
    ok &= text(sym, where + "text: ", v, "text", out.text);
    ok &= parseTextFormat(sym, where + "text: ", v, out);
    return ok;
}

bool Parser::parseImage(const std::string& sym, const json& v, ImageLeaf& out, const std::string& where) {
    if (!v.is_object()) {
        error(sym, where + "'image' must be an object");
        return false;
    }
    bool ok = checkKeys(sym, where + "image: ", v, {"file", "width", "height"});
    std::string file;
    ok &= text(sym, where + "image: ", v, "file", file);
    ok &= number(sym, where + "image: ", v, "width", out.width);
    ok &= number(sym, where + "image: ", v, "height", out.height);
    // Catches a missing 'file' as well as one that could not be read as text.
    if (file.empty()) {
        error(sym, where + "image: 'file' is missing");
        return false;
    }
    std::filesystem::path p(file);
    // Looks for two dots anywhere in the string and not just as a path step, so a file called
    // hall..png is refused as well.
    if (p.is_absolute() || file.find("..") != std::string::npos) {
        error(sym, where + "image: 'file' must be a path inside the library folder");
        return false;
    }
    out.file = baseDir / p;
    out.symbol = sym;
    if (files) {
        // Package entries are keyed by relative names with '/'. Normalising turns art/./hall.png
        // into art/hall.png, and generic_string gives forward slashes on every platform.
        auto found = files->find(out.file.lexically_normal().generic_string());
        if (found == files->end()) {
            error(sym, where + "image: file '" + file + "' not found in the package");
            return false;
        }
        // Shares the package's bytes without copying them, and keeps them alive after the
        // package's file map is gone.
        out.bytes = found->second;
        return ok;
    }
    std::error_code ec;
    // Checked at load time, so a missing picture is reported with its symbol and not first noticed
    // on screen. The error_code overload makes a file system failure count as not found instead of
    // throwing.
    if (!std::filesystem::is_regular_file(out.file, ec)) {
        error(sym, where + "image: file '" + file + "' not found");
        ok = false;
    }
    return ok;
}

}  // namespace engine::library
