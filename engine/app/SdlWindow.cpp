#include "engine/app/SdlWindow.hpp"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#if defined(__unix__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "engine/app/Engine.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"

namespace engine {

namespace {

// Dispatch waits for the queue to drain, so lifecycle events keep their order among the posted
// input. The services are looked up when the event runs, not when it is posted.
void postLifecycle(system::MainQueue& q, system::LifecycleEvent e) {
    q.post([e] { system::SystemServices::current().lifecycle().dispatch(e); });
}

// GL_RENDERER of the context SDL's OpenGL renderer made current; empty when
// there is none.
std::string currentGlRenderer() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// What SDL's accelerated renderer is for a window on this display: null when
// SDL offers none.
std::optional<RendererReport> askAcceleratedRenderer(SDL_Window* window, SDL_Renderer** keep) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    std::optional<RendererReport> report;
    if (r && SDL_GetRendererInfo(r, &info) == 0) {
        report.emplace();
        report->name = info.name ? info.name : "";
        report->softwareFlag = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        report->glRenderer = currentGlRenderer();
    }
    if (keep) *keep = r;
    else if (r) SDL_DestroyRenderer(r);
    return report;
}

// The same asked in a child process, so that a software GL this window will
// not use (tens of megabytes of rasteriser and compiler) is never loaded into
// the game. Only while this process has no SDL video of its own (the child
// starts its own display connection). Nothing when the child cannot tell
// (no fork, a crash, no answer within five seconds): the caller asks itself.
struct Probe {
    bool answered = false;
    std::optional<RendererReport> report;
};

Probe probeInChild() {
    Probe probe;
#if defined(__unix__)
    if (SDL_WasInit(SDL_INIT_VIDEO)) return probe;
    int fds[2];
    if (pipe(fds) != 0) return probe;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return probe;
    }
    if (child == 0) {
        close(fds[0]);
        std::string answer = "none\n";
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN)) {
                if (auto r = askAcceleratedRenderer(w, nullptr))
                    answer = "renderer\n" + r->name + "\n" + (r->softwareFlag ? "1" : "0") + "\n" + r->glRenderer + "\n";
            }
        }
        const char* p = answer.data();
        for (std::size_t left = answer.size(); left > 0;) {
            ssize_t n = write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= std::size_t(n);
        }
        // Nothing of the parent's (exit handlers, leak checks) runs here.
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[512];
    pollfd pfd{fds[0], POLLIN, 0};
    for (;;) {
        if (poll(&pfd, 1, 5000) <= 0) break;
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, std::size_t(n));
    }
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::istringstream lines(text);
    std::string kind;
    std::getline(lines, kind);
    if (kind == "none") {
        probe.answered = true;
    } else if (kind == "renderer") {
        RendererReport r;
        std::string soft;
        if (std::getline(lines, r.name) && std::getline(lines, soft) && std::getline(lines, r.glRenderer)) {
            r.softwareFlag = soft == "1";
            probe.answered = true;
            probe.report = r;
        }
    }
#endif
    return probe;
}

}  // namespace

void SdlWindow::SdlRelease::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void SdlWindow::SdlRelease::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void SdlWindow::SdlRelease::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

std::shared_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<SdlWindow> {
        if (error) *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    // Touches arrive as touch input only; the stage decides which touch also
    // acts as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const Probe probe = options.present == PresentPath::Auto ? probeInChild() : Probe{};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL video");
    std::shared_ptr<SdlWindow> w(new SdlWindow());
    w->videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = std::clamp(options.width, 1, 16384), height = std::clamp(options.height, 1, 16384);
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, flags));
    if (!w->window_) return fail("cannot open a window");
    std::string said;
    if (!w->choosePath(options.present, probe.answered ? &probe.report : nullptr, said)) return fail("cannot make a renderer");
    system::trace("Window: " + said);
    w->updatePixelSize();
    return w;
}

