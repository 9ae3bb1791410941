#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/PresentPath.hpp"
#include "engine/app/Presenter.hpp"
#include "engine/display/Geometry.hpp"
#include "engine/render/Renderer.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class BitmapData;
class Engine;
class Stage;

struct WindowOptions {
    int width = 1280;  // in window units; the stage gets the drawable's pixels
    int height = 720;
    bool fullscreen = false;  // desktop-sized, borderless
    std::string title = "Lumo Tavern";
    PresentPath present = PresentPath::Auto;  // --present: force a path for testing
};

// The game's window: an SDL2 window whose drawable area is the stage.
//
// - The stage is the drawable's size in pixels (on a HiDPI screen larger than
//   the window's units) and follows every resize, so "resize" reaches the
//   stage on each change.
// - Mouse buttons and motion go to the stage as mouse input, finger events
//   as touch input with small point ids (0 for the first finger down, the
//   lowest free id for the next). Touches do not also arrive as mouse input.
// - Focus gained / lost is the app's activate / deactivate (pointers held
//   at focus loss are forgotten); Escape and the Android back key are the
//   back key; Home is the home key; closing the window asks the app to exit.
// - Input reaches the engine through its main queue, so it is handled in
//   order of arrival between two display frames.
// - present() has the shared renderer draw the next frame into the frame it
//   keeps and sends only the changed boxes on: into one streaming texture
//   that is then shown (a GPU renderer), or, without a GPU, straight into the
//   window's own surface, updating only those rectangles on screen (the path
//   is chosen once at open() and traced). A frame where nothing changed
//   uploads and shows nothing; after an expose, a resize or a lost renderer
//   device the whole frame goes again.
class SdlWindow final : public Presenter, public std::enable_shared_from_this<SdlWindow> {
public:
    // Opens the window; null (with the reason in *error) when SDL has no
    // display to open it on.
    static std::shared_ptr<SdlWindow> open(const WindowOptions& options, std::string* error = nullptr);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The caption of the window's title bar (UTF-8).
    void setTitle(const std::string& title);
    std::string title() const;

    // Sizes the engine's stage to the drawable, installs this window as the
    // engine's presenter (the engine then keeps the window alive) and notes
    // touch support in the capabilities. The window keeps a plain pointer to
    // the engine: use it no longer than the engine lives.
    void attach(Engine& engine);

    // Posts every pending SDL event, as stage input or lifecycle notice, to the
    // engine's main queue; a close request also asks the engine to quit.
    void pumpEvents();

    // Runs display frames paced at the engine's frame rate until the engine
    // or the app's lifecycle asks to quit. Returns the process exit code.
    int run();

    void present(Stage& stage) override;

    // The path this window presents by (never Auto).
    PresentPath presentPath() const { return surfaceMode_ ? PresentPath::Surface : PresentPath::Texture; }
    // The next frame goes on whole, as after an expose.
    void redrawAll() { exposed_ = true; }
    SDL_Window* sdlWindow() const { return window_.get(); }

    int pixelWidth() const { return pixelW_; }
    // What the window shows now, read back from SDL (for tests); null when
    // the renderer cannot read its pixels.
    std::shared_ptr<BitmapData> readPixels() const;
    // Frames shown so far (frames where nothing changed are not shown).
    std::uint64_t framesPresented() const { return presented_; }
    int pixelHeight() const { return pixelH_; }
    bool touchPresent() const;
    // Dots per inch of the window's display (96 when SDL cannot tell); the
    // app hands it to the capabilities.
    double dpi() const;

private:
    SdlWindow() = default;
    void handle(const SDL_Event& e);
    void updatePixelSize();
    bool ensureTexture();
    void presentToSurface(Stage& stage);
    // Chooses the path (renderer_ and surfaceMode_) from what a child process
    // found (probed) or, without that, from asking SDL here; the line for
    // the trace.
    bool choosePath(PresentPath forced, const std::optional<RendererReport>* probed, std::string& said);
    Point toPixels(double windowX, double windowY) const;
    int touchId(std::int64_t finger, bool begin);

    struct SdlRelease {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
        void operator()(SDL_Texture* t) const;
    };
    // Released texture first, window last (reverse order of declaration).
    std::unique_ptr<SDL_Window, SdlRelease> window_;
    std::unique_ptr<SDL_Renderer, SdlRelease> renderer_;
    std::unique_ptr<SDL_Texture, SdlRelease> texture_;  // recreated on resize
    bool videoStarted_ = false;
    bool textureStale_ = true;  // the texture holds no frame yet: upload all of the next one
    bool presentDue_ = false;   // a frame was uploaded and is not shown yet
    bool exposed_ = true;       // the window lost what it showed
    std::uint64_t presented_ = 0;
    bool keepsBackBuffer_ = false;  // a software renderer: the window keeps what it showed
    bool surfaceMode_ = false;      // no GPU renderer: frames go into the window's surface
    const void* lastSurface_ = nullptr;  // the window surface last drawn into (compared only)
    std::uint64_t uploaded_ = 0;         // serial of the renderer's frame last sent on
    bool wholeDue_ = true;          // the next show copies the whole texture
    std::vector<render::PixelRect> changed_;  // boxes uploaded for the next show
    int textureW_ = 0, textureH_ = 0;
    int pixelW_ = 0, pixelH_ = 0;
    int windowW_ = 0, windowH_ = 0;
    Engine* engine_ = nullptr;  // non-owning; set by attach()
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> stage touch id
};

}  // namespace engine
