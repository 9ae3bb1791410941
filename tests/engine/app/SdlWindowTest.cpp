/*
 * Checks that what an SDL window shows is the stage, on both ways of presenting a frame, and that
 * SDL input arrives in the engine. Free tests cover PNG screenshots and the pure choice of a
 * present path. The fixture opens a window per test, attaches an engine to it and turns SDL events
 * into results through one cycle: push(), then frame(), which pumps events before it runs the
 * engine. Picture tests compare the window's pixels with a fresh snapshot of the same stage, so
 * they hold however the window arrived at its picture.
 */
#include "engine/app/SdlWindow.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "engine/app/Engine.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/Shape.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/events/PointerEvent.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

// Width and height from a PNG file's header; {0, 0} when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::filesystem::path& file) {
    // A PNG starts with an 8-byte signature, then a chunk length at 8, the type IHDR at 12, the
    // width at 16 and the height at 20, so 24 bytes are enough. A missing or shorter file leaves
    // the stream failed and yields {0, 0}.
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in || std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return {0, 0};
    // PNG numbers are big-endian. The high bytes are widened before the shift, since a plain byte
    // would be promoted to a signed int and 24 places could reach its sign bit. Bytes 00 00 01 40
    // give 256 + 64 = 320.
    auto be = [&](int o) { return std::uint32_t(h[o]) << 24 | std::uint32_t(h[o + 1]) << 16 | std::uint32_t(h[o + 2]) << 8 | h[o + 3]; };
    return {be(16), be(20)};
}

std::filesystem::path tempPng(const char* name) { return std::filesystem::temp_directory_path() / name; }

}  // namespace

TEST(Screenshot, HarnessWritesAPngOfTheStage) {
    engine::testing::Harness::Options o;
    o.stageWidth = 320;
    o.stageHeight = 180;
    engine::testing::Harness h(o);
    h.stage().color = 0x000080;
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(10, 10, 20, 20);
    h.stage().addChild(s);
    h.frames(1);
    auto file = tempPng("lt_harness_shot.png");
    ASSERT_TRUE(h.screenshot(file));
    EXPECT_EQ(pngSize(file), (std::pair<std::uint32_t, std::uint32_t>{320, 180}));
    auto back = BitmapData::fromPng(file.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixel32(15, 15), 0xFFFF0000u);
    EXPECT_EQ(back->getPixel32(100, 100), 0xFF000080u);
    std::filesystem::remove(file);
}

TEST(Screenshot, HeadlessRunOfTheGameWritesAPngOfTheStageSize) {
    auto exe = std::filesystem::path(LT_BINARY_DIR) / "lumotavern";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "the game is not built in " << LT_BINARY_DIR;
    auto file = tempPng("lt_headless_shot.png");
    // A picture left by an earlier run would otherwise pass the size check even if this run wrote
    // none.
    std::filesystem::remove(file);
    // Leak checks of the child are the game's own tests' business.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + exe.string() + " --headless --frames 3 --size 640x360 --screenshot " + file.string() + " 2>/dev/null";
    // The command is written for a POSIX shell. A zero status means the child exited with code 0,
    // so a crash fails here before the file is looked at.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(pngSize(file), (std::pair<std::uint32_t, std::uint32_t>{640, 360}));
    std::filesystem::remove(file);
}

namespace engine {
// Failures name the path, not its bytes.
void PrintTo(PresentPath p, std::ostream* os) { *os << toString(p); }
}  // namespace engine

// The pure choice of a present path, from what SDL and GL report.
struct PathCase {
    const char* name;
    PresentPath forced;
    bool offered;
    RendererReport report;
    PresentPath expected;
};

class PresentPathChoice : public ::testing::TestWithParam<PathCase> {};

TEST_P(PresentPathChoice, TakesTheTextureOnlyOnARealGpu) {
    const PathCase& c = GetParam();
    EXPECT_EQ(choosePresentPath(c.forced, c.offered ? &c.report : nullptr), c.expected);
}