bool SdlWindow::choosePath(PresentPath forced, const std::optional<RendererReport>* probed, std::string& said) {
    // The window's surface is never a texture of SDL's own renderer: on a
    // software GL that would be the costliest way to show it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::optional<RendererReport> asked;
    if (probed) {
        asked = *probed;
    } else if (forced != PresentPath::Surface) {
        SDL_Renderer* r = nullptr;
        asked = askAcceleratedRenderer(window_.get(), &r);
        renderer_.reset(r);
    }
    const bool offered = asked.has_value();
    const RendererReport report = asked.value_or(RendererReport{});
    std::string what = offered ? "the " + report.name + " renderer" : std::string("no accelerated renderer");
    if (!report.glRenderer.empty()) what += " on " + report.glRenderer;
    const PresentPath path = choosePresentPath(forced, offered ? &report : nullptr);
    if (path == PresentPath::Surface) {
        renderer_.reset();
        if (SDL_GetWindowSurface(window_.get())) {
            surfaceMode_ = true;
            said = "frames go into the window surface, damaged rectangles only (" +
                   (forced == PresentPath::Surface ? std::string("forced") : what) + ")";
            return true;
        }
        what = "no window surface: " + std::string(SDL_GetError());
    }
    if (!renderer_ && offered) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) return false;
    SDL_RendererInfo info{};
    keepsBackBuffer_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    said = std::string("frames go through a streaming texture of the ") + (info.name ? info.name : "?") +
           " renderer (" + (forced == PresentPath::Texture ? std::string("forced") : what) + ")";
    return true;
}

void SdlWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(window_.get(), title.c_str()); }

std::string SdlWindow::title() const { return SDL_GetWindowTitle(window_.get()); }

// The order matters: a renderer takes its textures with it, so the texture goes first, then the
// renderer, then its window, and SDL's video last.
SdlWindow::~SdlWindow() {
    texture_.reset();
    renderer_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Reads the size in window units, used for mouse positions, and the size in pixels, used for
// drawing and the stage. When no pixel size can be had, the two are taken as equal.
void SdlWindow::updatePixelSize() {
    SDL_GetWindowSize(window_.get(), &windowW_, &windowH_);
    int w = 0, h = 0;
    if (surfaceMode_) SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
    if (surfaceMode_ && w > 0 && h > 0) {
        pixelW_ = w;
        pixelH_ = h;
    } else if (renderer_ && SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0 && w > 0 && h > 0) {
        pixelW_ = w;
        pixelH_ = h;
    } else {
        pixelW_ = windowW_;
        pixelH_ = windowH_;
    }
}

bool SdlWindow::touchPresent() const { return SDL_GetNumTouchDevices() > 0; }

// A failed query or an unusable value gives 96. The display index is negative on error, so it is
// raised to 0, the first display.
double SdlWindow::dpi() const {
    float ddpi = 0;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_.get()) : 0;
    if (SDL_GetDisplayDPI(std::max(display, 0), &ddpi, nullptr, nullptr) == 0 && ddpi > 1 && std::isfinite(ddpi))
        return ddpi;
    return 96;
}

// The engine shares ownership of the window as its presenter, while the window keeps only a plain
// pointer back, so the engine must live as long as events and run() use it. The stage gets its
// pixel size here, ahead of the first frame.
void SdlWindow::attach(Engine& engine) {
    engine_ = &engine;
    engine.stage().setSize(pixelW_, pixelH_);
    auto& caps = system::SystemServices::current().capabilities();
    // Only ever turns the capability on; a value set earlier is kept.
    caps.touchscreen = caps.touchscreen || touchPresent();
    engine.setPresenter(shared_from_this());
}

// Scales window units to stage pixels. In a window 1280 units and 2560 pixels wide, x = 100
// becomes 200. An empty window scales by 1, which avoids a division by zero.
Point SdlWindow::toPixels(double x, double y) const {
    double sx = windowW_ > 0 ? double(pixelW_) / windowW_ : 1;
    double sy = windowH_ > 0 ? double(pixelH_) / windowH_ : 1;
    return {x * sx, y * sy};
}

// Maps SDL's finger ids to small numbers for the stage. A finger that is not known and not just
// beginning gets -1, and handle() drops its event.
int SdlWindow::touchId(std::int64_t finger, bool begin) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!begin) return -1;
    // The lowest id no finger holds now.
    int id = 0;
    // Each clash raises id and starts the search again, since the map is not ordered by the ids in
    // use. With 0 and 2 taken, 0 clashes, 1 does not, and 1 is returned.
    for (bool taken = true; taken; ) {
        taken = false;
        for (auto& [f, used] : fingers_)
            if (used == id) { taken = true; ++id; break; }
    }
    fingers_[finger] = id;
    return id;
}

