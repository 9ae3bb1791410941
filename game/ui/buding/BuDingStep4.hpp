#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ReleaseDrop.hpp"

namespace game {

// Step 4 of the caramel pudding: the custard into the moulds. The moulds
// rise into place and the custard jug slides in after them; the jug is
// dragged and let go anywhere (ReleaseDrop, presets::straightDrop): it flies
// over the moulds, its custard shrinks away while the moulds' custard fades
// in; when that is done the jug hides, stars where the moulds stand, the end. Silent apart
// from the stars' voice; no analytics.
class BuDingStep4 : public SubTaskBase {
public:
    static constexpr int STEP_ENTRY = 1;
    static constexpr int STEP_DRAG = 2;
    static constexpr int STEP_TRANSFER = 3;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;

    ReleaseDropMember jugRow();

    std::shared_ptr<engine::MovieClip> productView, t_liao;
    // "view" of each: the custard in the moulds and in the jug.
    std::shared_ptr<engine::DisplayObject> mouldContent, jugContent;
    std::shared_ptr<ReleaseDrop> jug;

protected:
    void onDestroy() override;

private:
    void onJugArrived();
    void onReleased();
    void onTransferred();
};

}  // namespace game