// In these cases a forced path wins whatever the report says, or without one. Under Auto the
// surface is taken without a renderer, when the report's software flag is set, or when its last
// string names a software rasteriser such as llvmpipe; an empty string with the flag clear, as in
// Direct3d, still leads to the texture.
INSTANTIATE_TEST_SUITE_P(
    Reports, PresentPathChoice,
    ::testing::Values(
        PathCase{"NoRenderer", PresentPath::Auto, false, {}, PresentPath::Surface},
        PathCase{"Llvmpipe", PresentPath::Auto, true, {"opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)"},
                 PresentPath::Surface},
        PathCase{"SoftpipeGles", PresentPath::Auto, true, {"opengles2", false, "softpipe"}, PresentPath::Surface},
        PathCase{"OldSwrast", PresentPath::Auto, true, {"opengl", false, "Mesa X11 Software Rasterizer"},
                 PresentPath::Surface},
        PathCase{"SdlSoftware", PresentPath::Auto, true, {"software", true, ""}, PresentPath::Surface},
        PathCase{"IntelGpu", PresentPath::Auto, true, {"opengl", false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"},
                 PresentPath::Texture},
        PathCase{"Direct3d", PresentPath::Auto, true, {"direct3d11", false, ""}, PresentPath::Texture},
        PathCase{"ForcedSurfaceOnGpu", PresentPath::Surface, true, {"opengl", false, "AMD Radeon RX 580"},
                 PresentPath::Surface},
        PathCase{"ForcedTextureOnLlvmpipe", PresentPath::Texture, true, {"opengl", false, "llvmpipe"},
                 PresentPath::Texture},
        PathCase{"ForcedTextureWithoutRenderer", PresentPath::Texture, false, {}, PresentPath::Texture}),
    [](const ::testing::TestParamInfo<PathCase>& i) { return std::string(i.param.name); });

TEST(PresentPathNames, ReadBackAsWritten) {
    for (PresentPath p : {PresentPath::Auto, PresentPath::Surface, PresentPath::Texture}) {
        PresentPath back = PresentPath::Auto;
        EXPECT_TRUE(parsePresentPath(toString(p), back));
        EXPECT_EQ(back, p);
    }
    PresentPath back = PresentPath::Texture;
    EXPECT_FALSE(parsePresentPath("gpu", back));
    EXPECT_EQ(back, PresentPath::Texture);
}

// Every window test runs on both present paths (on the dummy driver the
// texture is SDL's software renderer's).
class SdlWindowTest : public ::testing::TestWithParam<PresentPath> {
protected:
    void SetUp() override {
        // Lifecycle notices go to services of this test alone.
        system::SystemOptions options;
        options.dataDir = std::filesystem::temp_directory_path() / "lt_window_test";
        services = std::make_shared<system::SystemServices>(clock, queue, system::AppDescriptor{}, options);
        // The old services are kept because TearDown puts them back even when the test is skipped
        // below: gtest runs TearDown after a skip in SetUp.
        previous = system::SystemServices::install(services);
        // Frames a millisecond apart, so the paced loop does not hold the test up.
        system::AppDescriptor fast;
        fast.frameRate = 1000;
        engine.setDescriptor(fast);
        // The last argument 0 keeps a driver already named in the environment, so the tests can
        // also be run on a real display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::string why;
        // Lives only until SetUp returns, so its lines are copied into opened for the test body.
        // It has to exist before open() to catch the start-up lines.
        system::TraceCapture trace;
        window = SdlWindow::open({320, 200, false, "test", GetParam()}, &why);
        if (!window) GTEST_SKIP() << "no SDL video: " << why;
        opened = trace.lines();
        window->attach(engine);
    }
    void TearDown() override {
        // The window goes first, while this test's services are still installed and the engine it
        // is attached to still exists. After a skip it is null and the reset does nothing.
        window.reset();
        system::SystemServices::install(previous);
    }
    // SDL copies the event into its queue, so callers can change the same variable and push it
    // again.
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    void frame() {
        // Events first, so that what they change on the stage is in the frame drawn right after.
        window->pumpEvents();
        engine.runFrame();
    }
    // The largest channel difference between what the window shows and the
    // stage drawn afresh.
    int worstAgainstFresh() {
        // Needs a window whose pixels can be read: the tests that call this try readPixels() first
        // and skip when it gives nothing.
        auto shown = window->readPixels();
        auto fresh = render::Renderer::shared().snapshot(engine.stage());
        int worst = 0;
        for (int y = 0; y < fresh->height(); ++y)
            for (int x = 0; x < fresh->width(); ++x) {
                std::uint32_t p = shown->getPixel32(x, y), q = fresh->getPixel32(x, y);
                // Shifts 0, 8 and 16 pick blue, green and red; alpha is left out. 0x336699 against
                // 0x336499 differs by 2 in green, which a tolerance of 2 accepts.
                for (int sh : {0, 8, 16}) worst = std::max(worst, std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF)));
            }
        return worst;
    }

    // Clock and queue are declared before the services and the engine that use them, so they are
    // destroyed after both.
    system::ManualClock clock;
    system::MainQueue queue;
    std::shared_ptr<system::SystemServices> services, previous;
    Engine engine{nullptr, &queue};
    std::shared_ptr<SdlWindow> window;
    std::vector<std::string> opened;  // the trace of open()
};

