#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/controller/DouDongHint.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/makalong/MKLStep2List.hpp"
#include "game/ui/makalong/MaKaLongRanSeMianTuan.hpp"

namespace game {

// Step 2 of the macaron: colouring the dough. The colouring list rolls in
// and, READY_SEC after the step is built, the view takes touches. A colouring
// dragged out of the list and let go within DROP_RADIUS of the dough flies
// onto it and bursts: its pieces scatter and fade, the dough reveals the
// colouring and the shared data's colorIdx takes its number; a copy let go
// farther away vanishes. The first burst brings the Done button (and its
// pulse after DONE_PULSE_DELAY_MS); later drops replace the colouring, and
// the last copy to land sets it. Done ends the step: a copy already flying
// still lands, bursts and sets the colour (Done does not come back); a copy
// let go after Done vanishes.
class MaKaLongTask2 : public SubTaskBase {
public:
    static constexpr double DROP_RADIUS = 470;
    static constexpr double FLY_SEC = 0.5;
    static constexpr double BURST_SEC = 0.5;
    static constexpr double READY_SEC = 2;
    static constexpr int DONE_PULSE_DELAY_MS = 2500;

    using SubTaskBase::SubTaskBase;

    void setup() override;

    std::shared_ptr<engine::MovieClip> product, btnDone;
    std::shared_ptr<MaKaLongRanSeMianTuan> mianTuan;
    std::shared_ptr<MKLStep2List> objList;
    std::shared_ptr<DouDongHint> doneHint;

protected:
    void onDestroy() override;

private:
    void onReady();
    void onDrop(engine::Event& e);
    void burst(const std::shared_ptr<engine::DisplayObject>& copy);
    void onDone(engine::PointerEvent& e);
    void stopPulse();
    // The colouring number of a copy (1 .. MKLStep2List::ITEMS), or 0.
    static int colourOf(const engine::DisplayObject& copy);
    // Shows colouring n on the dough and keeps it in the shared data (0: nothing).
    void setColour(int n);

    int inFlight_ = 0;    // copies flying to the dough
    int lastFlying_ = 0;  // the colouring of the copy let go last
};

}  // namespace game
