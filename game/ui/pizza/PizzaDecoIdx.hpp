#pragma once
#include <any>
#include <memory>

#include "game/ui/base/SubTaskBase.hpp"

namespace game {

// The dish's shared data key for the topping recipe drawn by step 3.
inline constexpr const char* PIZZA_DECO_IDX = "decoIdx";
inline constexpr int PIZZA_RECIPES = 6;

// The topping recipe of the shared data, 1..6; 1 when the data holds none
// (or an unusable value), so the pizza clips always show a recipe frame.
inline int pizzaDecoIdx(const std::shared_ptr<SavedData>& data) {
    if (!data) return 1;
    auto it = data->find(PIZZA_DECO_IDX);
    if (it == data->end()) return 1;
    const int* v = std::any_cast<int>(&it->second);
    return v && *v >= 1 && *v <= PIZZA_RECIPES ? *v : 1;
}

}  // namespace game
