/*
 * Checks a library file's text and its clips against the parser's optional limits. Without limits
 * every check passes; otherwise a value equal to its limit passes, and a larger one is reported
 * through ps.error and gives false. The text check takes the raw text, while the other two take
 * one clip's name and frame data.
 */
#include "engine/library/Parser.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/JsonText.hpp"

namespace engine::library {

bool withinTextLimits(Parser& ps, std::string_view text) {
    if (!ps.limits) return true;
    if (text.size() > ps.limits->maxTextBytes) {
        ps.error("", std::to_string(text.size()) + " bytes of text are over the limit of " +
                         std::to_string(ps.limits->maxTextBytes) + " bytes per library file");
        return false;
    }
    // Reached only when the size passed, so the nesting scan never runs on oversized text.
    if (system::jsonNestsDeeperThan(text, ps.limits->maxJsonDepth)) {
        ps.error("", "arrays and objects nest deeper than the limit of " + std::to_string(ps.limits->maxJsonDepth) +
                         " levels");
        return false;
    }
    return true;
}

bool withinFrameLimit(Parser& ps, const std::string& name, int frames) {
    if (!ps.limits || frames <= ps.limits->maxFramesPerClip) return true;
    ps.error(name, std::to_string(frames) + " frames are over the limit of " +
                       std::to_string(ps.limits->maxFramesPerClip) + " frames per clip");
    return false;
}

bool withinChildrenPerFrame(Parser& ps, const std::string& name, const Timeline& tl) {
    if (!ps.limits) return true;
    // The most placements whose spans overlap on one frame.
    std::vector<std::pair<int, int>> edges;
    for (const auto& p : tl.placements) {
        edges.emplace_back(p.firstFrame, 1);
        // Spans include lastFrame, so the child leaves one frame later.
        edges.emplace_back(p.lastFrame + 1, -1);
    }
    // On equal frames -1 sorts before +1: spans 1-5 and 6-9 meet at frame 6 as 1, 0, 1, so the
    // peak stays 1, not 2.
    std::sort(edges.begin(), edges.end());
    int shown = 0, most = 0;
    for (const auto& [frame, change] : edges) most = std::max(most, shown += change);
    if (most <= ps.limits->maxChildrenPerFrame) return true;
    ps.error(name, std::to_string(most) + " children on one frame are over the limit of " +
                       std::to_string(ps.limits->maxChildrenPerFrame) + " children per frame");
    return false;
}

}  // namespace engine::library
