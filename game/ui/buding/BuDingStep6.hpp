#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/buding/BuDingDecoList.hpp"
#include "game/ui/families/DecoPick.hpp"

namespace game {

// Step 6 of the caramel pudding, the topping; it begins by itself when
// built. One of the TOPPINGS is tapped in the scrolling list or dragged onto
// the pudding (decoRow: a DecoPick); Done writes it to GameData (budingType =
// the pudding's topping frame; MUSTARD and CHILI set their flags), the list
// leaves to the left, stars over the pudding, "焦糖布丁step6结束", the end.
class BuDingStep6 : public SubTaskBase {
public:
    // The topping frames of productView's "decos": 1 .. TOPPINGS, and
    // NO_DECO_FRAME for none.
    static constexpr int TOPPINGS = BuDingDecoList::TOPPINGS;
    static constexpr int NO_DECO_FRAME = 11;
    static constexpr int MUSTARD = 9;
    static constexpr int CHILI = 10;

    using SubTaskBase::SubTaskBase;

    void setup() override;

    DecoPickMember decoRow();

    std::shared_ptr<BuDingDecoList> objs;
    std::shared_ptr<engine::MovieClip> productView, btnDone, decos;
    std::shared_ptr<DecoPick> pick;

protected:
    void onDestroy() override;

private:
    void onDone();
    void onListGone();
};

}  // namespace game
