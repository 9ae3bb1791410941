/*
 * A scrolling list that first offers knives and, after change, decorations. Dragging an item
 * creates a separate clip under the finger. A knife drag is reported as start, move and stop
 * events and its clip is then removed; a dropped decoration is handed over in one event.
 */
#include "game/ui/cake/CakeDecos.hpp"

#include <string>

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "game/events/ExEvent.hpp"

namespace game {

namespace {
// The item number: the last character of its name ("d3" -> 3), 0 when none.
int itemNumber(const engine::DisplayObject& item) {
    // Only the last character counts, so "d12" would give 2.
    const std::string& n = item.name();
    if (n.empty() || n.back() < '0' || n.back() > '9') return 0;
    return n.back() - '0';
}
}  // namespace

void CakeDecos::initConfig() {
    ScrollBase::initConfig();
    listName = "list1";
    maxVal = 1127;
    canDrag = true;
    viewRect = {0, 1127, 268, 944};
}

void CakeDecos::onCreated() {
    ScrollBase::onCreated();
    stop();
    if (auto list2 = getChildByName("list2")) list2->setVisible(false);
}

// One way only: the knife list is removed for good and a second call does nothing.
void CakeDecos::change() {
    if (!knives_) return;
    knives_ = false;
    if (auto list1 = getChildByName("list1")) {
        list1->setVisible(false);
        list1->removeFromParent();
    }
    listName = "list2";
    listView = getChild<engine::DisplayObjectContainer>(listName);
    if (!listView) engine::system::trace("CakeDecos: no list child 'list2'");
    maxVal = 1332;
    viewRect = {0, 1332, 268, 944};
    canDrag = true;
    if (listView) listView->setVisible(true);
    // Comes last, so that the view is updated with the new list and limits.
    updateView();
}

void CakeDecos::setAsDrag() {
    ScrollBase::setAsDrag();
    const int n = touchedItem ? itemNumber(*touchedItem) : 0;
    std::shared_ptr<engine::DisplayObject> clip;
    if (knives_) {
        // Each knife has a class of its own, numbered by n; the decorations share one class and n
        // picks the frame.
        clip = engine::Library::main().create(KNIFE_CLASS + std::to_string(n));
    } else if (auto deco = engine::Library::main().createClip(DECO_CLASS)) {
        deco->gotoAndStop(n);
        clip = deco;
    }
    if (!clip) return;
    clip->setPosition(lastPt);
    // The clip lies under the finger, so it must not catch the mouse events during the drag.
    if (auto* c = clip->asContainer()) c->setMouseChildren(false);
    clip->setMouseEnabled(false);
    addChild(clip);
    dragedItem = clip;
    if (knives_) send(CAKE_KNIFE, ExEvent::Object{{"action", std::string("start")}, {"idx", n}});
}

void CakeDecos::updateDrag(engine::Point stagePt) {
    if (knives_ && dragedItem) send(CAKE_KNIFE, ExEvent::Object{{"action", std::string("move")}, {"pt", stagePt}});
}

void CakeDecos::onDragStop() {
    auto clip = dragedItem;
    if (!clip) return;
    if (knives_) {
        clip->removeFromParent();
        send(CAKE_KNIFE, ExEvent::Object{{"action", std::string("stop")}});
    } else {
        clip->setMouseEnabled(true);
        // std::any matches exact types, so a listener has to ask for a shared_ptr to
        // DisplayObject.
        send(DECO_DROPPED, std::static_pointer_cast<engine::DisplayObject>(clip));
    }
}

void CakeDecos::stopPaint() {
    // Ends a running knife drag from outside; decoration drags are left alone.
    if (knives_ && dragedItem && touchType() == TOUCH_TYPE_DRAG) onStop(nullptr);
}

void CakeDecos::send(const char* type, std::any data) {
    ExEvent e(type, std::move(data));
    dispatchEvent(e);
}

}  // namespace game