INSTANTIATE_TEST_SUITE_P(Paths, SdlWindowTest, ::testing::Values(PresentPath::Surface, PresentPath::Texture),
                         [](const ::testing::TestParamInfo<PresentPath>& i) { return std::string(toString(i.param)); });

TEST_P(SdlWindowTest, TakesTheForcedPathAndSaysSo) {
    EXPECT_EQ(window->presentPath(), GetParam());
    const char* said = GetParam() == PresentPath::Surface ? "Window: frames go into the window surface"
                                                          : "Window: frames go through a streaming texture";
    bool found = false;
    for (const auto& line : opened) found = found || line.find(said) != std::string::npos;
    EXPECT_TRUE(found) << "start-up trace says " << (opened.empty() ? std::string("nothing") : opened.front());
}

// What the window showed is lost (exposed, resized, the renderer's device
// reset): the next frame goes whole, even though nothing on the stage changed.
TEST_P(SdlWindowTest, RedrawsEverythingWhenWhatItShowedIsLost) {
    engine.stage().color = 0x336699;
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0xFF8800);
    disc->graphics().drawCircle(160, 100, 60);
    engine.stage().addChild(disc);
    if (!window->readPixels()) GTEST_SKIP() << "the renderer cannot read its pixels back";
    frame();
    frame();
    // The baseline: window and stage agree before anything is painted over, so a later difference
    // comes from scribble().
    ASSERT_LE(worstAgainstFresh(), 2);
    // Black over what the window shows, behind the window's back.
    auto scribble = [&] {
        // SDL_GetRenderer() gives null for a window without a renderer, which is how the texture
        // path is told from the surface path here.
        if (SDL_Renderer* r = SDL_GetRenderer(window->sdlWindow())) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderFillRect(r, nullptr);
            return;
        }
        SDL_Surface* s = SDL_GetWindowSurface(window->sdlWindow());
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, 0);
    };
    scribble();
    frame();
    // Control for the loop below: with no event the black stays. The disc's red of 255 against 0
    // gives a difference of 255, far over 100. Without this check the loop could pass on a window
    // that redraws in full each frame.
    ASSERT_GT(worstAgainstFresh(), 100) << "a still frame sends nothing on";
    for (auto [what, type, sub] : {std::tuple{"expose", Uint32(SDL_WINDOWEVENT), Uint8(SDL_WINDOWEVENT_EXPOSED)},
                                   std::tuple{"resize", Uint32(SDL_WINDOWEVENT), Uint8(SDL_WINDOWEVENT_SIZE_CHANGED)},
                                   std::tuple{"device reset", Uint32(SDL_RENDER_DEVICE_RESET), Uint8(0)},
                                   std::tuple{"targets reset", Uint32(SDL_RENDER_TARGETS_RESET), Uint8(0)}}) {
        scribble();
        SDL_Event e{};
        e.type = type;
        if (type == SDL_WINDOWEVENT) {
            // The size sent is the present one, so the resize case is about redrawing and not
            // about a new stage size.
            e.window.event = sub;
            e.window.data1 = window->pixelWidth();
            e.window.data2 = window->pixelHeight();
        }
        push(e);
        frame();
        EXPECT_LE(worstAgainstFresh(), 2) << what;
    }
}

