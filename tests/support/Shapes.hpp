#pragma once
// Small display objects the engine's drawing tests build their scenes from.
#include <cstdint>
#include <memory>

#include "engine/display/Shape.hpp"

namespace test_support {

// A filled rectangle.
inline std::shared_ptr<engine::Shape> box(double x, double y, double w, double h, std::uint32_t rgb,
                                          double alpha = 1) {
    auto s = std::make_shared<engine::Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

}  // namespace test_support
