#include "game/ui/SelectReceip.hpp"

#include <string>

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "game/TPL_RE.hpp"
#include "game/events/ExEvent.hpp"
#include "game/vo/DishData.hpp"

namespace game {

void SelectReceip::bind(engine::Library& library) { library.bindClass<SelectReceip>(SYMBOL); }

void SelectReceip::initConfig() {
    ScrollBase::initConfig();
    viewRect = VIEW_RECT;
    canDrag = false;
    auto list = getChild<engine::DisplayObjectContainer>(listName);
    if (!list) return;  // the base traces the missing list
    if (list->numChildren() > 0) list->removeChildAt(0);

    double y = FIRST_Y;
    const auto& dishes = DishData::ROWS;
    for (auto dish = dishes.rbegin(); dish != dishes.rend(); ++dish) {
        const int foodId = dish->foodId;
        auto picture = engine::Library::main().create<engine::MovieClip>(TPL_RE::SYMBOL);
        if (!picture) {
            engine::system::trace("SelectReceip: no recipe picture 'TPL_RE'; the list stays empty");
            break;
        }
        // Each picture shows its own recipe, not the one being cooked: its
        // frame-1 script (which shows GameData::foodIdx) is taken away first.
        picture->addFrameScript(1, {});
        picture->gotoAndStop(foodId);
        picture->setName("receip" + std::to_string(foodId));
        picture->setScale(ITEM_SCALE);
        picture->setX(ITEM_X);
        list->addChild(picture);
        const double h = picture->height();
        picture->setY(y + h / 2);
        y += h + GAP;
    }
    maxVal = list->height() - BOTTOM_SLACK;
}

void SelectReceip::onClick() {
    auto picture = std::dynamic_pointer_cast<engine::MovieClip>(touchedItem);
    if (!picture) return;
    const int foodId = picture->currentFrame();
    // Keep the list alive through its own event (its receiver may drop it).
    auto self = sharedAs<SelectReceip>();
    ExEvent selected(RECEIP_SELECTED, foodId);
    dispatchEvent(selected);
}

}  // namespace game