// Takes what is waiting without blocking. The handlers mostly post work, so the stage does not
// change until the frame runs.
void SdlWindow::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void SdlWindow::handle(const SDL_Event& e) {
    if (!engine_) return;
    system::MainQueue& q = engine_->queue();
    std::weak_ptr<Stage> stage = engine_->stageShared();
    auto toStage = [stage, &q](auto fn) {
        q.post([stage, fn] {
            if (auto s = stage.lock()) fn(*s);
        });
    };
    switch (e.type) {
        case SDL_QUIT:
            engine_->requestQuit();
            q.post([] { system::SystemServices::current().lifecycle().requestExit(); });
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: {
                    // The window surface is remade and the texture resized:
                    // the whole frame goes again.
                    exposed_ = true;
                    updatePixelSize();
                    double w = pixelW_, h = pixelH_;
                    toStage([w, h](Stage& s) { s.setSize(w, h); });
                    break;
                }
                case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: postLifecycle(q, system::LifecycleEvent::Activate); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    toStage([](Stage& s) { s.cancelPointers(); });
                    fingers_.clear();
                    postLifecycle(q, system::LifecycleEvent::Deactivate);
                    break;
                default: break;
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The renderer lost its device and every texture with it.
            texture_.reset();
            textureStale_ = exposed_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            textureStale_ = exposed_ = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                postLifecycle(q, system::LifecycleEvent::BackKey);
            else if (e.key.keysym.sym == SDLK_HOME || e.key.keysym.sym == SDLK_AC_HOME)
                postLifecycle(q, system::LifecycleEvent::HomeKey);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Point p = toPixels(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) toStage([p](Stage& s) { s.mouseDown(p); });
            else toStage([p](Stage& s) { s.mouseUp(p); });
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Point p = toPixels(e.motion.x, e.motion.y);
            toStage([p](Stage& s) { s.mouseMove(p); });
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window.
            Point p{double(e.tfinger.x) * pixelW_, double(e.tfinger.y) * pixelH_};
            int id = touchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                toStage([id, p](Stage& s) { s.touchBegin(id, p); });
            } else if (e.type == SDL_FINGERMOTION) {
                toStage([id, p](Stage& s) { s.touchMove(id, p); });
            } else {
                fingers_.erase(e.tfinger.fingerId);
                toStage([id, p](Stage& s) { s.touchEnd(id, p); });
            }
            break;
        }
        default: break;
    }
}

