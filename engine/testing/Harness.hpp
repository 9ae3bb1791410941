#pragma once
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Engine.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/system/Capabilities.hpp"
#include "engine/system/Clock.hpp"
#include "engine/system/Trace.hpp"

namespace engine::sound {
class SoundSystem;
}
namespace engine::system {
class SystemServices;
class ScriptedHttpTransport;
class RecordingUrlOpener;
class FakeExtensionHost;
class ScriptedAlertBackend;
}  // namespace engine::system

namespace engine::testing {

// Drives the engine headless for tests: a manual clock, the global main queue
// (emptied), a seeded global random source, Library::main() emptied and
// optionally loaded, a trace capture, and pointer input by path or point.
//
// Input given to the harness is delivered at once, between two frames, as if
// it had arrived from the window. Points are design-space points mapped to the
// stage through designToStage (identity until the game installs its scaling).
//
//   engine::testing::Harness h;                   // fresh engine, assets loaded
//   h.frames(24);                                 // one second at 24 fps
//   h.tap("container/hall/door");                 // press + release at its centre
//   EXPECT_TRUE(h.traced("door opened"));
class Harness {
public:
    struct Options {
        // Folder holding app.json and library/; empty: load nothing.
        std::filesystem::path assets;
        double stageWidth = 1920;
        double stageHeight = 1080;
        std::uint64_t seed = 1;
        InputMode inputMode = InputMode::Touch;
        // Runs after the engine is ready (the game's boot goes here).
        std::function<void(Engine&)> boot;
        // The runtime services the game stands on, run by the frame loop the
        // way the real app runs them (see services()). Off by default so that
        // fixtures that wire their own keep their exact timing.
        bool gameServices = false;
        // With gameServices: what the game is told about the device.
        system::Capabilities capabilities = defaultCapabilities();
    };

    // A desktop Linux machine with a touch screen, English, 96 dpi.
    static system::Capabilities defaultCapabilities();

    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // The project's source assets folder.
    static std::filesystem::path sourceAssets();

    Engine& engine() { return *engine_; }
    Stage& stage() { return engine_->stage(); }
    Library& library() { return Library::main(); }
    system::ManualClock& clock() { return *clock_; }
    double nowMs() const { return clock_->nowMs(); }

    // With Options::gameServices, installed before boot and removed (the
    // previous ones restored) when the harness ends:
    //  - system services on the manual clock and the global main queue, with
    //    records in a temporary folder of this harness, the capabilities of
    //    the options and doubles for HTTP (nothing reaches the network), URL
    //    opening, native extensions (none registered) and alerts, the app
    //    active (as a window with the focus); update()
    //    runs before every frame, ahead of the queue drain;
    //  - a silent sound system over the assets' sounds.json (empty without
    //    assets) on the manual clock, its log on; updated every frame;
    //  - the global tweens, advanced every frame.
    // The accessors throw (failing the test) when the services are off.
    system::SystemServices& services();
    system::ScriptedHttpTransport& http();
    system::RecordingUrlOpener& urlOpener();
    system::FakeExtensionHost& extensions();
    system::ScriptedAlertBackend& alerts();
    sound::SoundSystem& sound();
    // Ids of the sounds started so far, in order (empty without services).
    std::vector<std::string> soundsStarted() const;
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Runs n display frames, each one frame interval later on the clock.
    void frames(int n = 1);
    // Runs as many frames as fall in ms (at least the time passes).
    void advanceMs(double ms);
    // Runs frames until pred() holds or maxFrames ran; returns pred().
    bool runUntil(const std::function<bool()>& pred, int maxFrames);

    // The object at a path of child names from the stage ("a/b/c"); a leading
    // "stage/" is allowed. Null when any step is missing.
    std::shared_ptr<DisplayObject> find(std::string_view path) const;
    template <class T>
    std::shared_ptr<T> find(std::string_view path) const {
        return std::dynamic_pointer_cast<T>(find(path));
    }
    // Stage point at the centre of the object's bounds (of the path's object).
    Point stageCenterOf(std::string_view path) const;