TEST_P(SdlWindowTest, StageIsTheDrawableAndFollowsResizes) {
    EXPECT_EQ(engine.stage().stageWidth(), window->pixelWidth());
    EXPECT_EQ(engine.stage().stageHeight(), window->pixelHeight());
    EXPECT_GT(window->pixelWidth(), 0);
    int resizes = 0;
    engine.stage().addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 400;
    e.window.data2 = 300;
    push(e);
    frame();
    // The dummy driver may keep its size; the stage matches the drawable either way.
    EXPECT_EQ(engine.stage().stageWidth(), window->pixelWidth());
    EXPECT_EQ(engine.stage().stageHeight(), window->pixelHeight());
    EXPECT_LE(resizes, 1);
}

TEST_P(SdlWindowTest, TitleIsTheOneOpenedWithUntilSetAgain) {
    EXPECT_EQ(window->title(), "test");
    window->setTitle("露莫小館");
    EXPECT_EQ(window->title(), "露莫小館");
}

TEST_P(SdlWindowTest, MouseAndFingersReachTheStageAndKeysTheLifecycle) {
    engine.stage().setInputMode(InputMode::Touch);
    std::vector<std::string> seen;
    for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END}) {
        engine.stage().addEventListener(type, [&seen](Event& ev) {
            auto& t = static_cast<TouchEvent&>(ev);
            seen.push_back(ev.type() + ":" + std::to_string(t.touchPointID) + "@" + std::to_string(int(t.stageX)));
        });
    }
    auto& life = system::SystemServices::current().lifecycle();
    auto token = std::make_shared<int>(0);
    std::vector<std::string> lifeSeen;
    // Activate and Deactivate are heard too, so the exact comparison at the end also shows that
    // the keys set off neither.
    for (auto kind : {system::LifecycleEvent::BackKey, system::LifecycleEvent::HomeKey, system::LifecycleEvent::Activate,
                      system::LifecycleEvent::Deactivate})
        life.listen(kind, token, [&lifeSeen, kind] { lifeSeen.push_back(system::toString(kind)); });

    SDL_Event e{};
    e.type = SDL_FINGERDOWN;  // first finger: id 0
    e.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 of a 320-pixel width is 160, 0.25
    // is 80.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    push(e);
    e.tfinger.fingerId = 78;  // second finger: id 1
    e.tfinger.x = 0.25f;
    push(e);
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    push(e);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;  // the mouse acts as touch point 0 in touch mode
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 10;
    m.button.y = 10;
    push(m);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    push(k);
    k.key.keysym.sym = SDLK_HOME;
    push(k);
    frame();

    int half = window->pixelWidth() / 2, quarter = window->pixelWidth() / 4;
    // At least three: the mouse press that follows may add entries, and the checks index the first
    // three.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "touchBegin:0@" + std::to_string(half));
    EXPECT_EQ(seen[1], "touchBegin:1@" + std::to_string(quarter));
    EXPECT_EQ(seen[2], "touchEnd:0@" + std::to_string(half));
    EXPECT_EQ(lifeSeen, (std::vector<std::string>{system::toString(system::LifecycleEvent::BackKey),
                                                  system::toString(system::LifecycleEvent::HomeKey)}));
}

TEST_P(SdlWindowTest, ClosingEndsTheLoopAndPresentingDrawsTheStage) {
    engine.stage().color = 0x336699;
    int frames = 0;
    engine.addFrameHook([&](double) {
        // The quit is queued from inside a frame and is read when the loop next takes events, so
        // the loop may finish a little after frame 2; the upper bound of 4 shows that it does stop
        // soon.
        if (++frames == 2) {
            SDL_Event q{};
            q.type = SDL_QUIT;
            SDL_PushEvent(&q);
        }
    });
    EXPECT_EQ(window->run(), 0);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 4);
}