// Makes the texture match the pixel size, and returns false when the window has no area or SDL
// refuses. textureW_ and textureH_ change here, so present() compares sizes before calling it.
bool SdlWindow::ensureTexture() {
    if (texture_ && textureW_ == pixelW_ && textureH_ == pixelH_) return true;
    texture_.reset();
    if (pixelW_ <= 0 || pixelH_ <= 0) return false;
    // Cairo's ARGB32 is a native-endian 32-bit word with alpha on top: SDL's ARGB8888.
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixelW_,
                                     pixelH_));
    if (!texture_) {
        system::trace(std::string("Window: cannot make the frame texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    // A new texture holds no frame yet: it needs a full upload, and the window has to be shown
    // again even if the stage did not change.
    textureStale_ = true;
    exposed_ = true;
    textureW_ = pixelW_;
    textureH_ = pixelH_;
    return true;
}

// The path without a renderer. Here textureW_ and textureH_ hold the size of the last surface,
// since no texture exists.
void SdlWindow::presentToSurface(Stage& stage) {
    auto& renderer = render::Renderer::shared();
    // The window's surface is remade on a resize; it is fetched each frame.
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface && surface->w > 0 && surface->h > 0) {
        const render::WindowFrame& frame = renderer.drawWindowFrame(stage, surface->w, surface->h);
        // The damage is relative to the previous frame: all of it goes when
        // the surface does not hold that one.
        bool fresh = exposed_ || surface != lastSurface_ || surface->w != textureW_ || surface->h != textureH_ ||
                     frame.serial != uploaded_ + 1;
        // Kept for the next frame's check: after serial 7, serial 8 may send only its damage,
        // while 9 means a frame was missed and everything is copied.
        uploaded_ = frame.serial;
        std::vector<render::PixelRect> whole{{0, 0, surface->w, surface->h}};
        const auto& boxes = fresh ? whole : frame.damage;
        if (frame.pixels && !boxes.empty()) {
            const auto* base = cairo_image_surface_get_data(frame.pixels);
            const int stride = cairo_image_surface_get_stride(frame.pixels);
            // Destination columns step by the surface's own pixel size, while the frame's pixels
            // take 4 bytes. With a pitch of 5120 and 4 bytes per pixel, a box at x = 10, y = 2
            // starts at byte 10280.
            const int bpp = surface->format->BytesPerPixel;
            std::vector<SDL_Rect> rects;
            if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
            // A veil is laid while copying; a surface of 32-bit XRGB or ARGB
            // takes the rows as they are, others through a row buffer.
            const bool direct = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                surface->format->format == SDL_PIXELFORMAT_RGB888;
            std::vector<std::uint32_t> scratch;
            for (const render::PixelRect& r : boxes) {
                auto* dst = static_cast<unsigned char*>(surface->pixels) + std::ptrdiff_t(r.y) * surface->pitch +
                            std::ptrdiff_t(r.x) * bpp;
                if (direct) {
                    render::copyFrameRows(frame, r, dst, surface->pitch);
                } else if (frame.veil) {
                    // The veil needs 32-bit rows, so they are put together here first and then
                    // converted to the surface's format. The scratch rows are packed, hence a
                    // stride of width * 4.
                    scratch.resize(std::size_t(r.width) * std::size_t(r.height));
                    render::copyFrameRows(frame, r, scratch.data(), r.width * 4);
                    SDL_ConvertPixels(r.width, r.height, SDL_PIXELFORMAT_ARGB8888, scratch.data(), r.width * 4,
                                      surface->format->format, dst, surface->pitch);
                } else {
                    SDL_ConvertPixels(r.width, r.height, SDL_PIXELFORMAT_ARGB8888,
                                      base + std::ptrdiff_t(r.y) * stride + std::ptrdiff_t(r.x) * 4, stride,
                                      surface->format->format, dst, surface->pitch);
                }
                rects.push_back({r.x, r.y, r.width, r.height});
            }
            if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
            SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), int(rects.size()));
            ++presented_;
            // Cleared only after a copy, so an exposure that finds no pixels to show is still due
            // next frame.
            exposed_ = false;
        }
        lastSurface_ = surface;
        textureW_ = surface->w;
        textureH_ = surface->h;
    }
    renderer.endFrame();
}

void SdlWindow::present(Stage& stage) {
    if (surfaceMode_) return presentToSurface(stage);
    auto& renderer = render::Renderer::shared();
    // Taken before ensureTexture(), which updates the stored size and would hide the change.
    bool fresh = !texture_ || textureW_ != pixelW_ || textureH_ != pixelH_;
    if (ensureTexture()) {
        // The stage may still have the old size for a frame after a resize;
        // it is drawn from the top-left corner either way.
        const render::WindowFrame& frame = renderer.drawWindowFrame(stage, textureW_, textureH_);
        // The damage is relative to the previous frame: all of it goes when
        // the texture does not hold that one.
        if (frame.serial != uploaded_ + 1) textureStale_ = true;
        // Stored even when nothing is uploaded: a frame without damage leaves the texture current,
        // and the next serial must follow this one. textureStale_ stays set until an upload has
        // happened.
        uploaded_ = frame.serial;
        bool upload = frame.pixels && (fresh || textureStale_ || !frame.damage.empty());
        if (upload) {
            const auto* base = cairo_image_surface_get_data(frame.pixels);
            const int stride = cairo_image_surface_get_stride(frame.pixels);
            // Cairo's ARGB32 is SDL's ARGB8888: the kept frame's rows go up
            // as they are (a veil laid over them), only where they changed.
            std::vector<render::PixelRect> whole{{0, 0, textureW_, textureH_}};
            const auto& boxes = fresh || textureStale_ ? whole : frame.damage;
            for (const render::PixelRect& r : boxes) {
                SDL_Rect rect{r.x, r.y, r.width, r.height};
                void* locked = nullptr;
                int pitch = 0;
                if (frame.veil && SDL_LockTexture(texture_.get(), &rect, &locked, &pitch) == 0) {
                    // The veil is laid while the rows go up.
                    render::copyFrameRows(frame, r, locked, pitch);
                    SDL_UnlockTexture(texture_.get());
                } else if (frame.veil) {
                    // Reached when the texture cannot be locked: the veiled rows are built in
                    // memory and uploaded from there.
                    std::vector<std::uint32_t> rows(std::size_t(r.width) * std::size_t(r.height));
                    render::copyFrameRows(frame, r, rows.data(), r.width * 4);
                    SDL_UpdateTexture(texture_.get(), &rect, rows.data(), r.width * 4);
                } else {
                    SDL_UpdateTexture(texture_.get(), &rect,
                                      base + std::ptrdiff_t(r.y) * stride + std::ptrdiff_t(r.x) * 4, stride);
                }
            }
            // Remembered for the copy to the window below, which may redraw just these boxes.
            changed_.assign(boxes.begin(), boxes.end());
            if (fresh || textureStale_) wholeDue_ = true;
            textureStale_ = false;
            presentDue_ = true;
        }
    }
    // A frame with nothing new is not shown again, unless the window lost
    // what it showed (exposed, resized).
    if (presentDue_ || exposed_) {
        // With no texture there is no frame to show, so the window is only cleared.
        if (!texture_) {
            SDL_RenderClear(renderer_.get());
        } else if (keepsBackBuffer_ && !wholeDue_ && !exposed_) {
            // A software renderer draws into the window's own surface, which
            // keeps the last frame: only what changed is copied again.
            for (const render::PixelRect& r : changed_) {
                SDL_Rect rect{r.x, r.y, r.width, r.height};
                SDL_RenderCopy(renderer_.get(), texture_.get(), &rect, &rect);
            }
        } else {
            // The frame is opaque and covers the window: nothing to clear.
            SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
        }
        wholeDue_ = false;
        SDL_RenderPresent(renderer_.get());
        ++presented_;
        presentDue_ = exposed_ = false;
    }
    // Reached with or without a texture, so the shared renderer's frame is ended on each present.
    renderer.endFrame();
}

