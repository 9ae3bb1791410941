#pragma once
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
class Library;
class MovieClip;
}  // namespace engine

namespace engine::tween {
class Sequence;
}

namespace game {

// The one home of every dish: a row per food id with everything the front of
// house needs to know about it. DishFactory builds and binds the row's task
// class, XuanShiCai deals its ingredients, the hall's plate and the eating
// scene fill their dish from its serving columns. A dish's own steps live in
// its folder under game/ui; nothing outside the row names a food id.
//
// Whatever counts or lists the dishes (the recipe-order store, the
// collection, the book's order and pages, the plates' empty frame) reads the
// rows or is checked against them when DishTable.cpp compiles.
//
// The row reads the game's ids where they are kept: the food string id is
// the Constant's, the result frames are GameData's fields, the ingredient ids
// XuanShiCai's.
class DishTable {
public:
    DishTable() = delete;

    static constexpr int INGREDIENTS = 3;
    using Recipe = std::array<int, INGREDIENTS>;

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
        // The food string id (Constant::FOOD_...): the key of the recipes.
        std::string_view food{};
        // The dish task's class, bound to the library symbol of this name.
        std::string_view taskClass{};
        // Binds the task class and the dish's own clip classes; referring to
        // it also links the dish's step registrations into the program.
        void (*bindTask)(engine::Library&) = nullptr;
        // The file of the clip library folder that holds the task's symbol
        // and its steps' clips (the game loads every file of the folder; a
        // test kitchen loads only the dishes it cooks).
        std::string_view clips{};
        std::string_view english{};
        std::string_view chinese{};
        // The frame of the plates' content (and of the hall's plate art)
        // that shows this dish.
        int plateFrame = 0;
        // The ingredients to find, in the order the recipe lists them.
        Recipe ingredients{};
        // The dish's place (1, 2, ...) in the collection overlay's list of
        // recipes not yet collected (GameData::ungotRecipes).
        int collectionPlace = 0;
        // The dish's clip inside either plate's content.
        std::string_view plateDish{};
        Serving hall;
        Serving eat;
    };

    // Every dish, by food id.
    static std::span<const Row> rows();
    // The food ids in the collection overlay's order (by collectionPlace).
    static std::vector<int> inCollectionOrder();
    // The row of a food id, or of a food string id; null when there is none.
    static const Row* find(int foodId);
    static const Row* find(std::string_view food);
};

}  // namespace game
