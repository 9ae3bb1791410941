/*
 * Turns a pull on a topping slot into a free copy and reports its movement to listeners.
 * setAsDrag() builds and places the copy, updateDrag() and onDragStop() report what follows, and
 * send() filters every report through wanted(). The steps share dragedItem, so it must be set
 * before the first send().
 */
#include "game/ui/pizza/DecoList.hpp"

#include "engine/display/MovieClip.hpp"
#include "game/events/ExEvent.hpp"

namespace game {

namespace {
std::string kindOf(const engine::DisplayObject* o) {
    auto* clip = dynamic_cast<const engine::MovieClip*>(o);
    return clip ? clip->symbolName() : std::string();
}
}  // namespace

void DecoList::initConfig() {
    ScrollBase::initConfig();
    direction = "y";
    listName = "list";
    thershold = 30;
    canDrag = true;
    minVal = 0;
    maxVal = 1074 - 458;
    viewRect = {0, maxVal, 280, 900};
}

void DecoList::setAsDrag() {
    ScrollBase::setAsDrag();
    auto* slot = touchedItem ? touchedItem->asContainer() : nullptr;
    auto objs = slot ? slot->getChild<engine::DisplayObjectContainer>("objs") : nullptr;
    if (!objs || objs->numChildren() == 0) return;
    auto first = objs->getChildAt(0);
    auto copy = newInstanceOf(*first);
    if (!copy) return;
    if (auto clip = std::dynamic_pointer_cast<engine::MovieClip>(copy)) clip->gotoAndStop(1);
    if (auto it = baseProps.find(kindOf(first.get())); it != baseProps.end()) {
        copy->setScaleX(it->second.first);
        copy->setScaleY(it->second.second);
    } else {
        copy->setScaleX(first->scaleX());
        copy->setScaleY(first->scaleY());
    }
    if (auto* c = copy->asContainer()) c->setMouseChildren(false);
    copy->setMouseEnabled(false);
    addChild(copy);
    // The symbol's origin may lie anywhere in its art, so the copy is placed, measured, then
    // shifted. For a press at (100, 200) and bounds centred on x 110 with their bottom at 230, it
    // moves by (-10, -30).
    copy->setPosition(lastPt);
    const engine::Rect b = copy->getBounds(this);
    copy->setPosition(copy->x() + lastPt.x - (b.x + b.width / 2), copy->y() + lastPt.y - b.bottom());
    ptOffset = {lastPt.x - copy->x(), lastPt.y - copy->y()};
    dragedItem = copy;
    send(DRAG_MOVE);
}

void DecoList::updateDrag(engine::Point) { send(DRAG_MOVE); }

void DecoList::onDragStop() {
    // The local pointer keeps the copy alive while the listeners run, so it can still be removed
    // afterwards.
    auto copy = dragedItem;
    if (!copy) return;
    send(DRAG_STOP);
    copy->removeFromParent();
}

bool DecoList::wanted() const { return dragedItem && baseProps.count(kindOf(dragedItem.get())) > 0; }

void DecoList::send(const char* type) {
    if (!wanted()) return;
    ExEvent e(type, dragedItem);
    dispatchEvent(e);
}

}  // namespace game
