/*
 * Plays a dish as a chain of numbered steps, with one step object current at a time. A step's
 * COMPLETE destroys it and builds the next; after the last, control goes through the interstitial
 * call to a celebration clip, whose final frame leads to the dish's own COMPLETE. A step that
 * cannot be built ends the chain with BROKEN instead.
 */
#include "game/ui/base/TaskBase.hpp"

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "game/controller/GDTController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/ui/Celebration.hpp"
#include "game/ui/base/StepRegistry.hpp"

namespace game {

TaskBase::~TaskBase() = default;

void TaskBase::onCreated() {
    MovieClip::onCreated();
    gotoAndStop(1);
    if (chain_.stepClassPrefix.empty()) return;
    step = 1;
    buildStep(1);
}

// Starts the first step only; later ones are started in onSubTaskComplete when startLaterSteps is
// set.
void TaskBase::start() {
    if (!chain_.stepClassPrefix.empty() && curSubTask && step == 1) curSubTask->start();
}

void TaskBase::tick(const TickInfo& info) {
    if (curSubTask) curSubTask->tick(info);
}

void TaskBase::destroy() {
    if (curSubTask) curSubTask->destroy();
}

std::shared_ptr<SubTaskBase> TaskBase::buildStep(int n) {
    // The frame is changed before the lookup because the step's clip is expected on that frame: n
    // = 2 goes to frame 2 and looks for "step2".
    gotoAndStop(n);
    const std::string childName = "step" + std::to_string(n);
    auto stepView = getChild<engine::MovieClip>(childName);
    if (!stepView) {
        breakAt(n, "has no clip '" + childName + "' on frame " + std::to_string(n));
        return nullptr;
    }
    const std::string className = chain_.stepClassPrefix + std::to_string(n);
    // With passDataFrom 3, steps 1 and 2 get null and later ones share savedData; 0 passes it to
    // none.
    auto data = chain_.passDataFrom > 0 && n >= chain_.passDataFrom ? savedData : nullptr;
    auto s = StepRegistry::create(className, stepView, data);
    if (!s) {
        breakAt(n, "has no step class '" + className + "'");
        return nullptr;
    }
    curSubTask = s;
    listenTo(s);
    return s;
}

void TaskBase::breakAt(int n, const std::string& why) {
    engine::system::trace("TaskBase: '" + symbolName() + "' " + why + "; step " + std::to_string(n) +
                          " cannot be played and the dish ends");
    // Clearing this keeps tick and destroy from reaching the previous, already destroyed step.
    curSubTask = nullptr;
    if (broken_) return;
    broken_ = true;
    dispatchEvent(engine::Event(BROKEN));
}

void TaskBase::listenTo(const std::shared_ptr<SubTaskBase>& s) {
    s->addEventListener(engine::Event::COMPLETE, &TaskBase::onSubTaskComplete, sharedAs<TaskBase>());
}

void TaskBase::unlistenFrom(const std::shared_ptr<SubTaskBase>& s) {
    s->removeEventListener(engine::Event::COMPLETE, &TaskBase::onSubTaskComplete, this);
}

void TaskBase::onSubTaskComplete(engine::Event& e) {
    // Only the running step moves the chain on.
    auto done = curSubTask;
    // The local copy keeps the finished step alive during its own dispatch, since buildStep
    // replaces curSubTask.
    if (!done || e.target() != done.get()) return;
    unlistenFrom(done);
    done->destroy();
    ++step;
    // With stepCount 3, the end of step 3 raises step to 4 and completes the dish.
    if (step <= chain_.stepCount) {
        auto next = buildStep(step);
        if (next && chain_.startLaterSteps) next->start();
    } else {
        taskComplete();
    }
}

void TaskBase::taskComplete() {
    GDTController::getInstance()->showInterstitial(&TaskBase::showCompleteEff, sharedAs<TaskBase>());
}

void TaskBase::showCompleteEff() {
    if (celebrating_ || completed_) return;
    celebrating_ = true;
    SoundCtrller::getInstance()->showFx(TASK_COMPLETE_SOUND, 1, {}, false);
    celebration = engine::Library::main().create<engine::MovieClip>(Celebration::SYMBOL);
    if (!celebration) {
        // Without its clip the dish still ends, so the game goes on.
        engine::system::trace("TaskBase: no celebration clip; the dish ends at once");
        onCelebrationComplete();
        return;
    }
    celebration->setPosition(0, 0);
    addChild(celebration);
    celebration->addFrameScript(celebration->totalFrames(), &TaskBase::onCelebrationComplete, sharedAs<TaskBase>());
}

// Reached from the clip's last frame or directly when there is no clip; completed_ is set before
// the dispatch, so COMPLETE goes out once.
void TaskBase::onCelebrationComplete() {
    if (completed_) return;
    completed_ = true;
    if (celebration) {
        celebration->stop();
        celebration->removeFromParent();
        celebration = nullptr;
    }
    dispatchEvent(engine::Event(engine::Event::COMPLETE));
}

}  // namespace game
