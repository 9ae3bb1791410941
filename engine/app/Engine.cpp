#include "engine/app/Engine.hpp"

#include <algorithm>

#include "engine/events/Event.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/system/Trace.hpp"

namespace engine {
namespace {
Engine*& currentEngine() {
    static Engine* e = nullptr;
    return e;
}
}  // namespace

Engine::Engine(std::shared_ptr<system::Clock> clock, system::MainQueue* queue)
    : clock_(clock ? std::move(clock) : std::make_shared<system::ManualClock>()),
      queue_(queue ? queue : &system::MainQueue::global()),
      stage_(std::make_shared<Stage>()) {
    // Pango text metrics and PNG image leaves, before anything is loaded.
    render::installDisplayServices();
    stage_->frameRate = descriptor_.frameRate;
    previous_ = currentEngine();
    currentEngine() = this;
}

Engine::~Engine() {
    // The stage's subtree goes with the engine (its objects hear
    // "removedFromStage" while the engine is still current); frame hooks may
    // hold objects that refer to it, so they go first.
    hooks_.clear();
    stage_->removeChildren();
    if (currentEngine() == this) currentEngine() = previous_;
}

Engine* Engine::current() { return currentEngine(); }

std::vector<std::string> Engine::loadAssets(const std::filesystem::path& assetsDir) {
    std::vector<std::string> errors;
    assetsDir_ = assetsDir;
    std::string err;
    auto d = system::AppDescriptor::load(assetsDir / "app.json", &err);
    if (d) setDescriptor(*d);
    else errors.push_back(err.empty() ? "cannot read " + (assetsDir / "app.json").string() : err);
    auto libDir = assetsDir / "library";
    std::error_code ec;
    if (std::filesystem::is_directory(libDir, ec)) {
        auto libErrors = Library::main().loadFolder(libDir);
        errors.insert(errors.end(), libErrors.begin(), libErrors.end());
    } else {
        errors.push_back("no clip library folder at " + libDir.string());
    }
    for (auto& e : errors) system::trace(e);
    return errors;
}

void Engine::setDescriptor(system::AppDescriptor d) {
    descriptor_ = std::move(d);
    if (!(descriptor_.frameRate > 0) || descriptor_.frameRate > 1000) descriptor_.frameRate = 24;
    stage_->frameRate = descriptor_.frameRate;
}

double Engine::frameIntervalMs() const { return 1000.0 / frameRate(); }

Engine::HookId Engine::addFrameHook(FrameHook hook) {
    if (!hook) return 0;
    auto h = std::make_shared<Hook>(Hook{nextHook_++, std::move(hook)});
    hooks_.push_back(h);
    return h->id;
}

void Engine::removeFrameHook(HookId id) {
    for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->removed = true;
            hooks_.erase(it);
            return;
        }
    }
}

void Engine::runFrame() {
    auto keepStage = stage_;
    // 0. Work that arrived since the last frame, in order of arrival.
    queue_->drain();
    double now = clock_->nowMs();
    // 1. Enter-frame notices, then the frame hooks.
    Event enter(Event::ENTER_FRAME);
    EventDispatcher::broadcastEvent(enter);
    auto hooks = hooks_;
    for (auto& h : hooks)
        if (!h->removed) h->fn(now);
    // 2. Timelines.
    stage_->advanceClips();
    // 3. Draw.
    if (presenter_) presenter_->present(*stage_);
    ++frames_;
}

void Engine::runHeadless(int frames) {
    auto* manual = dynamic_cast<system::ManualClock*>(clock_.get());
    for (int i = 0; i < frames && !quit_; ++i) {
        if (manual) manual->advance(frameIntervalMs());
        runFrame();
    }
}

}  // namespace engine
