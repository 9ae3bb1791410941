#pragma once
// What a picture test reads off the screen of the kitchen: the colour at a
// point, the colours that make up an area, and how far a clip's drawn oval
// reaches from the centre of the round pan or pot it must stay in.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <set>

#include "engine/display/BitmapData.hpp"
#include "engine/display/DisplayObject.hpp"

namespace test_support {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb rgbAt(const engine::BitmapData& shot, engine::Point p) {
    const std::uint32_t c = shot.getPixel32(int(p.x), int(p.y));
    return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
}

inline double rgbDistance(Rgb a, Rgb b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }

// The mean colour over `area` (clipped to the picture).
inline Rgb meanRgb(const engine::BitmapData& shot, const engine::Rect& area) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    const int x0 = std::max(0, int(area.left())), x1 = std::min(shot.width(), int(area.right()));
    const int y0 = std::max(0, int(area.top())), y1 = std::min(shot.height(), int(area.bottom()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb c = rgbAt(shot, {double(x), double(y)});
            r += c.r, g += c.g, b += c.b;
            ++n;
        }
    if (n == 0) return {};
    return {int(r / n), int(g / n), int(b / n)};
}

// The exact colours (0xRRGGBB) that cover at least `share` of `area` in
// `shot` and do not cover that much of it in `without` (the same area with
// the thing looked at hidden): the fills the thing is drawn in.
inline std::set<std::uint32_t> fillsOf(const engine::BitmapData& shot, const engine::BitmapData& without,
                                       const engine::Rect& area, double share) {
    auto count = [&](const engine::BitmapData& s) {
        std::map<std::uint32_t, int> n;
        for (int y = std::max(0, int(area.top())); y < std::min(s.height(), int(area.bottom())); ++y)
            for (int x = std::max(0, int(area.left())); x < std::min(s.width(), int(area.right())); ++x)
                ++n[s.getPixel32(x, y) & 0xFFFFFF];
        return n;
    };
    const double pixels = std::max(1.0, area.width * area.height);
    const auto with = count(shot), bare = count(without);
    std::set<std::uint32_t> out;
    for (const auto& [c, n] : with) {
        const auto b = bare.find(c);
        if (n >= share * pixels && (b == bare.end() || b->second < share * pixels)) out.insert(c);
    }
    return out;
}

// How far from `centre` (stage coordinates) the oval inscribed in the clip's
// own bounds reaches, as the clip is placed now (position, scale, turn): the
// drawn food, which is round or oval, without the corners of its box.
inline double reachFrom(const engine::DisplayObject& o, engine::Point centre) {
    const engine::Rect b = o.getBounds(&o);
    double far = 0;
    for (int i = 0; i < 72; ++i) {
        const double a = i * std::numbers::pi / 36;
        const engine::Point p =
            o.localToGlobal({b.x + b.width / 2 * (1 + std::cos(a)), b.y + b.height / 2 * (1 + std::sin(a))});
        far = std::max(far, std::hypot(p.x - centre.x, p.y - centre.y));
    }
    return far;
}

}  // namespace test_support
