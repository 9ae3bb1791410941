/*
 * Splits an ingredient's pieces along a swipe and reports each split. doCut walks items by index,
 * gets two halves from each CutItem that the swipe crosses, sends the event, swaps the views
 * through replaceOnScreen and then writes the halves into the list. The cutting_ flag keeps a
 * handler from starting a second walk over the same list, and destroyed_ is read again after the
 * points where a handler may have called destroy().
 */
#include "game/controller/ExCutterController.hpp"

#include <string>
#include <utility>

#include "engine/system/Trace.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/events/ExEvent.hpp"

namespace game {

ExCutterController::ExCutterController(std::vector<std::shared_ptr<engine::DisplayObjectContainer>> views) {
    for (auto& view : views)
        if (view) items.push_back(CutItem::parseItem(std::move(view)));
}

ExCutterController::ExCutterController(std::shared_ptr<engine::DisplayObjectContainer> view)
    : ExCutterController(std::vector<std::shared_ptr<engine::DisplayObjectContainer>>{std::move(view)}) {}

void ExCutterController::destroy() {
    destroyed_ = true;
    items.clear();
}

void ExCutterController::replaceOnScreen(const CutItem& old, const CutItem::Result& cut) {
    // The parent is read before the removal, since a removed view no longer has one. For a piece
    // that was not on display the halves are added nowhere.
    std::shared_ptr<engine::DisplayObjectContainer> parent = old.view->parentShared();
    old.view->removeFromParent();
    if (!parent) return;
    parent->addChild(cut.item1->view);
    parent->addChild(cut.item2->view);
}

void ExCutterController::doCut(engine::Point start, engine::Point end) {
    if (destroyed_) return;
    if (cutting_) {
        engine::system::trace("ExCutterController: doCut from inside its own Cutter event is ignored");
        return;
    }
    // A handler may drop the last owner of the controller.
    auto self = weak_from_this().lock();
    cutting_ = true;
    bool anyCut = false;
    for (std::size_t i = 0; i < items.size();) {
        // The pointer is copied because a handler that calls destroy() empties items, while this
        // piece is still needed for the swap.
        const std::shared_ptr<CutItem> item = items[i];
        auto cut = item->doCut(start, end);
        if (!cut) {
            ++i;
            continue;
        }
        anyCut = true;
        ExEvent::Object data{{"action", std::string(CUTTER_POINT)},
                             {"pt1", cut->pt1},
                             {"pt2", cut->pt2},
                             {"cut1", start},
                             {"cut2", end}};
        dispatchEvent(ExEvent(CUTTER, std::move(data)));
        replaceOnScreen(*item, *cut);
        if (destroyed_) {
            cutting_ = false;
            return;
        }
        // The halves take the old piece's place; the walk goes on after them.
        items[i] = cut->item1;
        items.insert(items.begin() + std::ptrdiff_t(i) + 1, cut->item2);
        // With [A, B] and A cut, the list is now [A1, A2, B] and i goes from 0 to 2, which is B.
        i += 2;
    }
    cutting_ = false;
    if (!anyCut) return;
    SoundCtrller::getInstance()->showFx(fxId, 1, {}, true);
    if (destroyed_) return;
    dispatchEvent(ExEvent(CUTTER, ExEvent::Object{{"action", std::string(VALID_CUT)}}));
}

}  // namespace game
