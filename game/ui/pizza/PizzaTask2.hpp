#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/ui/base/SubTaskBase.hpp"

namespace game {

// Step 2 of the pizza: the dough `tuan` is rolled out with the pin
// `ganMianZhang`. It begins by itself: START_DELAY_SEC after the set-up
// "披萨step2开始" and presses on the view are heard. The pin follows the
// finger (held within MIN_X..MAX_X, MIN_Y..MAX_Y) and turns across its way
// every time it has gone more than TURN_DISTANCE from the last turning
// point. Every move whose pointer lies in the box of the hidden `tuan2`
// grows the dough by a 1/MOVES share of the way to tuan2's size; the
// MOVES-th such move ends the step at once: the pin slides out, stars over
// the dough, "披萨step2结束", the end.
class PizzaTask2 : public SubTaskBase {
public:
    static constexpr int MOVES = 200;
    static constexpr double TURN_DISTANCE = 20;
    static constexpr double MIN_X = 180, MAX_X = 1700, MIN_Y = 180, MAX_Y = 900;
    static constexpr double START_DELAY_SEC = 2;

    using SubTaskBase::SubTaskBase;

    void setup() override;

    int count() const { return count_; }
    bool isListening() const { return listening_; }
    double scaleStepX() const { return addX_; }
    double scaleStepY() const { return addY_; }

    std::shared_ptr<engine::MovieClip> tuan, tuan2, ganMianZhang;

private:
    void begin();
    void onPress(engine::PointerEvent& e);
    void onMove(engine::PointerEvent& e);
    void onRelease(engine::PointerEvent& e);
    void unlistenStage();
    void finish();
    engine::Point toView(double stageX, double stageY) const;

    engine::Point last_;
    double addX_ = 0;
    double addY_ = 0;
    int count_ = 0;
    int touchId_ = -1;
    bool listening_ = false;
    std::weak_ptr<engine::DisplayObject> stage_;
};

}  // namespace game
