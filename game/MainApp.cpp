/*
 * Moves the root from screen to screen through event handlers that check state_ or a one-shot flag
 * first, so early or repeated events are dropped. Start-up runs as two strands, the configuration
 * with its splash and the first frame's script, which meet in onNextFrame. A screen change begins
 * in startChange, which stores the fade in mask_, and ends in onMaskComplete, which clears it and
 * starts the new screen. While mask_ is set, further root changes are refused and Home stays
 * recorded in homeHeld_ for runHeldHome to retry. Layout flows from the stage size through
 * ScreenSolution back into onResized.
 */
#include "game/MainApp.hpp"

#include <string>

#include "engine/display/Stage.hpp"
#include "engine/library/Library.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/DishFactory.hpp"
#include "game/GDTConfig.hpp"
#include "game/GameApp.hpp"
#include "game/LogApp.hpp"
#include "game/MouseTouch.hpp"
#include "game/TPL_STAR_EFFECT1.hpp"
#include "game/TPL_STAR_EFFECT2.hpp"
#include "game/clips/ShuRuWenBen_1516.hpp"
#include "game/clips/areusure_1505.hpp"
#include "game/clips/beierdgfv__49.hpp"
#include "game/clips/cha_hu_472.hpp"
#include "game/clips/donghua_chawan_483.hpp"
#include "game/clips/moreapp_txt_1480.hpp"
#include "game/clips/taidomgh_473.hpp"
#include "game/clips/zhuanchangd_3.hpp"
#include "game/controller/GDTController.hpp"
#include "game/controller/HintController.hpp"
#include "game/controller/MaskDark.hpp"
#include "game/controller/RateController.hpp"
#include "game/controller/SoundHintController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/Ticker.hpp"
#include "game/events/ExEvent.hpp"
#include "game/stopAllClips.hpp"
#include "game/ui/Celebration.hpp"
#include "game/ui/FollowedEyes.hpp"
#include "game/ui/Hall.hpp"
#include "game/ui/MusicSymbolGame.hpp"
#include "game/ui/SelectChief.hpp"
#include "game/ui/StartScene.hpp"
#include "game/ui/bindDormantPieces.hpp"
#include "game/ui/common/AbortConfirm.hpp"
#include "game/ui/common/Collections.hpp"
#include "game/ui/common/CrossPromo.hpp"
#include "game/ui/particleViews/bindParticleViews.hpp"
#include "game/ui/tasks/XuanShiCai.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

void trace(const std::string& line) { engine::system::trace("MainApp: " + line); }

}  // namespace

void MainApp::bindClasses(engine::Library& library) {
    // showTitle and onStartSceneComplete create their screens by symbol and class, so they rely on
    // these bindings being in place.
    library.bindClass<MainApp>(SYMBOL);
    library.bindClass<zhuanchangd_3>(zhuanchangd_3::SYMBOL);
    library.bindClass<StartScene>(StartScene::SYMBOL);
    library.bindClass<SelectChief>(SelectChief::SYMBOL);
    library.bindClass<areusure_1505>(areusure_1505::SYMBOL);
    library.bindClass<beierdgfv__49>(beierdgfv__49::SYMBOL);
    library.bindClass<moreapp_txt_1480>(moreapp_txt_1480::SYMBOL);
    library.bindClass<ShuRuWenBen_1516>(ShuRuWenBen_1516::SYMBOL);
    library.bindClass<taidomgh_473>(taidomgh_473::SYMBOL);
    library.bindClass<cha_hu_472>(cha_hu_472::SYMBOL);
    library.bindClass<donghua_chawan_483>(donghua_chawan_483::SYMBOL);

    // From here on each type or helper binds its own symbols, so a new symbol of theirs needs no
    // change in this list.
    TPL_STAR_EFFECT1::bind(library);
    TPL_STAR_EFFECT2::bind(library);
    Celebration::bind(library);
    CrossPromo::bind(library);
    FollowedEyes::bind(library);
    MusicSymbolGame::bind(library);
    bindParticleViews(library);
    Hall::bindClips(library);
    XuanShiCai::bind(library);
    bindDormantPieces(library);
    DishFactory::bindClasses(library);
}

