#pragma once
#include <any>
#include <memory>

#include "game/ui/base/ScrollBase.hpp"

namespace game {

// The side list of the cake's cream and decoration step (library symbol
// "CakeDecos"): `list1` holds the cream knives d1 .. d8, `list2` the
// decorations d1 .. d8 (hidden until change()). An item dragged out
// sideways becomes a new clip that follows the finger from the press point:
// a knife of class "TPL_CAKE_KNIFE<n>", or a "TPL_CAKE_DECO" on frame n
// (n is the last character of the item's name).
//
// A knife drag sends "CakeKnife" {action "start", idx n} when it begins,
// {action "move", pt (stage point)} on every move and {action "stop"} when
// it ends (the knife clip goes). A decoration drag ends with "DecoDropped"
// carrying the clip, left where it was let go. Events are ExEvents,
// dispatched on the list without bubbling.
class CakeDecos : public ScrollBase {
public:
    static constexpr const char* SYMBOL = "CakeDecos";
    static constexpr const char* CAKE_KNIFE = "CakeKnife";
    static constexpr const char* DECO_DROPPED = "DecoDropped";
    static constexpr const char* KNIFE_CLASS = "TPL_CAKE_KNIFE";
    static constexpr const char* DECO_CLASS = "TPL_CAKE_DECO";

    void onCreated() override;
    // Swaps to the decorations: list1 leaves, list2 is the list.
    void change();
    // Ends a running knife drag as a release would.
    void stopPaint();
    bool showsKnives() const { return knives_; }
    // The clip being dragged out (null between drags).
    const std::shared_ptr<engine::DisplayObject>& dragged() const { return dragedItem; }

protected:
    void initConfig() override;
    void setAsDrag() override;
    void updateDrag(engine::Point stagePt) override;
    void onDragStop() override;

private:
    void send(const char* type, std::any data);
    bool knives_ = true;
};

}  // namespace game
