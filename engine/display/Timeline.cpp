/*
 * Answers per-frame questions about timeline data: a child's interpolated transform, the labels
 * around a frame, and stop marks. The lookups change nothing, and those for keys and stops rely on
 * sorted vectors.
 */
#include "engine/display/Timeline.hpp"

#include <algorithm>

namespace engine {

TimelineKey TimelinePlacement::at(int frame) const {
    if (keys.empty()) return {frame};
    if (frame <= keys.front().frame) return keys.front();
    if (frame >= keys.back().frame) return keys.back();
    // The two checks above leave frame strictly between the first and last key, so hi has a valid
    // predecessor.
    auto hi = std::upper_bound(keys.begin(), keys.end(), frame, [](int f, const TimelineKey& k) { return f < k.frame; });
    const TimelineKey& b = *hi;
    const TimelineKey& a = *(hi - 1);
    if (b.frame == a.frame) return a;
    // Keys at frames 1 and 11 with x 0 and 50 give t = 0.5 and x = 25 at frame 6. Rotation is
    // mixed as a plain number, so 350 to 10 passes through 180.
    double t = double(frame - a.frame) / double(b.frame - a.frame);
    auto mix = [t](double u, double v) { return u + (v - u) * t; };
    return {frame,
            mix(a.x, b.x),
            mix(a.y, b.y),
            mix(a.scaleX, b.scaleX),
            mix(a.scaleY, b.scaleY),
            mix(a.rotation, b.rotation),
            mix(a.alpha, b.alpha)};
}

int Timeline::labelFrame(std::string_view label) const {
    for (auto& [n, f] : labels)
        if (n == label) return f;
    return 0;
}

std::string Timeline::labelAtOrBefore(int frame) const {
    std::string best;
    int bestFrame = 0;
    for (auto& [n, f] : labels) {
        // The >= lets the later entry win when two labels share a frame.
        if (f <= frame && f >= bestFrame) {
            best = n;
            bestFrame = f;
        }
    }
    return best;
}

std::string Timeline::labelOn(int frame) const {
    for (auto& [n, f] : labels)
        if (f == frame) return n;
    return {};
}

bool Timeline::hasStop(int frame) const { return std::binary_search(stops.begin(), stops.end(), frame); }

}  // namespace engine
