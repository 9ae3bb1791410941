#pragma once
#include <memory>
#include <vector>

#include "engine/events/PointerEvent.hpp"
#include "game/controller/DouDongHint.hpp"
#include "game/core/TickInfo.hpp"
#include "game/ui/families/SauceChoiceMember.hpp"
#include "game/ui/families/StepFamily.hpp"

namespace game {

// The SauceChoice family: pressing one of the tools picks its sauce, which
// writes the dish's result and the chili and mustard flags at once (the
// last pick wins); the pourer follows the finger, tilts and drops a blob
// each tick while it is in the pouring zone, where the sauce layer grows (a
// blob leaves once it has faded out);
// the released pourer flies back and its tool returns to the row. A Done
// button pops up at the first pick and ends the step: the family cleans up
// logs the end label and runs onDone (the step's stars and completion).
class SauceChoice : public StepFamily {
    struct Key {};

public:
    enum class Step { Select = 1, Dao = 2, Stop = 3 };
    static constexpr int CARRYING = 2;
    static constexpr int POURING = 1;
    static constexpr int NONE_FRAME = 4;

    static std::shared_ptr<SauceChoice> create(std::shared_ptr<engine::MovieClip> view, SauceChoiceMember member,
                                               engine::tween::Callback onDone = {});
    SauceChoice(Key, std::shared_ptr<engine::MovieClip> view, SauceChoiceMember member,
                engine::tween::Callback onDone);

    // The intro: the row (and the dish) come in, then the tools answer.
    void begin();
    void tick(const TickInfo& info) override;

    const SauceChoiceMember& member() const { return member_; }
    Step step() const { return step_; }
    int daoState() const { return daoState_; }
    int choice() const { return choice_; }
    bool toolsEnabled() const { return toolsEnabled_ && !done_; }
    bool isDone() const { return done_; }
    const std::shared_ptr<engine::DisplayObjectContainer>& blobLayer() const { return member_.blobLayer; }
    const std::shared_ptr<DouDongHint>& doneHint() const { return doneHint_; }

protected:
    void onDestroy() override;

private:
    void setUp();
    // With introFromAlpha: shows the object at that alpha and adds alpha 1 to
    // its way in.
    void fadeIn(engine::DisplayObject& object, engine::tween::Props& props) const;
    void onToolsIn();
    void pick(int n, engine::PointerEvent& e);
    void onMove(engine::PointerEvent& e);
    void onRelease(engine::PointerEvent& e);
    void onReturned();
    void onDoneTap(engine::Event& e);
    void dropBlob();
    bool inZone() const;
    std::shared_ptr<engine::DisplayObject> tool(int n) const;

    SauceChoiceMember member_;
    engine::tween::Callback onDone_;
    Step step_ = Step::Select;
    int daoState_ = CARRYING;
    int choice_ = 0;
    int touchId_ = -1;
    bool toolsEnabled_ = false;
    bool done_ = false;
    bool doneListening_ = false;
    engine::Point mousePt_;
    engine::Point lastPos_;
    std::shared_ptr<DouDongHint> doneHint_;
    std::vector<std::pair<std::weak_ptr<engine::DisplayObject>, engine::ListenerId>> toolListeners_;
};

}  // namespace game
