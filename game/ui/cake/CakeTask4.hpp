#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/controller/DouDongHint.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/cake/CakeDecos.hpp"
#include "game/ui/cake/DecoCake.hpp"

namespace game {

// Step 4 of the cake, the last: cream and decoration. The list of knives
// comes in; a knife dragged out paints its cream over the cake until
// PaintCream::COMPLETE_SHARE shows, and Done appears (another knife starts
// another cream from nothing and hides Done; the last two creams set the
// chili and mustard flags). The first
// Done swaps the list to decorations, which are dragged onto the cake; the
// second Done ends the dish and writes the decorated cake's picture into
// GameData::cake for the plate.
class CakeTask4 : public SubTaskBase {
public:
    static constexpr int STEP_ENTRY = 0;  // the list still comes in
    static constexpr int STEP_PAINT = 1;
    static constexpr int STEP_DECO = 2;
    static constexpr int STEP_END = 3;
    static constexpr int DONE_PULSE_DELAY_MS = 1500;

    using SubTaskBase::SubTaskBase;

    void setup() override;

    std::shared_ptr<CakeDecos> objs;
    std::shared_ptr<DecoCake> cake;
    std::shared_ptr<engine::MovieClip> btnDone;
    // The cream in use (1..8), 0 before the first knife.
    int creamType = 0;
    // The Done button's pulse while armed or running.
    std::shared_ptr<DouDongHint> doneHint;

protected:
    void onDestroy() override;

private:
    void onListIn();
    void onKnife(engine::Event& e);
    void onDecoDropped(engine::Event& e);
    void onPaintComplete(engine::Event& e);
    void onDone(engine::PointerEvent& e);
    void showDone();
    void stopPulse();
    void firstDone();
    void secondDone();
    void onListOut();
    void onListBack();
    void unlisten();

    bool listening_ = false;
};

}  // namespace game
