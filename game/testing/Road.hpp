#pragma once
#include <memory>
#include <string_view>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Geometry.hpp"

namespace engine {
class Stage;
}

namespace game {

class CakeTask1;
class GameApp;
class MainApp;

// The road a first play takes, from the title to the cake's first step, as
// marks that tell where the game is and points a finger would press (stage
// pixels). The benchmarks play it: the window benchmark through the test
// harness, the game's own --benchmark through real window input. Only reads
// the tree.
namespace road {

inline constexpr const char* PLAY = "root/container/title/btnPlay";
inline constexpr const char* FIRST_CHEF = "root/container/chef/ani/b1";
inline constexpr const char* DOOR = "root/container/game/view/hall/door";
inline constexpr const char* BOOK = "root/container/game/view/hall/bookView/receipView";
inline constexpr const char* BOOK_DISH = "root/container/game/view/hall/bookView/receipView/rightView";
inline constexpr const char* INGREDIENTS = "root/container/game/view/xuanShiCai";

// The object at a path of names from the stage, or null.
std::shared_ptr<engine::DisplayObject> find(engine::Stage& stage, std::string_view path);
// The centre of an object's bounds on the stage; NaN when it is not there.
engine::Point centreOf(engine::Stage& stage, std::string_view path);
// Design coordinates to stage pixels, as the screen metrics place the design.
engine::Point designToStage(engine::Point design);

std::shared_ptr<MainApp> root(engine::Stage& stage);
std::shared_ptr<GameApp> game(engine::Stage& stage);

bool titleAppeared(engine::Stage& stage);
bool titleArmed(engine::Stage& stage);
bool chefArmed(engine::Stage& stage);
bool hallShown(engine::Stage& stage);
bool bookOpen(engine::Stage& stage);
bool ingredientsShown(engine::Stage& stage);
std::shared_ptr<CakeTask1> cakeStep(engine::Stage& stage);
bool cakeReady(engine::Stage& stage);

// The drag that finds the i-th ingredient: its card (the path below the
// ingredient screen) onto its outline; false when no card for it is left.
struct IngredientDrag {
    std::string card;
    engine::Point from, to;  // stage pixels
};
bool ingredientDrag(engine::Stage& stage, int i, IngredientDrag& out);

// The hold that pours the cake's flour: from the bag to above the bowl
// (stage pixels); false outside that step.
bool flourHold(engine::Stage& stage, engine::Point& from, engine::Point& to);

}  // namespace road
}  // namespace game