    // Pointer input. Points are design space; id is the touch point id (in
    // mouse mode the mouse is used and id is ignored). Path forms aim at the
    // centre of the object's bounds; they fail the test (ADD_FAILURE) when the
    // path is missing.
    void press(Point design, int id = 0);
    void move(Point design, int id = 0);
    void release(Point design, int id = 0);
    void tap(Point design, int id = 0);
    // (Templates, so that a braced point {x, y} never reads as a path.)
    template <class S>
        requires std::convertible_to<const S&, std::string_view>
    void press(const S& path, int id = 0) {
        pressPath(path, id);
    }
    template <class S>
        requires std::convertible_to<const S&, std::string_view>
    void release(const S& path, int id = 0) {
        releasePath(path, id);
    }
    template <class S>
        requires std::convertible_to<const S&, std::string_view>
    void tap(const S& path, int id = 0) {
        tapPath(path, id);
    }
    // Press at from, steps moves evenly to `to`, release at `to`; framesBetween
    // frames run after every move.
    void drag(Point from, Point to, int steps = 8, int id = 0, int framesBetween = 0);
    template <class S>
        requires std::convertible_to<const S&, std::string_view>
    void drag(const S& fromPath, Point to, int steps = 8, int id = 0, int framesBetween = 0) {
        dragPath(fromPath, to, steps, id, framesBetween);
    }
    // Press at from with a frame after it, then steps moves evenly to `to`
    // with a frame after each; the finger stays down.
    void hold(Point from, Point to, int steps = 8, int id = 0);
    void pressPath(std::string_view path, int id = 0);
    void releasePath(std::string_view path, int id = 0);
    void tapPath(std::string_view path, int id = 0);
    void dragPath(std::string_view fromPath, Point to, int steps = 8, int id = 0, int framesBetween = 0);

    // design space -> stage pixels.
    void setDesignToStage(std::function<Point(Point)> f) { designToStage_ = std::move(f); }
    Point toStage(Point design) const { return designToStage_ ? designToStage_(design) : design; }

    // The stage as the player would see it now: a bitmap of the stage's size
    // drawn by the window's renderer (empty when the stage has no area).
    std::shared_ptr<BitmapData> screenshot() const;
    // Writes that picture as a PNG file; false (traced) when it cannot.
    bool screenshot(const std::filesystem::path& png) const;

    // Trace lines captured since the harness was made (or clearTrace()).
    const std::vector<std::string>& traceLines() const { return trace_->lines(); }
    bool traced(std::string_view text) const { return trace_->contains(text); }
    void clearTrace() { trace_->clear(); }

    // Reset hooks: run at construction and destruction of every harness so
    // that process-wide state (the game's singletons, the sound log, an HTTP
    // fake) starts fresh per test. Returns an id for removal.
    static std::uint64_t addResetHook(std::function<void()> hook);
    static void removeResetHook(std::uint64_t id);

private:
    enum class Phase { Down, Move, Up };
    // Raw stage input in the stage's input mode.
    void send(Phase phase, Point stagePoint, int id);
    void resetGlobals();
    void installServices();
    void uninstallServices();
    std::shared_ptr<DisplayObject> require(std::string_view path) const;

    Options options_;
    std::unique_ptr<system::TraceCapture> trace_;
    std::shared_ptr<system::ManualClock> clock_;
    std::unique_ptr<Engine> engine_;
    std::function<Point(Point)> designToStage_;

    std::filesystem::path dataDir_;
    std::shared_ptr<system::SystemServices> services_, previousServices_;
    std::shared_ptr<system::ScriptedHttpTransport> http_;
    std::shared_ptr<system::RecordingUrlOpener> urls_;
    std::shared_ptr<system::FakeExtensionHost> extensions_;
    std::shared_ptr<system::ScriptedAlertBackend> alerts_;
    std::shared_ptr<sound::SoundSystem> sound_, previousSound_;
};

}  // namespace engine::testing
