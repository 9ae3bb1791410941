/*
 * Sets up an engine on a manual clock for a test, feeds it frames and pointer input, and undoes
 * its global effects at the end. Construction resets process-wide state before the engine exists
 * and runs the boot last, once the clock, stage, assets and optional services are ready. Time
 * moves in frames(), which advanceMs(), runUntil(), drag() and hold() build on; advanceMs() also
 * sets the clock directly at its end. Pointer calls end in send(), which takes stage points, so
 * design points are mapped before it and path lookups are not mapped at all.
 */
#include "engine/testing/Harness.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <cmath>
#include <map>

#include "engine/display/DisplayPath.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "engine/system/Alert.hpp"
#include "engine/system/Extensions.hpp"
#include "engine/system/MainQueue.hpp"
#include "engine/system/Random.hpp"
#include "engine/system/ScriptedHttpTransport.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/UrlOpener.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine::testing {
namespace {
// A function-local static, so a hook registered from another file's static initialiser finds the
// map already built. Ids only grow and the map is ordered, so hooks run in the order they were
// added.
std::map<std::uint64_t, std::function<void()>>& resetHooks() {
    static std::map<std::uint64_t, std::function<void()>> hooks;
    return hooks;
}
// Initialised with a constant, so it holds 1 before any dynamic initialiser can ask for an id.
std::uint64_t nextResetHook = 1;
}  // namespace

std::uint64_t Harness::addResetHook(std::function<void()> hook) {
    auto id = nextResetHook++;
    resetHooks()[id] = std::move(hook);
    return id;
}

void Harness::removeResetHook(std::uint64_t id) { resetHooks().erase(id); }

std::filesystem::path Harness::sourceAssets() {
#ifdef LT_SOURCE_DIR
    return std::filesystem::path(LT_SOURCE_DIR) / "assets";
#else
    return "assets";
#endif
}

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(std::move(options)) {
    // Made before the resets, so the capture is already in place when the hooks, the asset load
    // and the boot run.
    trace_ = std::make_unique<system::TraceCapture>();
    resetGlobals();
    // Seeded after the resets, so random numbers drawn by a hook do not shift the sequence the
    // test sees.
    system::Random::global().seed(options_.seed);
    clock_ = std::make_shared<system::ManualClock>();
    engine_ = std::make_unique<Engine>(clock_);
    engine_->stage().setSize(options_.stageWidth, options_.stageHeight);
    engine_->stage().setInputMode(options_.inputMode);
    if (!options_.assets.empty()) {
        auto errors = engine_->loadAssets(options_.assets);
        // A non-fatal failure: the test is marked failed, but construction goes on and the boot
        // still runs.
        for (auto& e : errors) ADD_FAILURE() << "asset error: " << e;
    }
    if (options_.gameServices) installServices();
    if (options_.boot) options_.boot(*engine_);
}

Harness::~Harness() {
    // The engine goes first, so anything its destruction leaves in the main queue or the tween
    // manager is cleared by the reset that follows.
    engine_.reset();
    // The game's resets run while its services are still installed.
    resetGlobals();
    uninstallServices();
}

void Harness::resetGlobals() {
    system::MainQueue::global().clear();
    tween::TweenManager::global().clear();
    Library::main().clearSymbols();
    Library::main().unbindAll();
    // Iterates over a copy, so a hook may add or remove hooks. One removed during the pass still
    // runs in it; one added is first run by the next reset.
    auto hooks = resetHooks();
    for (auto& [id, h] : hooks) h();
}

system::Capabilities Harness::defaultCapabilities() {
    system::Capabilities c;
    c.language = "en";
    c.os = "Linux 6.1.0 x86_64";
    c.manufacturer = "Desktop Linux";
    c.screenDpi = 96;
    c.touchscreen = true;
    return c;
}

