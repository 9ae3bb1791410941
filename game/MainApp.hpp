#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/events/Event.hpp"
#include "game/controller/ScreenSolution.hpp"

namespace engine {
class Library;
}

namespace game {

class GameApp;
class MaskDark;

// The application root: the clip the app starts with (library symbol
// "MainApp", three frames). It runs start-up in a fixed order, builds the
// display layers, waits for the configuration request and the start-up ad,
// plays the intro and then moves the player from screen to screen: the title
// (StartScene), the chef choice (SelectChief) and the game (GameApp), until
// Home brings the title back. Screens announce their end by bubbling events
// that only the root handles; screen changes are fades through black.
//
// Start-up:
//  1. arrival on the stage (the app adds the root at once): GameData, the
//     rating prompt, the design size (DESIGN_WIDTH x DESIGN_HEIGHT) and its
//     "RESIZE" notices, the stage's resize, pointer naming (touch points on
//     touch devices), the analytics forwarder, the configuration request, a
//     resize pass;
//  2. FRAME_START's script: `container`, `hintLayer` (no input; the hints'
//     layer), a resize pass, the top button bar, the (hidden) collection
//     overlay;
//  3. the configuration answer: with one the ad policy starts and calls back
//     when the splash ad is over (at once when ads are off); without one the
//     root goes on at once;
//  4. on the next display frame after that call-back, once FRAME_START's
//     script has run: FRAME_INTRO (the intro `loading` plays), the Ticker
//     starts on the root, the screen events and the app's activation and
//     deactivation are heard, idle voice hints start, a resize pass, the
//     title's texts are handed over to be laid out during the intro;
//  5. "LoadCompleted": FRAME_MAIN for good, the title at design (TITLE_X,
//     TITLE_Y), the start music, the bar visible.
//
// Layers, bottom to top: the current frame's editor content, `container`
// (scaled and placed on the design space), `hintLayer` (likewise), the top
// button bar (unscaled), the collection overlay, while a game exists the
// skip confirmation (both hidden: nothing in the flow opens them), and each
// click effect on top.
//
// Home ("Back2Main") while a screen change of the root or of the game runs is
// held until that change has ended, then carried out; the dropped game is
// torn down (GameApp::destroy) before the new title shows, so nothing of it
// acts on the screens that follow. Home before the first title is ignored.
class MainApp : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "MainApp";
    static constexpr const char* JUMP_RECIPE = "JumpRecipe";
    static constexpr const char* CLICK_EFFECT_SYMBOL = "TPL_CLICK_EFFECT";
    static constexpr double DESIGN_WIDTH = 1920;
    static constexpr double DESIGN_HEIGHT = 1080;
    static constexpr double TITLE_X = 1128;
    static constexpr double TITLE_Y = 555;
    static constexpr int FRAME_START = 1;
    static constexpr int FRAME_INTRO = 2;
    static constexpr int FRAME_MAIN = 3;
    // The click effect grows to this times the screen scale and fades to
    // CLICK_ALPHA in CLICK_SECONDS.
    static constexpr double CLICK_GROW = 1.2;
    static constexpr double CLICK_ALPHA = 0.2;
    static constexpr double CLICK_SECONDS = 0.8;

    enum class State { Starting, Intro, Title, ChefChoice, Game };

    // Binds every class of the game's clips to its library symbol: the root,
    // its screens and clips, the hall's, the kit's and the dish tasks of the
    // build. Call it after the library is loaded (some bindings list what is
    // loaded) and before the root is made.
    static void bindClasses(engine::Library& library);

    void onCreated() override;

    State state() const { return state_; }
    const std::shared_ptr<engine::Sprite>& container() const { return container_; }
    const std::shared_ptr<engine::Sprite>& hintLayer() const { return hintLayer_; }
    const std::shared_ptr<GameApp>& game() const { return game_; }
    // A screen change of the root runs.
    bool inTransition() const { return static_cast<bool>(mask_); }
    // A Home tap waits for a running screen change to end.
    bool homeHeld() const { return homeHeld_; }
    // The app is in the background (sound muted, Ticker paused).
    bool inBackground() const { return background_; }

private:
    enum class Change { None, ToChef, ToGame };

    void onAddedToStage(engine::Event& e);
    void init();
    void initStart();
    void onConfigLoaded(const nlohmann::json& config);
    void onSplashComplete();
    void onNextFrame(engine::Event& e);
    void startIntro();

    void onStageResize(engine::Event& e);
    void resizePass();
    void onResized(const ScreenSolution::ResizeInfo& info);

    void onLoadCompleted(engine::Event& e);
    void onStartSceneComplete(engine::Event& e);
    void onChiefSelected(engine::Event& e);
    void onJumpRecipe(engine::Event& e);
    void onBack2Main(engine::Event& e);
    void onClickEffect(engine::Event& e);
    void onActivate();
    void onDeactivate();

    void showTitle();
    void startChange(Change kind, const std::shared_ptr<engine::DisplayObject>& next);
    void onMaskComplete(engine::Event& e);
    void onGameTransitionEnd(engine::Event& e);
    void runHeldHome();
    void back2Main();

    std::shared_ptr<engine::Sprite> container_;
    std::shared_ptr<engine::Sprite> hintLayer_;
    std::shared_ptr<GameApp> game_;
    std::shared_ptr<MaskDark> mask_;
    std::shared_ptr<engine::DisplayObject> leaving_;  // the screen a root change leaves
    Change change_ = Change::None;
    State state_ = State::Starting;
    bool initDone_ = false;
    bool frame1Done_ = false;
    bool splashDone_ = false;
    bool homeHeld_ = false;
    bool background_ = false;
};

}  // namespace game
