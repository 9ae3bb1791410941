#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/controller/DragCallback.hpp"
#include "game/controller/DragCtrller.hpp"
#include "game/ui/base/SubTaskBase.hpp"

namespace game {

// Step 3 of the macaron: piping six shells. The tray rises and the piping
// bag slides in; the bag is then dragged (it tilts to GRAB_ROTATION). While
// it is held, every frame the nozzle (NOZZLE, in the bag's own coordinates)
// pipes the highest-numbered unpiped shell within PIPE_RADIUS of it, at most
// one per PIPE_GAP_MS of the application clock. A release sends the bag
// home. The sixth shell ends the drag at once: the bag flies off, the tray
// moves to the middle, stars, "马卡龙step3结束", the end.
class MaKaLongTask3 : public SubTaskBase, public DragCallbackListener {
public:
    static constexpr double PIPE_RADIUS = 150;
    static constexpr std::uint32_t PIPE_GAP_MS = 800;
    static constexpr double GRAB_ROTATION = 20;
    static constexpr engine::Point NOZZLE{-19, 195};
    static constexpr int SHELLS = 6;

    using SubTaskBase::SubTaskBase;

    void setup() override;

    void onTouchAfter(DragCtrller& ctrller) override;
    void onMoveAfter(DragCtrller&) override {}
    void onStopAfter(DragCtrller& ctrller) override;

    std::shared_ptr<engine::MovieClip> mianHu, objs;
    int colorIdx = 1;
    std::vector<int> uncompleteIdxs;
    std::uint32_t lastDid = 0;
    std::shared_ptr<DragCtrller> dragCtrller;
    std::shared_ptr<DragCallback> dragCallback;

protected:
    void onDestroy() override;

private:
    void onBagArrived();
    void checkPiping(const TickInfo& info);
    void pipe(int n);
    void finishPiping();
    void onTrayCentred();
    void listenTicks(bool on);
    void dropDrag();
    bool listening_ = false;
};

}  // namespace game
