/*
 * Tells how far a first play has come by looking objects up from the stage and reading their state
 * anew on every call; nothing is remembered between calls. Lookups give null while an object is
 * absent, and the marks turn that into false, so they can be polled before their screen exists.
 * The drag and hold helpers build on the same lookups to give points in stage pixels.
 */
#include "game/testing/Road.hpp"

#include <cmath>
#include <string>

#include "engine/display/DisplayPath.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Stage.hpp"
#include "game/GameApp.hpp"
#include "game/MainApp.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/ui/Hall.hpp"
#include "game/ui/SelectChief.hpp"
#include "game/ui/StartScene.hpp"
#include "game/ui/base/TaskBase.hpp"
#include "game/ui/cake/CakeTask1.hpp"
#include "game/ui/tasks/XuanShiCai.hpp"

namespace game::road {

using engine::MovieClip;
using engine::Point;
using engine::Stage;

std::shared_ptr<engine::DisplayObject> find(Stage& stage, std::string_view path) {
    return engine::findByPath(stage.shared_from_this(), path);
}

Point centreOf(Stage& stage, std::string_view path) {
    auto obj = find(stage, path);
    // NaN rather than (0, 0), which would pass for a real point; callers must test with
    // std::isnan, since NaN compares unequal even to itself.
    if (!obj) return {NAN, NAN};
    engine::Rect b = obj->getBounds(&stage);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// With scale 2 and offsets (10, 0), the design point (100, 50) becomes (210, 100).
Point designToStage(Point p) {
    const auto& m = ScreenSolution::getInstance();
    return {p.x * m.scale + m.xOffset, p.y * m.scale + m.yOffset};
}

std::shared_ptr<MainApp> root(Stage& stage) { return std::dynamic_pointer_cast<MainApp>(find(stage, "root")); }

std::shared_ptr<GameApp> game(Stage& stage) {
    auto r = root(stage);
    return r ? r->game() : nullptr;
}

namespace {
// False as well when there is no root yet, so it doubles as a null check.
bool still(Stage& stage) {
    auto r = root(stage);
    return r && !r->inTransition();
}
}  // namespace

bool titleAppeared(Stage& stage) { return find(stage, "root/container/title") != nullptr; }

bool titleArmed(Stage& stage) {
    auto t = std::dynamic_pointer_cast<StartScene>(find(stage, "root/container/title"));
    return t && t->playArmed() && still(stage);
}

bool chefArmed(Stage& stage) {
    auto c = std::dynamic_pointer_cast<SelectChief>(find(stage, "root/container/chef"));
    return c && c->armed() && still(stage);
}

bool hallShown(Stage& stage) {
    auto g = game(stage);
    auto door = g && g->hall() ? g->hall()->getChild<MovieClip>("door") : nullptr;
    return g && still(stage) && door && door->currentFrame() == 2;
}

bool bookOpen(Stage& stage) {
    auto b = std::dynamic_pointer_cast<MovieClip>(find(stage, BOOK));
    return b && b->currentFrame() == b->totalFrames() && !b->scriptPending() && b->visible();
}

bool ingredientsShown(Stage& stage) {
    auto g = game(stage);
    return g && g->xuanShiCai() && !g->inTransition() && g->xuanShiCai()->mouseChildren();
}

// Null also while the current task is on a sub-task of another class.
std::shared_ptr<CakeTask1> cakeStep(Stage& stage) {
    auto g = game(stage);
    auto t = g ? g->curTask() : nullptr;
    return t ? std::dynamic_pointer_cast<CakeTask1>(t->curSubTask) : nullptr;
}

bool cakeReady(Stage& stage) {
    auto step = cakeStep(stage);
    // game() needs no null check here: cakeStep() found the step through it, so it exists once
    // `step` is set.
    return step && step->flourPour && step->flourPour->isEnabled() && !game(stage)->inTransition();
}

bool ingredientDrag(Stage& stage, int i, IngredientDrag& out) {
    auto g = game(stage);
    auto x = g ? g->xuanShiCai() : nullptr;
    if (!x || i < 0 || i >= XuanShiCai::INGREDIENTS) return false;
    std::shared_ptr<MovieClip> card;
    // Cards are matched by the frame they show, not by their position: the card wanted for
    // ingredient i stands on the frame number in rigthOption()[i]. Cards with mouse input off are
    // passed over, and if several match, the last one is taken.
    for (auto& c : x->cards())
        if (c && c->currentFrame() == x->rigthOption()[std::size_t(i)] && c->mouseEnabled()) card = c;
    auto outline = x->outlines()[std::size_t(i)];
    if (!card || !outline) return false;
    out.card = card->name();
    out.from = centreOf(stage, std::string(INGREDIENTS) + "/" + card->name());
    out.to = designToStage({outline->x() + XuanShiCai::moveOffset.x, outline->y() + XuanShiCai::moveOffset.y});
    // Testing x is enough, because centreOf() sets both coordinates to NaN together. `out` is
    // already filled in by then, so use it only when the result is true.
    return !std::isnan(out.from.x);
}

bool flourHold(Stage& stage, Point& from, Point& to) {
    auto step = cakeStep(stage);
    if (!step || !step->flourPour || !step->productView) return false;
    from = step->flourPour->member().hold.tool->localToGlobal({});
    Point bowl = step->productView->localToGlobal({});
    // Stage y grows downwards, so subtracting raises the point: a productView origin at (400, 700)
    // gives (580, 380).
    to = {bowl.x + 180, bowl.y - 320};
    return true;
}

}  // namespace game::road