void MainApp::onCreated() {
    MovieClip::onCreated();
    // A name given before creation is kept.
    if (name().empty()) setName("root");
    gotoAndStop(FRAME_START);
    auto self = sharedAs<MainApp>();
    addFrameScript(FRAME_START, &MainApp::initStart, self);
    addEventListener(engine::Event::ADDED_TO_STAGE, &MainApp::onAddedToStage, self);
}

void MainApp::onAddedToStage(engine::Event&) {
    // The event comes again if the root is ever removed and added back; the flag keeps the
    // services and listeners from being set up twice.
    if (initDone_) return;
    initDone_ = true;
    init();
}

void MainApp::init() {
    auto self = sharedAs<MainApp>();
    // Touch points on touch devices are chosen by the pointer naming below.
    GameData::init();
    RateController::getInstance().init();  // the store ids are settings of the app descriptor
    auto& screen = ScreenSolution::getInstance();
    screen.init(DESIGN_WIDTH, DESIGN_HEIGHT);
    // Registered before the resize pass at the end of init, so that this pass can already reach
    // onResized.
    screen.addListener(&MainApp::onResized, self);
    // The stage is unscaled with its origin top left; the root follows its size.
    if (auto* st = stage()) st->addEventListener(engine::Event::RESIZE, &MainApp::onStageResize, self);
    MouseTouch::init();
    LogApp::getInstance()->init();
    GDTConfig::getInstance()->init(&MainApp::onConfigLoaded, self);
    resizePass();
}

void MainApp::initStart() {
    if (frame1Done_) return;
    // Besides guarding against a second run of the script, this flag tells onNextFrame that the
    // layers exist.
    frame1Done_ = true;
    stop();
    container_ = std::make_shared<engine::Sprite>();
    container_->setName("container");
    // The order of the addChild calls is the stacking order: hints lie above the screens, the bar
    // above the hints and the collections above the bar.
    addChild(container_);
    hintLayer_ = std::make_shared<engine::Sprite>();
    hintLayer_->setName("hintLayer");
    addChild(hintLayer_);
    // The pass made by init may have run before the two layers existed; this one can scale and
    // place them.
    resizePass();
    // The layer covers the screens in the container, so with input enabled its hints could catch
    // taps meant for what lies beneath.
    hintLayer_->setMouseEnabled(false);
    hintLayer_->setMouseChildren(false);
    HintController::getInstance()->init(hintLayer_);
    auto bar = CrossPromo::getInstance();
    if (bar->name().empty()) bar->setName("crossPromo");
    addChild(bar);
    addChild(Collections::getInstance());
}

void MainApp::onConfigLoaded(const nlohmann::json& config) {
    // Any answer that is not a JSON object, null included, counts as no configuration and skips
    // the ad policy.
    if (config.is_object()) {
        // The ad policy may call back inside this call.
        GDTController::getInstance()->init(config, &MainApp::onSplashComplete, sharedAs<MainApp>());
    } else {
        onSplashComplete();
    }
}

void MainApp::onSplashComplete() {
    // A second call-back would otherwise register the frame listener again and run startIntro
    // twice, adding a further set of lifecycle listeners.
    if (splashDone_) return;
    splashDone_ = true;
    // The intro is not started directly because this call can arrive while init is still running,
    // before FRAME_START's script has built the layers.
    addEventListener(engine::Event::ENTER_FRAME, &MainApp::onNextFrame, sharedAs<MainApp>());
}

void MainApp::onNextFrame(engine::Event&) {
    // The intro needs the layers of frame 1's script, which runs in the first
    // display frame on the stage.
    if (!frame1Done_) return;
    // Until frame1Done_ is set the listener stays and tries again each frame; removing it here
    // makes the intro start once.
    removeEventListener(engine::Event::ENTER_FRAME, &MainApp::onNextFrame, this);
    startIntro();
}

