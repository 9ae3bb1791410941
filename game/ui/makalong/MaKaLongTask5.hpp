#pragma once
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/ui/base/SubTaskBase.hpp"

namespace game {

// Step 5 of the macaron: filling three macarons, one after another, on the
// same plate. A press on filling n (1 cream, 2 chocolate, 3 mocha) puts the
// tilted filling tool under the finger and clears the plate's filling; every
// move (any touch point) with the tool's tip (TIP, in its own coordinates)
// within TIP_RADIUS of the filling layer adds FILL_STEP to its alpha, and
// past FILL_DONE the fill completes: the lid lands, and the plate goes out
// and comes back empty, or after the third macaron the fillings are written
// to the shared data's jiangliao and the step ends. A release (any touch
// point) sends the tool back to its item; the filling keeps its alpha.
class MaKaLongTask5 : public SubTaskBase {
public:
    static constexpr engine::Point TIP{0, -135};
    static constexpr double TIP_RADIUS = 100;
    static constexpr double FILL_STEP = 0.2;
    static constexpr double FILL_DONE = 0.9;
    static constexpr double TOOL_ROTATION = -160;
    static constexpr int FILLINGS = 3;
    static constexpr int MACARONS = 3;
    static constexpr int NO_FILLING_FRAME = 4;

    using SubTaskBase::SubTaskBase;

    void setup() override;

    std::shared_ptr<engine::MovieClip> plante, jiangliao, list;
    std::shared_ptr<engine::MovieClip> baseView, coverView, fillLayer;
    std::vector<int> idxs;
    int colorIdx = 1;
    bool holding() const { return holding_; }

private:
    void onListIn();
    void onPress(int n, engine::PointerEvent& e);
    void onMove(engine::PointerEvent& e);
    void onUp(engine::PointerEvent& e);
    void endHold(bool filled);
    void completeFill();
    void onLidLanded();
    void onPlateOut();
    void onPlateBack();
    void setItemsTouchable(bool on);
    std::shared_ptr<engine::DisplayObject> item(int n) const;
    std::shared_ptr<engine::DisplayObject> stageObject() const;
    bool holding_ = false;
    int held_ = 0;
};

}  // namespace game
