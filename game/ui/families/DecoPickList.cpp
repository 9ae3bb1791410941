/*
 * Turns touches on numbered children into events: the child's name is parsed back to its number,
 * which a tap sends straight out and a drag keeps in dragedIdx until the release. Zero stands for
 * no item, so a tap or a drag start stops on it.
 */
#include "game/ui/families/DecoPickList.hpp"

#include <charconv>
#include <memory>

#include "engine/library/Library.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/effect/BtnEffect.hpp"
#include "game/events/ExEvent.hpp"

namespace game {

void DecoPickList::onCreated() {
    ScrollBase::onCreated();
    if (!listView) return;
    for (int i = 1; i <= itemCount; ++i)
        if (auto item = listView->getChildByName(itemPrefix + std::to_string(i))) BtnEffect::create(item);
}

int DecoPickList::indexOf(const engine::DisplayObject* item) const {
    if (!item) return 0;
    const std::string& name = item->name();
    // The size test also refuses the bare prefix, which leaves no digits to parse.
    if (name.size() <= itemPrefix.size() || name.compare(0, itemPrefix.size(), itemPrefix) != 0) return 0;
    int n = 0;
    const char* first = name.data() + itemPrefix.size();
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, n);
    // The digits must use up the rest of the name: with prefix "o" and 8 items, "o3" gives 3, but
    // "o3x" and "o12" give 0.
    if (ec != std::errc() || end != last || n < 1 || n > itemCount) return 0;
    return n;
}

void DecoPickList::onClick() {
    const int n = indexOf(touchedItem.get());
    if (n == 0) return;
    SoundCtrller::getInstance()->showFx("fx_click", 1, {}, true);
    ExEvent e(DECO, n);
    dispatchEvent(e);
}

void DecoPickList::setAsDrag() {
    ScrollBase::setAsDrag();
    dragedIdx = indexOf(touchedItem.get());
    if (dragedIdx == 0) return;
    dragCopy(engine::Library::main().create<engine::DisplayObject>(copyPrefix + std::to_string(dragedIdx)));
}

void DecoPickList::onDragStop() {
    if (!dragedItem) return;
    // This second shared pointer keeps the copy alive through the dispatch, whatever a listener
    // does to dragedItem.
    const auto copy = dragedItem;
    ExEvent::Object data{{"item", copy}, {"idx", dragedIdx}};
    ExEvent e(DROP, data);
    dispatchEvent(e);
    // Cleared only after the dispatch, so a listener that reads dragedIdx still finds the number.
    dragedIdx = 0;
    // A copy that no listener took (none, or one already gone) leaves too.
    if (copy->parent() == this) copy->removeFromParent();
}

}  // namespace game
