#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "game/vo/CutItem.hpp"

namespace game {

// The swipe cutter of the chopping steps. It owns the live pieces of one
// ingredient (at first one per clip handed over) and turns one straight swipe
// into cuts: every piece the swipe splits is replaced on screen by its two
// halves, pushed apart from the cut line.
//
// Events, all an ExEvent of type "Cutter" (not bubbling) sent on the
// controller, with an ExEvent::Object payload:
//   {"action": "cutterPoint", "pt1", "pt2": the crossings on the piece's
//    outline, "cut1", "cut2": the swipe's ends; all engine::Point, stage
//    coordinates} once per piece cut, in list order, before the piece is
//    replaced on screen;
//   {"action": "validCut"} once per swipe that cut anything, after the cut
//    sound (fxId, once, immediate) has started.
//
// Make it with std::make_shared. Listeners may destroy the controller from
// inside a "Cutter" handler: the piece being reported is still swapped in,
// then the swipe ends without further events or sound. A doCut made from
// inside a handler of this controller's own events is ignored (traced).
class ExCutterController : public engine::EventDispatcher {
public:
    static constexpr const char* CUTTER = "Cutter";
    static constexpr const char* CUTTER_POINT = "cutterPoint";
    static constexpr const char* VALID_CUT = "validCut";
    static constexpr const char* DEFAULT_FX = "fx_cut";

    // Each container becomes one piece, in the order given (null ones are skipped).
    explicit ExCutterController(std::vector<std::shared_ptr<engine::DisplayObjectContainer>> views);
    explicit ExCutterController(std::shared_ptr<engine::DisplayObjectContainer> view);

    // The sound a cutting swipe plays ("fx_cut" until set).
    void setFxId(std::string_view id) { fxId = std::string(id); }
    // One swipe from start to end, stage coordinates. Pieces made by this
    // swipe are not cut again by it. Does nothing after destroy().
    void doCut(engine::Point start, engine::Point end);
    // Drops the pieces; the pieces on screen stay where they are. Idempotent.
    void destroy();

    bool isDestroyed() const { return destroyed_; }

    std::vector<std::shared_ptr<CutItem>> items;
    std::string fxId = DEFAULT_FX;

private:
    // Swaps the cut piece for its two halves under the same parent, on top.
    static void replaceOnScreen(const CutItem& old, const CutItem::Result& cut);

    bool destroyed_ = false;
    bool cutting_ = false;
};

}  // namespace game
