#pragma once
#include <memory>
#include <string>

#include "engine/display/MovieClip.hpp"
#include "engine/events/Event.hpp"
#include "game/core/TickInfo.hpp"
#include "game/ui/base/SubTaskBase.hpp"

namespace game {

// The base of every dish task: a timeline clip whose frame N holds the view of
// step N as the child "step<N>". It owns the running step, passes it each
// game tick, builds the next step when one reports Event::COMPLETE, and after
// the last step offers an interstitial, plays "fx_task_complete" (queued) and
// the Celebration clip, and at the celebration's last frame reports its own
// Event::COMPLETE, exactly once.
//
// A dish is mostly configuration: it gives its Chain (the step class prefix,
// the number of steps, from which step on the steps get savedData, whether
// later steps are started) to the constructor, and registers its step classes
// in the StepRegistry. The library calls onCreated(), which shows frame 1 and
// builds step 1; start() starts step 1. A dish may override onSubTaskComplete
// for anything of its own between steps (call the base to go on).
//
// The last step stays curSubTask after its end: it is destroyed at once and
// again by destroy(), and it keeps receiving ticks until the task is dropped.
//
// A step whose view or class is missing cannot be played: the task is then
// broken (isBroken()) and reports BROKEN, so the game can end the dish instead
// of waiting for a step that never comes. Step 1 is built inside creation,
// before anyone listens; whoever makes a task checks isBroken() first.
class TaskBase : public engine::MovieClip {
public:
    struct Chain {
        // Registered name of the step classes without the number
        // ("ui/cake/CakeTask"); empty: the dish drives its steps itself.
        std::string stepClassPrefix;
        int stepCount = 0;
        // Steps from this number on are built with savedData; 0: none is.
        int passDataFrom = 0;
        // Whether start() of steps 2..N is called when they are built.
        bool startLaterSteps = false;
    };

    static constexpr const char* TASK_COMPLETE_SOUND = "fx_task_complete";
    // Reported once, when a step cannot be built.
    static constexpr const char* BROKEN = "taskBroken";

    TaskBase() = default;
    explicit TaskBase(Chain chain) : chain_(std::move(chain)) {}
    ~TaskBase() override;

    // Stops on frame 1; with a chain, builds step 1 on "step1".
    void onCreated() override;
    // Starts step 1 when the task has a chain; nothing otherwise.
    virtual void start();
    // Forwards to curSubTask, if any.
    virtual void tick(const TickInfo& info);
    // Destroys curSubTask, if any (again, for a finished dish: safe).
    virtual void destroy();

    const Chain& chain() const { return chain_; }
    // Reported once, at the celebration's last frame.
    bool isComplete() const { return completed_; }
    // A step of the chain could not be built; the dish cannot go on.
    bool isBroken() const { return broken_; }

    std::shared_ptr<SubTaskBase> curSubTask;
    // The dish's shared data, handed to the steps from chain().passDataFrom on.
    std::shared_ptr<SavedData> savedData = std::make_shared<SavedData>();
    // The celebration clip while it plays.
    std::shared_ptr<engine::MovieClip> celebration;
    // The number of the running step (1..N; N + 1 once the last has ended).
    int step = 1;

protected:
    // Shows frame n and builds step n of the chain on its child "step<n>",
    // makes it curSubTask and listens for its completion. Null (traced) when
    // the view or the class is missing; the task is then broken.
    std::shared_ptr<SubTaskBase> buildStep(int n);
    // Stops listening to the step that completed, destroys it and builds the
    // next one, or after the last one calls taskComplete().
    virtual void onSubTaskComplete(engine::Event& e);

    // Asks for an interstitial; showCompleteEff runs when it is over (at once
    // when ads are off).
    void taskComplete();
    // "fx_task_complete" queued, and the celebration on top at the origin.
    virtual void showCompleteEff();
    // Stops and removes the celebration, then reports Event::COMPLETE once.
    void onCelebrationComplete();

private:
    void listenTo(const std::shared_ptr<SubTaskBase>& s);
    void unlistenFrom(const std::shared_ptr<SubTaskBase>& s);
    void breakAt(int n, const std::string& why);

    Chain chain_;
    bool completed_ = false;
    bool celebrating_ = false;
    bool broken_ = false;
};

}  // namespace game
