/*
 * Reads a clip's frame count, labels and stops, and checks them against each other. The first
 * three functions take the values as written and raise 'highest' to the largest frame named. The
 * last one needs tl.totalFrames to be set by the caller in between; it expands "all", finds frames
 * beyond the end and leaves both lists sorted by frame.
 */
#include "engine/library/Parser.hpp"

#include <algorithm>
#include <string>

namespace engine::library {

// Leaves 'frames' untouched when the key is absent, so the caller's 0 survives and tells it to
// derive the count.
bool parseFrameCount(Parser& ps, const std::string& name, const json& s, int& frames) {
    if (!s.contains("frames")) return true;
    bool ok = ps.integer(name, "", s["frames"], "'frames'", frames);
    if (ok && frames < 1) {
        ps.error(name, "'frames' must be at least 1");
        ok = false;
    }
    return ok;
}

bool parseLabels(Parser& ps, const std::string& name, const json& s, Timeline& tl, int& highest) {
    if (!s.contains("labels")) return true;
    if (!s["labels"].is_object()) {
        ps.error(name, "'labels' must be an object of label: frame");
        return false;
    }
    bool ok = true;
    for (auto it = s["labels"].begin(); it != s["labels"].end(); ++it) {
        int f = 0;
        if (!ps.integer(name, "label '" + it.key() + "': ", it.value(), "its frame", f)) {
            ok = false;
            continue;
        }
        // Reported but still stored below. The error alone makes the load fail, and std::max keeps
        // such a value from lowering 'highest'.
        if (f < 1) {
            ps.error(name, "label '" + it.key() + "': frame must be at least 1");
            ok = false;
        }
        highest = std::max(highest, f);
        tl.labels.emplace_back(it.key(), f);
    }
    return ok;
}

bool parseStops(Parser& ps, const std::string& name, const json& s, Timeline& tl, int& highest) {
    if (!s.contains("stops")) return true;
    const json& st = s["stops"];
    if (st.is_string() && st.get<std::string>() == "all") {
        // The frame count is not known yet, so a marker stands in for the list. It leaves
        // 'highest' alone: "all" never makes a clip longer.
        tl.stops.push_back(-1);  // spelled out by settleLabelsAndStops
        return true;
    }
    if (!st.is_array()) {
        ps.error(name, "'stops' must be a list of frames or \"all\"");
        return false;
    }
    bool ok = true;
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
        tl.stops.push_back(n);
    }
    return ok;
}

// Call after totalFrames is final, since "all" is expanded up to it.
bool settleLabelsAndStops(Parser& ps, const std::string& name, Timeline& tl) {
    const int frames = tl.totalFrames;
    bool ok = true;
    for (auto& [l, f] : tl.labels) {
        // Can happen only when 'frames' was given, as a derived count already covers every label.
        // With 'frames' 10, a label on 12 is refused.
        if (f > frames) {
            ps.error(name, "label '" + l + "' is on frame " + std::to_string(f) + " beyond the last frame " +
                               std::to_string(frames));
            ok = false;
        }
    }
    if (!tl.stops.empty() && tl.stops[0] == -1) {
        tl.stops.clear();
        // With 4 frames this gives 1, 2, 3, 4.
        for (int f = 1; f <= frames; ++f) tl.stops.push_back(f);
    }
    for (int f : tl.stops) {
        if (f > frames) {
            ps.error(name, "stop on frame " + std::to_string(f) + " beyond the last frame " + std::to_string(frames));
            ok = false;
        }
    }
    // Duplicates stay: [5, 2, 5] becomes 2, 5, 5.
    std::sort(tl.stops.begin(), tl.stops.end());
    // Sorting by frame puts labels on the same frame next to each other, which the neighbour check
    // below relies on. Labels a:3, b:7, c:3 end with a and c adjacent, and the pair is reported.
    std::sort(tl.labels.begin(), tl.labels.end(), [](auto& a, auto& b) { return a.second < b.second; });
    // Starting at 1 gives each label a predecessor and skips lists of none or one.
    for (std::size_t i = 1; i < tl.labels.size(); ++i) {
        if (tl.labels[i].second == tl.labels[i - 1].second) {
            ps.error(name, "labels '" + tl.labels[i - 1].first + "' and '" + tl.labels[i].first + "' share frame " +
                               std::to_string(tl.labels[i].second));
            ok = false;
        }
    }
    return ok;
}

}  // namespace engine::library
