#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Presenter.hpp"
#include "engine/display/Stage.hpp"
#include "engine/library/Library.hpp"
#include "engine/system/AppDescriptor.hpp"
#include "engine/system/Clock.hpp"
#include "engine/system/MainQueue.hpp"

namespace engine {

// The runtime of one run: clock, stage, libraries, the main queue and the
// frame loop. One display frame (runFrame) is, in this order:
//   0. the main queue is drained: input, timer and HTTP completions, sound
//      ends, in order of arrival;
//   1. "enterFrame" is broadcast, then the frame hooks run in registration
//      order (tweens, the silent sound backend);
//   2. the playing clips on the stage advance one frame, then the pending
//      frame scripts run;
//   3. the presenter draws the stage (none headless).
// See docs/frame-order.md.
class Engine {
public:
    using FrameHook = std::function<void(double nowMs)>;
    using HookId = std::uint64_t;

    // The clock is the engine's time source; a ManualClock for headless runs
    // and tests, a RealClock for a window.
    explicit Engine(std::shared_ptr<system::Clock> clock = nullptr,
                    system::MainQueue* queue = &system::MainQueue::global());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Reads assets/app.json and every library file in assets/library/ into
    // Library::main(). Errors (each naming its file) are traced and returned.
    std::vector<std::string> loadAssets(const std::filesystem::path& assetsDir);
    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    const system::AppDescriptor& descriptor() const { return descriptor_; }
    void setDescriptor(system::AppDescriptor d);

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stageShared() const { return stage_; }
    Library& library() { return Library::main(); }
    system::Clock& clock() { return *clock_; }
    const std::shared_ptr<system::Clock>& clockShared() const { return clock_; }
    system::MainQueue& queue() { return *queue_; }

    double frameRate() const { return descriptor_.frameRate; }
    // Milliseconds between two display frames (1000 / frame rate).
    double frameIntervalMs() const;

    // Frame hooks run after "enterFrame" in step 1, in registration order. A
    // hook removed during a frame does not run later in that frame.
    HookId addFrameHook(FrameHook hook);
    void removeFrameHook(HookId id);

    void setPresenter(std::shared_ptr<Presenter> p) { presenter_ = std::move(p); }

    // Runs one display frame now.
    void runFrame();
    // Number of frames run so far.
    std::uint64_t frameCount() const { return frames_; }
    // Headless: runs n frames, moving a ManualClock by one frame interval
    // before each (no wall-clock waiting).
    void runHeadless(int frames);

    // Ends a running loop after the current frame (the window loop reads it).
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // The engine of the run (the last one made that still lives), or null.
    static Engine* current();

private:
    struct Hook {
        HookId id;
        FrameHook fn;
        bool removed = false;
    };

    std::shared_ptr<system::Clock> clock_;
    system::MainQueue* queue_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<Presenter> presenter_;
    system::AppDescriptor descriptor_;
    std::filesystem::path assetsDir_;
    std::vector<std::shared_ptr<Hook>> hooks_;
    HookId nextHook_ = 1;
    std::uint64_t frames_ = 0;
    bool quit_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