// The window uploads only what changed and shows nothing new for a still
// frame; what it shows always matches the stage drawn afresh.
TEST_P(SdlWindowTest, ShowsOnlyChangedFramesAndNeverStalePixels) {
    engine.stage().color = 0x336699;
    auto mover = std::make_shared<Shape>();
    mover->graphics().beginFill(0xFF8800);
    mover->graphics().drawCircle(0, 0, 18);
    mover->setPosition(40.3, 50.7);
    engine.stage().addChild(mover);
    auto still = std::make_shared<Shape>();
    still->graphics().beginFill(0x22CC44, 0.6);
    still->graphics().drawRoundRect(150, 40, 120, 90, 20);
    engine.stage().addChild(still);
    if (!window->readPixels()) GTEST_SKIP() << "the renderer cannot read its pixels back";
    auto matchesFresh = [&](const char* what) { EXPECT_LE(worstAgainstFresh(), 2) << what; };
    frame();
    matchesFresh("first frame");
    frame();
    frame();
    // Taken after two still frames, so that anything left to show from the first is over before
    // the count is compared.
    auto shown = window->framesPresented();
    frame();
    EXPECT_EQ(window->framesPresented(), shown) << "a still frame is not shown again";
    // The first move of 0.4, from 40.3 to 40.7, is less than a pixel and must count as a change
    // all the same. The larger ones leave the old place to be repainted.
    for (double dx : {0.4, 25.0, 60.0}) {
        mover->setX(mover->x() + dx);
        frame();
        EXPECT_EQ(window->framesPresented(), shown + 1) << "a changed frame is shown";
        matchesFresh("after a move");
        frame();
        frame();
        matchesFresh("settled");
        shown = window->framesPresented();
        frame();
        EXPECT_EQ(window->framesPresented(), shown);
    }
    still->setAlpha(0.3);
    engine.stage().removeChild(mover);
    frame();
    matchesFresh("removed and faded");
    // Someone else draws a window frame of the stage with the shared renderer
    // after a change: the window does not build on a frame it never saw.
    still->setX(still->x() + 7);
    render::Renderer::shared().drawWindowFrame(engine.stage(), window->pixelWidth(), window->pixelHeight());
    render::Renderer::shared().endFrame();
    frame();
    matchesFresh("after a frame drawn by someone else");
}

// A fade over the whole window is laid while the frame is copied into the
// window: what shows is still the stage drawn afresh, as the fade comes,
// deepens, goes opaque and goes, with a button above it.
TEST_P(SdlWindowTest, ShowsAFadeAsTheStageDrawnAfresh) {
    engine.stage().color = 0x336699;
    auto room = std::make_shared<Shape>();
    room->graphics().beginFill(0xFF8800);
    room->graphics().drawCircle(100, 80, 40);
    engine.stage().addChild(room);
    auto fade = std::make_shared<Shape>();
    fade->graphics().beginFill(0x000000);
    // Measured from the drawable, which may differ from the 320 by 200 asked for; a smaller
    // rectangle would not cover the window and would miss the case under test.
    fade->graphics().drawRect(0, 0, window->pixelWidth(), window->pixelHeight());
    fade->setAlpha(0);
    engine.stage().addChild(fade);
    auto button = std::make_shared<Shape>();
    button->graphics().beginFill(0x22CC44, 0.7);
    button->graphics().drawRoundRect(250, 10, 50, 30, 8);
    engine.stage().addChild(button);
    if (!window->readPixels()) GTEST_SKIP() << "the renderer cannot read its pixels back";
    frame();
    // The room moves by 3 each time, so the picture under the fade changes along with it. At 0.55
    // a stage red of 51 shows as 51 * 0.45 = 22.95, so one step of rounding is allowed.
    for (double a : {0.2, 0.55, 1.0, 0.4, 0.0}) {
        fade->setAlpha(a);
        room->setX(room->x() + 3);
        frame();
        EXPECT_LE(worstAgainstFresh(), 1) << "fade at " << a;
    }
}