void MainApp::startIntro() {
    auto self = sharedAs<MainApp>();
    state_ = State::Intro;
    gotoAndStop(FRAME_INTRO);
    Ticker::getInstance().init(self);
    addEventListener(zhuanchangd_3::LOAD_COMPLETED, &MainApp::onLoadCompleted, self);
    addEventListener(StartScene::START_SCENE_COMPLETE, &MainApp::onStartSceneComplete, self);
    addEventListener(SelectChief::CHIEF_SELECTED, &MainApp::onChiefSelected, self);
    addEventListener(JUMP_RECIPE, &MainApp::onJumpRecipe, self);
    addEventListener(CrossPromo::BACK_2_MAIN, &MainApp::onBack2Main, self);
    addEventListener(CrossPromo::CLICK_EFFECT, &MainApp::onClickEffect, self);
    auto& lifecycle = engine::system::SystemServices::current().lifecycle();
    // The lifecycle callbacks capture a weak pointer, so they do not keep the root alive and do
    // nothing once it is gone.
    std::weak_ptr<MainApp> weak = self;
    lifecycle.listen(engine::system::LifecycleEvent::Activate, weak, [weak] {
        if (auto app = weak.lock()) app->onActivate();
    });
    lifecycle.listen(engine::system::LifecycleEvent::Deactivate, weak, [weak] {
        if (auto app = weak.lock()) app->onDeactivate();
    });
    if (auto* st = stage()) SoundHintController::getInstance()->init(st->shared_from_this());
    resizePass();
    // The intro leads to the title: its texts are laid out in the intro's
    // frames, not in the frame the title first shows.
    engine::Library::main().prepareTexts(StartScene::SYMBOL, GameData::lang);
}

void MainApp::onStageResize(engine::Event&) { resizePass(); }

void MainApp::resizePass() {
    if (auto* st = stage()) ScreenSolution::getInstance().update(st->stageWidth(), st->stageHeight());
}

// Applies the current values of ScreenSolution to whatever is present, so it may be called at any
// time: children of other frames are simply not found by name and layers not yet built are
// skipped. The argument is not read, which is why onLoadCompleted can pass an empty one.
void MainApp::onResized(const ScreenSolution::ResizeInfo&) {
    const auto& s = ScreenSolution::getInstance();
    // The waiting view and the star burst of the main frame are placed at the
    // design centre; they keep to the screen's centre at the fitted scale.
    for (const char* centred : {"waitView", "mv2"}) {
        if (auto view = getChildByName(centred)) {
            view->setScale(s.scale);
            view->setPosition(s.curW / 2, s.curH / 2);
        }
    }
    // The intro's own centre lies at (959, 533) of the design space.
    if (auto loading = getChildByName("loading")) {
        // The design centre is (960, 540), so the intro's centre is 1 left of it and 7 above, and
        // both offsets grow with the scale. With scale 0.5, curW 960 and curH 540 the clip lands
        // at (479.5, 266.5).
        loading->setScale(s.scale);
        loading->setPosition(s.curW / 2 - 1 * s.scale, s.curH / 2 - 7 * s.scale);
    }
    for (const auto& layer : {container_, hintLayer_}) {
        if (!layer) continue;
        layer->setScale(s.scale);
        layer->setPosition(s.xOffset, s.yOffset);
    }
}

void MainApp::onLoadCompleted(engine::Event&) {
    // A repeated notice after the title has appeared would otherwise add a second title.
    if (state_ != State::Intro) return;
    // The frame must change before the fitting below, since onResized looks up the star burst by
    // name among the children present.
    gotoAndStop(FRAME_MAIN);  // the intro leaves with frame 2
    onResized({});            // fits the main frame's star burst
    showTitle();
    SoundCtrller::getInstance()->showMusic(SoundCtrller::MUSIC_START);
    CrossPromo::getInstance()->setVisible(true);
}

void MainApp::showTitle() {
    state_ = State::Title;
    auto title = engine::Library::main().create<StartScene>(StartScene::SYMBOL);
    if (!title) {
        trace("no title screen in the library");
        return;
    }
    title->setName("title");
    title->setPosition(TITLE_X, TITLE_Y);
    container_->addChild(title);
}

