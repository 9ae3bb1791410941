#pragma once
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/vo/DishData.hpp"

namespace engine {
class Library;
}

namespace game {

// The recipe collection overlay: one editor clip ("Collections") for the whole
// run, which the application root adds above the top button bar. It is hidden
// until show() and takes no input while hidden. When it reaches the stage it
// listens to the screen metrics with a layout step that changes nothing.
//
// show() builds the list of recipe numbers, `dataArr`: the collected recipes
// (GameData::gotRecipes), then every recipe not yet collected
// (GameData::ungotRecipes) plus NOT_COLLECTED; sets page 1 (the page display
// is empty) and shows the overlay. The overlay has no page or close control.
class Collections : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "Collections";
    // Added to a recipe id that is not collected yet.
    static constexpr int NOT_COLLECTED = 10;
    static_assert(static_cast<int>(DishData::COUNT) <= NOT_COLLECTED,
                  "a not-collected recipe number (food id + NOT_COLLECTED) reads as a food id");

    static void bind(engine::Library& library);
    // The overlay, created hidden on the first call from the main library (the
    // class is bound to its symbol here when nothing else bound it). Without
    // the symbol an empty overlay is made: it traces and shows nothing.
    static std::shared_ptr<Collections> getInstance();
    // Forgets the overlay (it is taken off its parent). Tests only.
    static void resetForTests();

    void show();

    const std::vector<int>& dataArr() const { return dataArr_; }
    int pageId() const { return pageId_; }

    void onCreated() override;

private:
    void onAddedToStage(engine::Event& e);
    void layout(const ScreenSolution::ResizeInfo& info);
    void showPage();

    std::vector<int> dataArr_;
    int pageId_ = 0;
};

}  // namespace game
