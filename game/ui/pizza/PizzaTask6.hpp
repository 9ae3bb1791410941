#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ShakerChoice.hpp"

namespace game {

// Step 6 of the pizza, seasoning (a ShakerChoice): the pizza rises in, the
// tray of shakers (white pepper, mustard, chili) slides in and
// "披萨step6开始"; each pick writes GameData::pizzaJiang at once; shaking
// over the pizza fades the seasoning `jiang` in over the shaking's growMs. Done
// writes hasJieMe / hasLaJiao from the frame `jiang` shows, "披萨step6结束"
// and ends the step, with no star burst.
class PizzaTask6 : public SubTaskBase {
public:
    static constexpr int WHITE_PEPPER = 1;
    static constexpr int MUSTARD = 2;
    static constexpr int CHILI = 3;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void tick(const TickInfo& info) override;

    ShakerChoiceMember shakerRow();
    // Whether the bottle's position `p` (view coordinates) lies in the shaking
    // zone over the pizza, where shaking seasons it (bounds exclusive but
    // for the left edge).
    static bool inZone(engine::Point p);

    std::shared_ptr<engine::MovieClip> productView, tools, bottle, btnDone, jiang, decos;
    std::shared_ptr<ShakerChoice> shakers;

protected:
    void onDestroy() override;

private:
    void onDone(int frame);
};

}  // namespace game