// Copies what the window holds into a new bitmap, from the surface or from the renderer according
// to the mode. Returns nullptr when there is no source, the bitmap comes out empty or SDL cannot
// convert the pixels.
std::shared_ptr<BitmapData> SdlWindow::readPixels() const {
    if (surfaceMode_) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (!surface) return nullptr;
        auto out = std::make_shared<BitmapData>(surface->w, surface->h, false, 0xFF000000);
        if (out->empty()) return nullptr;
        if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_ARGB8888, out->mutableData(), out->stride()) != 0)
            return nullptr;
        // The pixels were written through the raw pointer, so the bitmap is marked as changed once
        // they are in.
        out->markDirty();
        return out;
    }
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) return nullptr;
    auto out = std::make_shared<BitmapData>(w, h, false, 0xFF000000);
    if (out->empty()) return nullptr;
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out->mutableData(), out->stride()) != 0)
        return nullptr;
    out->markDirty();
    return out;
}

// Runs until the engine or the lifecycle asks to stop, then returns 0; without an attached engine
// it returns 1. The frame interval is read once, so a later change of frame rate does not alter
// the pacing.
int SdlWindow::run() {
    if (!engine_) return 1;
    Engine& engine = *engine_;
    auto& lifecycle = system::SystemServices::current().lifecycle();
    const double interval = engine.frameIntervalMs() > 0 ? engine.frameIntervalMs() : 1000.0 / 24;
    // Kept as a double so that fractions add up: at 24 frames a second the interval is about 41.67
    // ms, and whole milliseconds would drift.
    double next = double(SDL_GetTicks64());
    while (!engine.quitRequested() && !lifecycle.exitRequested()) {
        // Input is queued before the frame, so runFrame() acts on it in the same turn.
        pumpEvents();
        system::SystemServices::current().update();
        engine.runFrame();
        next += interval;
        double now = double(SDL_GetTicks64());
        // After a stall (a debugger, a slow frame) pacing restarts from now
        // instead of racing to catch up.
        if (next < now - interval) next = now;
        // Waiting wakes for input, so a press is queued as soon as it comes.
        while (now < next && !engine.quitRequested()) {
            SDL_Event e;
            // At least 1 ms is waited, because a remainder such as 0.4 ms would become 0 and make
            // the loop spin. Events that arrive here are queued for the next frame.
            if (SDL_WaitEventTimeout(&e, std::max(1, int(next - now)))) handle(e);
            now = double(SDL_GetTicks64());
        }
    }
    return 0;
}

}  // namespace engine
