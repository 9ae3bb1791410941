#pragma once
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "game/vo/DishData.hpp"

namespace engine {
class Library;
class MovieClip;
}  // namespace engine

namespace engine::tween {
class Sequence;
}

namespace game {

// How each dish is cooked and served: a row per food id (the rows of
// DishData, in the same order) with its task class and the serving of the
// hall's plate and of the eating scene. DishFactory builds and binds the
// row's task class, the hall's plate and the eating scene fill their dish
// from its serving columns. What a dish is as data (ids, names, recipe,
// plate frame, clips file) is its DishData row (game/vo/DishData.hpp); a
// dish's own steps live in its folder under game/ui.
class DishTable {
public:
    DishTable() = delete;

    // A result clip of a served dish: its child names below the dish's own
    // clip (unused trailing names empty) and the GameData field whose value is
    // the frame it shows.
    struct PlatePart {
        std::array<std::string_view, 3> path{};
        const int* frame = nullptr;
    };

    // What a plate shows beyond frames: the dish's own clip on the plate is
    // handed over once it is found. What it returns keeps running after the
    // fill (the macarons' vanishing); the caller may keep it to kill it.
    using ServeHook = engine::tween::Sequence (*)(const std::shared_ptr<engine::MovieClip>& dish);

    // How one plate (the hall's, or the eating scene's) shows the dish.
    struct Serving {
        std::array<PlatePart, 2> parts{};
        ServeHook hook = nullptr;
        // A wipe clip of the dish that plays from its frame 1 and masks
        // `wiped`; both empty when the dish has none.
        std::string_view wipe{}, wiped{};
    };

    struct Row {
        int foodId = 0;
        // The dish task's class, bound to the library symbol of this name.
        std::string_view taskClass{};
        // Binds the task class and the dish's own clip classes; referring to
        // it also links the dish's step registrations into the program.
        void (*bindTask)(engine::Library&) = nullptr;
        // The dish's clip inside either plate's content.
        std::string_view plateDish{};
        Serving hall;
        Serving eat;

        // The dish's data row.
        const DishRow& data() const { return *DishData::find(foodId); }
    };

    // Every dish, by food id.
    static std::span<const Row> rows();
    // The row of a food id; null when there is none.
    static const Row* find(int foodId);
};

}  // namespace game
