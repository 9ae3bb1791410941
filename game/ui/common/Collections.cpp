/*
 * Keeps one hidden overlay clip and rebuilds its list of recipe numbers each time it is shown.
 * show() reads both recipe lists from GameData, sets the page and makes the clip visible. The
 * layout and page steps it calls or registers have empty bodies, so the list is the only data
 * prepared here.
 */
#include "game/ui/common/Collections.hpp"

#include "engine/library/Library.hpp"
#include "game/support/makeBoundClip.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

std::shared_ptr<Collections>& slot() {
    static std::shared_ptr<Collections> instance;
    return instance;
}

}  // namespace

void Collections::bind(engine::Library& library) { library.bindClass<Collections>(SYMBOL); }

std::shared_ptr<Collections> Collections::getInstance() {
    auto& s = slot();
    if (!s) s = makeBoundClip<Collections>(SYMBOL, "Collections: symbol 'Collections' missing; the collection overlay is empty");
    return s;
}

void Collections::resetForTests() {
    if (auto& s = slot()) {
        s->removeFromParent();
        s.reset();
    }
}

void Collections::onCreated() {
    MovieClip::onCreated();
    stop();
    setVisible(false);
    addEventListener(engine::Event::ADDED_TO_STAGE, &Collections::onAddedToStage, sharedAs<Collections>());
}

void Collections::onAddedToStage(engine::Event& e) {
    if (e.target() == this)
        ScreenSolution::getInstance().addListener(&Collections::layout, sharedAs<Collections>());
}

// The overlay keeps its editor layout on every screen size.
void Collections::layout(const ScreenSolution::ResizeInfo&) {}

void Collections::show() {
    // The assignment drops the list of an earlier show(). With gotRecipes {1, 3} and ungotRecipes
    // {2} the result is {1, 3, 12}.
    dataArr_ = GameData::gotRecipes;
    for (int id : GameData::ungotRecipes) dataArr_.push_back(id + NOT_COLLECTED);
    pageId_ = 1;
    showPage();
    setVisible(true);
}

// The page display is empty: the overlay shows its editor art only.
void Collections::showPage() {}

}  // namespace game