void Harness::installServices() {
    // Process id plus serial keeps folders apart between parallel test processes and between
    // harnesses of one process: the second harness with services in process 4242 gets
    // lt-harness-4242-1.
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    dataDir_ = std::filesystem::temp_directory_path(ec) /
               ("lt-harness-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // A folder left by an earlier process with the same id is emptied first, so no old records are
    // read. Errors go to ec and are not reported.
    std::filesystem::remove_all(dataDir_, ec);
    std::filesystem::create_directories(dataDir_, ec);

    system::SystemOptions so;
    so.dataDir = dataDir_;
    services_ = std::make_shared<system::SystemServices>(*clock_, system::MainQueue::global(), engine_->descriptor(), so);
    services_->capabilities() = options_.capabilities;
    http_ = std::make_shared<system::ScriptedHttpTransport>();
    services_->setHttpTransport(http_);
    urls_ = std::make_shared<system::RecordingUrlOpener>();
    services_->setUrlOpener(urls_);
    extensions_ = std::make_shared<system::FakeExtensionHost>(system::MainQueue::global());
    services_->setExtensionHost(extensions_);
    alerts_ = std::make_shared<system::ScriptedAlertBackend>();
    services_->alerts().setBackend(alerts_);
    // No run-time module is found here unless a test puts one in.
    services_->setModuleDir(dataDir_);
    // Like a window that has the focus, the app starts active.
    services_->lifecycle().dispatch(system::LifecycleEvent::Activate);
    // Installed only after the doubles are set, so code that reaches the global services finds
    // them in place. The returned previous services are kept for uninstallServices().
    previousServices_ = system::SystemServices::install(services_);

    auto library = std::make_shared<sound::SoundLibrary>();
    auto manifest = options_.assets / "sounds.json";
    // A missing manifest is no error and leaves the library empty. One that fails to load marks
    // the test failed, and the library also stays empty because the assignment never happens.
    if (!options_.assets.empty() && std::filesystem::is_regular_file(manifest, ec)) {
        try {
            *library = sound::SoundLibrary::load(manifest);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "sound manifest: " << e.what();
        }
    }
    sound_ = std::make_shared<sound::SoundSystem>(library, sound::makeSilentBackend(), *clock_,
                                                   system::MainQueue::global());
    // soundsStarted() reads this log.
    sound_->log().setEnabled(true);
    previousSound_ = sound::SoundSystem::install(sound_);

    // Looks both globals up on every frame instead of capturing them, so a system installed later
    // by a test is the one updated. Tweens advance first, so the sound update sees the values they
    // set in the same frame.
    engine_->addFrameHook([](double nowMs) {
        tween::TweenManager::global().advance(nowMs);
        sound::SoundSystem::global().update();
    });
}

void Harness::uninstallServices() {
    // Null when the harness runs without game services: nothing was installed, so nothing may be
    // restored.
    if (!services_) return;
    sound::SoundSystem::install(previousSound_);
    sound_.reset();
    system::SystemServices::install(previousServices_);
    services_.reset();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

namespace {
// The pointers are set only by installServices(), so null means the option is off.
template <class T>
T& requireService(const std::shared_ptr<T>& s) {
    // GoogleTest reports the exception as the test's failure.
    if (!s) throw std::logic_error("the harness runs without game services (Options::gameServices)");
    return *s;
}
}  // namespace

system::SystemServices& Harness::services() { return requireService(services_); }
system::ScriptedHttpTransport& Harness::http() { return requireService(http_); }
system::RecordingUrlOpener& Harness::urlOpener() { return requireService(urls_); }
system::FakeExtensionHost& Harness::extensions() { return requireService(extensions_); }
system::ScriptedAlertBackend& Harness::alerts() { return requireService(alerts_); }
sound::SoundSystem& Harness::sound() { return requireService(sound_); }

std::vector<std::string> Harness::soundsStarted() const {
    if (!sound_) return {};
    return sound_->log().ids(sound::SoundEvent::Kind::Started);
}

std::shared_ptr<BitmapData> Harness::screenshot() const { return render::Renderer::shared().snapshot(engine_->stage()); }

bool Harness::screenshot(const std::filesystem::path& png) const { return screenshot()->savePng(png.string()); }

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before the frame runs, so the frame sees its own time. The interval is
        // read for each frame, so a changed frame rate counts from the next one; n of 0 or less
        // runs nothing.
        clock_->advance(engine_->frameIntervalMs());
        if (services_) services_->update();  // ahead of the frame's queue drain
        engine_->runFrame();
    }
}

void Harness::advanceMs(double ms) {
    // With a 40 ms interval, advanceMs(100) runs frames at 40 and 80 ms, then sets the clock to
    // 100 without a frame. The small tolerance keeps rounding in the summed steps from dropping a
    // frame that falls exactly on the end.
    double end = clock_->nowMs() + ms;
    double step = engine_->frameIntervalMs();
    while (clock_->nowMs() + step <= end + 1e-9) frames(1);
    clock_->set(end);
}

