#pragma once
#include <algorithm>
#include <memory>

#include "engine/display/DisplayObject.hpp"

namespace game {

// A layer of the food that a family drives from its progress f (pour time
// over duration, baking share, ...): the property takes base + k * f, where f
// is first held at 1 or below when `clampToOne` is set. Values are doubles,
// so a layer reaches exactly the share the time gives (the full duration
// gives exactly 1).
struct LayerRule {
    enum class Prop { Scale, Alpha, Y };

    std::shared_ptr<engine::DisplayObject> layer;
    Prop prop = Prop::Scale;
    double base = 0;
    double k = 1;
    bool clampToOne = false;

    // Scale grows from 0 to 1 with f (x and y).
    static LayerRule scale(std::shared_ptr<engine::DisplayObject> l, double base = 0, double k = 1) {
        return {std::move(l), Prop::Scale, base, k};
    }
    static LayerRule alpha(std::shared_ptr<engine::DisplayObject> l, double base = 0, double k = 1) {
        return {std::move(l), Prop::Alpha, base, k};
    }
    static LayerRule y(std::shared_ptr<engine::DisplayObject> l, double base, double k) {
        return {std::move(l), Prop::Y, base, k};
    }

    double valueAt(double f) const { return base + k * (clampToOne ? std::min(f, 1.0) : f); }

    void apply(double f) const {
        if (!layer) return;
        const double v = valueAt(f);
        switch (prop) {
            case Prop::Scale:
                layer->setScaleX(v);
                layer->setScaleY(v);
                break;
            case Prop::Alpha: layer->setAlpha(v); break;
            case Prop::Y: layer->setY(v); break;
        }
    }
};

}  // namespace game