void MainApp::onStartSceneComplete(engine::Event&) {
    // showTitle sets the state before the title can report its end, and the state moves on below,
    // so a second report from the same title is dropped.
    if (state_ != State::Title || mask_) return;
    auto chef = engine::Library::main().create<SelectChief>(SelectChief::SYMBOL);
    if (!chef) {
        trace("no chef choice in the library");
        return;
    }
    chef->setName("chef");
    // Added above the title, which stays child 0; startChange depends on that order to find the
    // screen being left.
    container_->addChild(chef);
    state_ = State::ChefChoice;
    startChange(Change::ToChef, chef);
    CrossPromo::getInstance()->setAsGame(true);
}

void MainApp::onChiefSelected(engine::Event&) {
    // The state is already ChefChoice while the chef screen fades in, so the mask_ test is what
    // refuses a choice made during that fade.
    if (state_ != State::ChefChoice || mask_ || game_) return;
    game_ = GameApp::create();
    // A Home tap held back by one of the game's own fades is released through this event.
    game_->addEventListener(GameApp::TRANSITION_END, &MainApp::onGameTransitionEnd, sharedAs<MainApp>());
    container_->addChild(game_);
    addChild(AbortConfirm::getInstance());  // on top of every layer
    state_ = State::Game;
    startChange(Change::ToGame, game_);
}

// Fades from the container's bottom child to `next`, which the caller must already have added on
// top. Callers check that mask_ is empty first, because a running fade would be overwritten here
// together with leaving_ and change_.
void MainApp::startChange(Change kind, const std::shared_ptr<engine::DisplayObject>& next) {
    leaving_ = container_->getChildAt(0);
    change_ = kind;
    mask_ = std::make_shared<MaskDark>(leaving_, next);
    mask_->addEventListener(MaskController::MASK_COMPLETE, &MainApp::onMaskComplete, sharedAs<MainApp>());
    mask_->start();
}

void MainApp::onMaskComplete(engine::Event&) {
    auto kind = change_;
    change_ = Change::None;
    // Moving the pointer out empties mask_ before anything below runs, so inTransition() is false
    // and runHeldHome can act, while the local keeps the mask alive through destroy().
    if (auto mask = std::move(mask_)) mask->destroy();
    if (auto left = std::move(leaving_)) container_->removeChild(left);
    if (kind == Change::ToChef) {
        // With the old screen removed, the new one has become child 0. It starts only now, after
        // the fade, not when it was created.
        if (auto chef = std::dynamic_pointer_cast<SelectChief>(container_->getChildAt(0))) chef->start();
    } else if (kind == Change::ToGame) {
        if (game_) game_->start();
    }
    // Last on purpose: a held Home drops the screens, so the change has to be fully finished
    // first.
    runHeldHome();
}

void MainApp::onGameTransitionEnd(engine::Event&) { runHeldHome(); }

void MainApp::onJumpRecipe(engine::Event& e) {
    // A pointer tells a missing field from a food id of 0: an event of another type or without an
    // int "rid" leaves it null and is ignored.
    const int* rid = nullptr;
    if (auto* ex = e.as<ExEvent>()) rid = ex->field<int>("rid");
    if (!rid || !game_ || game_->inTransition()) {
        trace("a recipe choice without a running game, a food id or while the screen changes is ignored");
        return;
    }
    // Hints and effects of the previous dish are cleared before jumpTask; done afterwards, this
    // would also wipe out whatever the new dish had just begun.
    HintController::getInstance()->removeAll();
    SoundHintController::getInstance()->clear();
    CrossPromo::getInstance()->setAsGame(true);
    auto sounds = SoundCtrller::getInstance();
    sounds->stopAllFxs();
    sounds->showMusic(SoundCtrller::MUSIC_GAME);
    game_->jumpTask(*rid);
}