bool Harness::runUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before each frame and once more after the last, so a condition that already holds
        // costs no frame and maxFrames of 0 just tests it.
        if (pred()) return true;
        frames(1);
    }
    return pred();
}

std::shared_ptr<DisplayObject> Harness::find(std::string_view path) const {
    // Searching from position 0 only makes this a prefix test; "stage/" deeper in the path is left
    // alone.
    if (path.rfind("stage/", 0) == 0) path.remove_prefix(6);
    return findByPath(engine_->stageShared(), path);
}

std::shared_ptr<DisplayObject> Harness::require(std::string_view path) const {
    auto obj = find(path);
    if (!obj) ADD_FAILURE() << "no display object at path '" << path << "'";
    return obj;
}

Point Harness::stageCenterOf(std::string_view path) const {
    auto obj = require(path);
    // NaN marks a missing object. require() has already recorded the failure, so the path forms
    // test p.x and send nothing.
    if (!obj) return {NAN, NAN};
    Rect b = obj->getBounds(&engine_->stage());
    return {b.x + b.width / 2, b.y + b.height / 2};
}

void Harness::send(Phase phase, Point stagePoint, int id) {
    // Read on every call, so a test may switch the stage's input mode between gestures.
    bool touch = stage().inputMode() == InputMode::Touch;
    switch (phase) {
        case Phase::Down:
            touch ? stage().touchBegin(id, stagePoint) : stage().mouseDown(stagePoint);
            break;
        case Phase::Move:
            touch ? stage().touchMove(id, stagePoint) : stage().mouseMove(stagePoint);
            break;
        case Phase::Up:
            touch ? stage().touchEnd(id, stagePoint) : stage().mouseUp(stagePoint);
            break;
    }
}

void Harness::press(Point design, int id) { send(Phase::Down, toStage(design), id); }
void Harness::move(Point design, int id) { send(Phase::Move, toStage(design), id); }
void Harness::release(Point design, int id) { send(Phase::Up, toStage(design), id); }

void Harness::tap(Point design, int id) {
    // No frame runs between the two, so press and release share one clock time.
    press(design, id);
    release(design, id);
}

// Path forms aim at stage points found from the tree; the design mapping is
// not applied to them.
void Harness::pressPath(std::string_view path, int id) {
    Point p = stageCenterOf(path);
    if (!std::isnan(p.x)) send(Phase::Down, p, id);
}

void Harness::releasePath(std::string_view path, int id) {
    // Looks the path up again, so the release follows an object that moved since the press.
    Point p = stageCenterOf(path);
    if (!std::isnan(p.x)) send(Phase::Up, p, id);
}

void Harness::tapPath(std::string_view path, int id) {
    // Found once, before the press, so the release lands on the same point even if the press moves
    // or removes the object.
    Point p = stageCenterOf(path);
    if (std::isnan(p.x)) return;
    send(Phase::Down, p, id);
    send(Phase::Up, p, id);
}

void Harness::drag(Point from, Point to, int steps, int id, int framesBetween) {
    press(from, id);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 skips the start, already pressed, and ends on t = 1: from x 0 to 80 in 4
        // steps, the moves go to 20, 40, 60 and 80.
        double t = double(i) / steps;
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, id);
        if (framesBetween > 0) frames(framesBetween);
    }
    release(to, id);
}

void Harness::hold(Point from, Point to, int steps, int id) {
    press(from, id);
    // Lets the game react to the press before the first move. The caller ends the gesture with
    // release() and the same id.
    frames(1);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, id);
        frames(1);
    }
}

void Harness::dragPath(std::string_view fromPath, Point to, int steps, int id, int framesBetween) {
    Point from = stageCenterOf(fromPath);
    if (std::isnan(from.x)) return;
    // The start is already a stage point, so only the end is mapped. The steps run in stage space
    // through send(), because move() would apply the design mapping again.
    Point end = toStage(to);
    send(Phase::Down, from, id);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        send(Phase::Move, {from.x + (end.x - from.x) * t, from.y + (end.y - from.y) * t}, id);
        if (framesBetween > 0) frames(framesBetween);
    }
    send(Phase::Up, end, id);
}

}  // namespace engine::testing
