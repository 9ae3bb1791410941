/*
 * Turns a scrolling list into a source of draggable copies. setAsDrag() builds a copy from the
 * touched item and hands it to dragCopy(), and onDragStop() announces the release to listeners.
 */
#include "game/ui/makalong/MKLStep2List.hpp"

#include <string>

#include "game/effect/BtnEffect.hpp"
#include "game/events/ExEvent.hpp"

namespace game {

void MKLStep2List::onCreated() {
    ScrollBase::onCreated();
    if (!listView) return;
    for (int i = 1; i <= ITEMS; ++i)
        if (auto item = listView->getChildByName("t" + std::to_string(i))) BtnEffect::create(item);
}

void MKLStep2List::initConfig() {
    ScrollBase::initConfig();
    direction = "y";
    listName = "list";
    viewRect = {0, 0, 340, 976};
    minVal = 0;
    maxVal = 1010;
    canDrag = true;
    thershold = 30;
}

void MKLStep2List::setAsDrag() {
    ScrollBase::setAsDrag();
    // An item that is no container, or has no `objs` child, yields no copy, and the drag carries
    // nothing.
    auto* item = touchedItem ? touchedItem->asContainer() : nullptr;
    auto objs = item ? item->getChildByName("objs") : nullptr;
    if (!objs) return;
    auto copy = newInstanceOf(*objs);
    if (!copy) return;
    // "t<n>" -> "yanliao<n>": the colouring is read back from the name.
    copy->setName("yanliao" + touchedItem->name().substr(1));
    dragCopy(copy);
}

void MKLStep2List::onDragStop() {
    // Without a dragged copy there is nothing to hand over, so no DROP is sent.
    if (!dragedItem) return;
    ExEvent e(DROP, dragedItem);
    dispatchEvent(e);
}

}  // namespace game