void MainApp::onBack2Main(engine::Event&) {
    // Going on here would set the state to Title during the intro; onLoadCompleted would then
    // return early and the root would never reach FRAME_MAIN.
    if (state_ == State::Starting || state_ == State::Intro) {
        trace("Home before the title is ignored");
        return;
    }
    // A flag and not a counter: several taps during one fade lead to a single return to the title.
    homeHeld_ = true;
    runHeldHome();
}

void MainApp::runHeldHome() {
    // Called on the tap itself and at the end of each root or game change; whichever call first
    // finds no fade running carries Home out. A tap with nothing running therefore acts at once.
    if (!homeHeld_ || mask_ || (game_ && game_->inTransition())) return;
    // Cleared before the work, so that a nested call from within back2Main finds nothing left to
    // do.
    homeHeld_ = false;
    back2Main();
}

// Works from the title, the chef choice or the game: the current screen is removed whichever it
// is, the game's teardown runs only if there is one, and a fresh title is created in each case.
void MainApp::back2Main() {
    if (game_) stopAllClips(game_);
    HintController::getInstance()->removeAll();
    SoundHintController::getInstance()->clear();
    CrossPromo::getInstance()->setAsGame(false);
    auto sounds = SoundCtrller::getInstance();
    sounds->stopAllFxs();
    sounds->showMusic(SoundCtrller::MUSIC_START);
    // One screen lies in the container here: Home waits for screen changes.
    container_->removeChildren();
    // game_ is empty from here on, so onChiefSelected can create a new game later, while the local
    // keeps the old one alive until its teardown is done. The listener goes first so that no event
    // sent during destroy() leads back into runHeldHome.
    if (auto game = std::move(game_)) {
        game->removeEventListener(GameApp::TRANSITION_END, &MainApp::onGameTransitionEnd, this);
        game->destroy();
        AbortConfirm::getInstance()->removeFromParent();
    }
    showTitle();
}

void MainApp::onClickEffect(engine::Event& e) {
    const engine::Point* pt = nullptr;
    if (auto* ex = e.as<ExEvent>()) pt = ex->field<engine::Point>("pt");
    if (!pt) return;
    auto effect = engine::Library::main().create(CLICK_EFFECT_SYMBOL);
    if (!effect) return;
    const double scale = ScreenSolution::getInstance().scale;
    // The point comes in global coordinates, and the effect is a child of the root, not of the
    // scaled container; that is why the screen scale is applied by hand. At scale 0.5 the effect
    // starts at 0.5 and grows to 0.6.
    effect->setPosition(globalToLocal(*pt));
    effect->setScale(scale);
    // The effect lies above every layer, so it must not catch the next tap at the same spot.
    effect->setMouseEnabled(false);
    if (auto* c = effect->asContainer()) c->setMouseChildren(false);
    addChild(effect);
    // The callback is tied to the effect weakly, so the tween's end does not depend on the effect
    // still existing.
    std::weak_ptr<engine::DisplayObject> weak = effect;
    engine::tween::to(effect, CLICK_SECONDS,
                      {{"scaleX", CLICK_GROW * scale}, {"scaleY", CLICK_GROW * scale}, {"alpha", CLICK_ALPHA}},
                      engine::tween::TweenOptions().onComplete(
                          engine::tween::Callback(weak, [](engine::DisplayObject& d) { d.removeFromParent(); })));
}

// Silences and halts the app in the background; onActivate reverses each of these settings, so a
// step added here needs its counterpart there.
void MainApp::onDeactivate() {
    background_ = true;
    SoundCtrller::getInstance()->autoMute(true);
    Ticker::getInstance().setPaused(true);
    // Everything else that sounds (the root's own sound volume).
    engine::sound::SoundSystem::global().setMasterVolume(0);
}

void MainApp::onActivate() {
    background_ = false;
    SoundCtrller::getInstance()->autoMute(false);
    Ticker::getInstance().setPaused(false);
    SoundHintController::getInstance()->reactive();
    // The volume returns to the fixed value 1, not to a level remembered from before the pause.
    engine::sound::SoundSystem::global().setMasterVolume(1);
}

}  // namespace game
