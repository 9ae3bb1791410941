/*
 * Runs the chopping of a row of ingredients as a state machine: Idle, Entering, Ready, Finishing,
 * then Entering again for the next ingredient or Done after the last. In Ready, a press stores the
 * start point, moves drag the particle trail, and the release hands the swipe to the cutter
 * controller, whose events come back through onCut to be counted and drawn. Enough cuts finish the
 * ingredient, and the container slides out and back in with the next one. Swipes are taken only in
 * Ready, so current_ and the cutter do not change under a swipe. User callbacks may destroy the
 * step, hence the repeated isDestroyed() checks.
 */
#include "game/ui/families/CutterChop.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display/Stage.hpp"
#include "engine/library/Library.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/MouseTouch.hpp"
#include "game/events/ExEvent.hpp"
#include "game/support/StepInput.hpp"

namespace game {

namespace {
using engine::tween::TweenOptions;
constexpr double kDeg = 180 / std::numbers::pi;
// A knife slash runs this much shorter than the swipe (but at least kMinSlash).
constexpr double kSlashShorter = 340;
constexpr double kMinSlash = 10;

// A variance of 360 around angle 0 sends the grains in every direction; with no gravity they fade
// out around the finger's path.
ParticleSystem::Config trailConfig() {
    return {
        // clang-format off
        {"emitAngle", 0},      {"emitAngleVariance", 360}, {"lifespan", 500},     {"lifespanVariance", 0},
        {"gravity", ParticleSystem::XY{0, 0}},              {"speed", 100},        {"createInterval", 0},
        {"createVars", 0},     {"endAlpha", 0},
        // clang-format on
    };
}

// The wide emitterVariance scatters the crumbs over an area around the cut instead of letting them
// burst from one point.
ParticleSystem::Config crumbConfig() {
    return {
        {"emitAngle", 90},   {"emitAngleVariance", 0}, {"emitterVariance", ParticleSystem::XY{300, 200}},
        {"speed", 100},      {"lifespan", 500},        {"lifespanVariance", 0},
        {"createInterval", 200}, {"createVars", 0},
    };
}
}  // namespace

// Construction only stores the arguments; setUp() then arranges the view. The result stays in Idle
// until start() is called.
std::shared_ptr<CutterChop> CutterChop::create(std::shared_ptr<engine::MovieClip> view, CutterChopMember member,
                                               engine::tween::Callback onIngredientDone,
                                               engine::tween::Callback onComplete,
                                               engine::tween::Callback onIngredientReady) {
    auto c = std::make_shared<CutterChop>(Key{}, std::move(view), std::move(member), std::move(onIngredientDone),
                                          std::move(onComplete), std::move(onIngredientReady));
    c->setUp();
    return c;
}

CutterChop::CutterChop(Key, std::shared_ptr<engine::MovieClip> view, CutterChopMember member,
                       engine::tween::Callback onIngredientDone, engine::tween::Callback onComplete,
                       engine::tween::Callback onIngredientReady)
    : StepFamily(std::move(view)),
      member_(std::move(member)),
      onIngredientDone_(std::move(onIngredientDone)),
      onComplete_(std::move(onComplete)),
      onReady_(std::move(onIngredientReady)) {}

// Hides the later ingredients and moves the first to its entry offset, so nothing jumps when
// start() begins the tween. The ingredients stay where they are in the view until onEntered and
// slideIn move them into container_.
void CutterChop::setUp() {
    auto& ings = member_.ingredients;
    for (std::size_t i = 1; i < ings.size(); ++i)
        if (ings[i].clip) ings[i].clip->setVisible(false);
    if (!ings.empty() && ings[0].clip) {
        auto& first = *ings[0].clip;
        first.setX(ings[0].home.x + member_.firstEntry.dx);
        first.setAlpha(member_.firstEntry.fromAlpha);
    }
    container_ = std::make_shared<engine::Sprite>();
    container_->setName("container");
    cutEffectLayer_ = std::make_shared<engine::Sprite>();
    cutEffectLayer_->setName("cutEffectLayer");
    // The layer lies above the ingredients, so with its mouse input on it could take the presses
    // meant for the board.
    cutEffectLayer_->setMouseEnabled(false);
    cutEffectLayer_->setMouseChildren(false);
    if (view_) {
        // The container goes just above the view's lowest child, normally index 1 with the effects
        // at 2; in an empty view they take 0 and 1.
        const int at = std::min(1, view_->numChildren());
        view_->addChildAt(container_, at);
        view_->addChildAt(cutEffectLayer_, at + 1);
    }
}

// Works once, from Idle; later calls do nothing. With no ingredient, or a first one without a
// clip, there is nothing to tween and onEntered runs at once.
void CutterChop::start() {
    if (isDestroyed() || state_ != State::Idle) return;
    if (!member_.labels.start.empty()) LogApp::getInstance()->logEvent(member_.labels.start);
    state_ = State::Entering;
    if (member_.ingredients.empty() || !member_.ingredients[0].clip) {
        onEntered();
        return;
    }
    const auto& first = member_.ingredients[0];
    TweenOptions opts;
    opts.delay(member_.firstEntry.delaySec).onComplete(guard<CutterChop>(&CutterChop::onEntered));
    if (member_.firstEntry.ease) opts.ease(*member_.firstEntry.ease);
    tweenTo(first.clip, member_.firstEntry.sec, {{"x", first.home.x}, {"alpha", 1}}, opts);
}

void CutterChop::onEntered() {
    if (member_.ingredients.empty()) {
        state_ = State::Done;
        run(onComplete_);
        return;
    }
    // The first ingredient joins the board; the pieces it becomes land there.
    if (auto& clip = member_.ingredients[0].clip) container_->addChild(clip);
    prepare();
    // Asked for after prepare(), when the board already accepts the swipe the hint shows. This
    // covers the first ingredient only; later ones get theirs in slideIn.
    member_.hint.request(nullptr);
}

// Makes the current ingredient choppable. The cutter and the press listener are renewed for each
// ingredient because finishIngredient drops them, while the trail is made once and reused.
// onReady_ runs last, so it finds the step in Ready with everything in place.
void CutterChop::prepare() {
    const auto& ing = member_.ingredients[static_cast<std::size_t>(current_)];
    if (ing.clip) {
        cutCtrller_ = std::make_shared<ExCutterController>(std::static_pointer_cast<engine::DisplayObjectContainer>(ing.clip));
        if (!ing.fxId.empty()) cutCtrller_->setFxId(ing.fxId);
        cutCtrller_->addEventListener(ExCutterController::CUTTER, &CutterChop::onCut, self<CutterChop>());
    }
    if (!cutParticle_) {
        cutParticle_ = ParticleSystem::create(ParticleSystem::ItemClass(member_.look.trailSymbol), trailConfig());
        if (view_) view_->addChild(cutParticle_);
        // Puts the effects directly above the container again, whatever the view has gained since
        // setUp().
        if (view_) view_->setChildIndex(cutEffectLayer_.get(), view_->getChildIndex(container_.get()) + 1);
    }
    // Cuts do not carry over: each ingredient needs its full cutsPerIngredient.
    cutCount_ = 0;
    state_ = State::Ready;
    if (view_ && !pressListening_) {
        pressListening_ = true;
        MouseTouch::addEventListener(*view_, "mouseDown", &CutterChop::onPress, self<CutterChop>());
    }
    run(onReady_);
}

// Starts a swipe. The start point is kept in view coordinates, and touchId_ is -1 for a mouse.
// Between swipes the trail is only paused, so a later press resumes it instead of starting it
// again.
void CutterChop::onPress(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (isDestroyed() || state_ != State::Ready) return;
    touchId_ = e.isTouch() ? e.pointId() : -1;
    member_.hint.remove();
    touchedPt_ = toView({e.stageX, e.stageY});
    pressed_ = true;
    listenStage(&CutterChop::onMove, &CutterChop::onRelease);
    if (cutParticle_) {
        cutParticle_->setEmitter(touchedPt_);
        if (!cutParticle_->isStarting()) cutParticle_->start();
        else cutParticle_->pause(false);
    }
}

void CutterChop::onMove(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (isDestroyed() || !pressed_) return;
    // With touchFilter on, other fingers are ignored; mouse events pass this check.
    if (member_.touchFilter && e.isTouch() && e.pointId() != touchId_) return;
    if (cutParticle_) cutParticle_->setEmitter(toView({e.stageX, e.stageY}));
}

// Ends the swipe and cuts along the straight line from press to release; the path between only
// moved the trail.
void CutterChop::onRelease(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (isDestroyed() || !pressed_) return;
    if (member_.touchFilter && e.isTouch() && e.pointId() != touchId_) return;
    pressed_ = false;
    unlistenStage();
    // The stored start point goes back to stage coordinates to match the event's. Cuts reported
    // during this call raise cutCount_ through onCut, so the count is tested only afterwards, and
    // with >= because one swipe may report several.
    if (cutCtrller_ && view_) cutCtrller_->doCut(view_->localToGlobal(touchedPt_), {e.stageX, e.stageY});
    if (isDestroyed()) return;
    if (cutParticle_) cutParticle_->pause(true);
    if (state_ == State::Ready && cutCount_ >= member_.cutsPerIngredient) finishIngredient();
}

// Counts a cut for each CUTTER_POINT action and ignores other actions. cut1 and cut2 place the
// knife, pt1 and pt2 the crumbs; if a pair is missing its effect is skipped but the cut still
// counts.
void CutterChop::onCut(engine::Event& e) {
    if (isDestroyed() || state_ != State::Ready) return;
    auto* ev = dynamic_cast<ExEvent*>(&e);
    if (!ev || ev->action() != ExCutterController::CUTTER_POINT) return;
    const auto* pt1 = ev->field<engine::Point>("pt1");
    const auto* pt2 = ev->field<engine::Point>("pt2");
    const auto* cut1 = ev->field<engine::Point>("cut1");
    const auto* cut2 = ev->field<engine::Point>("cut2");
    ++cutCount_;
    if (cut1 && cut2) showKnife(cutEffectLayer_->globalToLocal(*cut1), cutEffectLayer_->globalToLocal(*cut2));
    if (pt1 && pt2)
        showCrumbs(member_.ingredients[static_cast<std::size_t>(current_)], cutEffectLayer_->globalToLocal(*pt1),
                   cutEffectLayer_->globalToLocal(*pt2));
}

// The weak pointer keeps a waiting callback from holding the object alive, and an object already
// off its parent is left alone.
engine::tween::Callback CutterChop::removal(const std::shared_ptr<engine::DisplayObject>& object) {
    std::weak_ptr<engine::DisplayObject> weak = object;
    return [weak] {
        if (auto o = weak.lock(); o && o->parent()) o->parent()->removeChild(o.get());
    };
}

// Slides a knife clip along the cut, turned by -90 degrees from its direction. From (0, 0) to (0,
// 540) the angle is 90, so the rotation is 0 and the knife runs 540 - 340 = 200 down. A swipe of
// 300 would give -40, which kMinSlash raises to 10 so the knife never runs backwards.
void CutterChop::showKnife(engine::Point cut1, engine::Point cut2) {
    auto knife = engine::Library::main().createClip(member_.look.knifeSymbol);
    if (!knife) return;
    const double dx = cut2.x - cut1.x;
    const double dy = cut2.y - cut1.y;
    const double a = std::atan2(dy, dx);
    const double d = std::max(kMinSlash, std::hypot(dx, dy) - kSlashShorter);
    knife->setMouseEnabled(false);
    knife->setPosition(cut1);
    knife->setRotation(a * kDeg - 90);
    cutEffectLayer_->addChild(knife);
    tweenTo(knife, 0.5, {{"x", cut1.x + d * std::cos(a)}, {"y", cut1.y + d * std::sin(a)}},
            TweenOptions().onComplete(removal(knife)));
}

// Places the effect midway between the two points: a splash turned along the cut, or a burst of
// particles. An ingredient set to particles but without a crumbItem sprays nothing.
void CutterChop::showCrumbs(const CutterChopMember::Ingredient& ing, engine::Point pt1, engine::Point pt2) {
    const engine::Point mid{(pt1.x + pt2.x) / 2, (pt1.y + pt2.y) / 2};
    if (ing.crumb == CutterChopMember::Ingredient::Crumb::Splash) {
        auto splash = engine::Library::main().createClip(ing.splashSymbol);
        if (!splash) return;
        splash->setMouseEnabled(false);
        splash->setPosition(mid);
        splash->setRotation(std::atan2(pt2.y - pt1.y, pt2.x - pt1.x) * kDeg);
        splash->setScaleX(0);
        splash->setScaleY(0);
        cutEffectLayer_->addChild(splash);
        std::weak_ptr<engine::DisplayObject> weak = splash;
        // Second half of the splash: once grown, it fades for a second and is then removed. The
        // lambda holds the splash weakly and checks isDestroyed(), so it starts no tween on a
        // destroyed step.
        auto fade = [this, weak, done = removal(splash)]() {
            if (auto s = weak.lock(); s && !isDestroyed()) tweenTo(s, 1, {{"alpha", 0.1}}, TweenOptions().onComplete(done));
        };
        tweenTo(splash, 0.2, {{"scaleX", 1}, {"scaleY", 1}},
                TweenOptions().onComplete(engine::tween::Callback(std::weak_ptr<CutterChop>(self<CutterChop>()), fade)));
    } else if (ing.crumb == CutterChopMember::Ingredient::Crumb::Particles && ing.crumbItem) {
        auto ps = ParticleSystem::create(*ing.crumbItem, crumbConfig());
        ps->setPosition(mid);
        cutEffectLayer_->addChild(ps);
        ps->start(100);
        // Clears ended bursts before adding one, so the list does not grow with every cut.
        // expired() is tested first, which keeps lock() from being dereferenced when null.
        std::erase_if(crumbs_, [](const auto& w) { return w.expired() || w.lock()->isFinished(); });
        crumbs_.push_back(ps);
    }
}

// Leaving Ready and dropping the listener and the cutter before onIngredientDone_ means no further
// cut can count while the callback runs. With three ingredients, current_ 0 and 1 go on to
// slideOut, and 2 ends the step.
void CutterChop::finishIngredient() {
    state_ = State::Finishing;
    unlistenPress();
    dropCutter();
    run(onIngredientDone_);
    if (isDestroyed()) return;
    if (current_ + 1 >= static_cast<int>(member_.ingredients.size())) {
        state_ = State::Done;
        // The release has already paused the trail; without stopTrailAtEnd it stays paused until
        // onDestroy.
        if (member_.look.stopTrailAtEnd && cutParticle_) cutParticle_->stop();
        if (!member_.labels.end.empty()) LogApp::getInstance()->logEvent(member_.labels.end);
        run(onComplete_);
        return;
    }
    delayedCall(member_.between.waitSec, guard<CutterChop>(&CutterChop::slideOut));
}

// Moves the container rather than the ingredient, so all the pieces it was cut into leave
// together.
void CutterChop::slideOut() {
    tweenTo(container_, member_.between.slideSec, {{"x", container_->x() + member_.between.slideDx}, {"alpha", 0}},
            TweenOptions().onComplete(guard<CutterChop>(&CutterChop::slideIn)));
}

// Swaps the ingredients while the container is at alpha 0, so the change is not seen. The
// container then returns from where slideOut left it to x 0, which brings the new clip to its home
// place.
void CutterChop::slideIn() {
    container_->removeChildren();
    ++current_;
    state_ = State::Entering;
    const auto& ing = member_.ingredients[static_cast<std::size_t>(current_)];
    if (ing.clip) {
        ing.clip->setPosition(ing.home);
        ing.clip->setVisible(true);
        container_->addChild(ing.clip);
    }
    auto then = guard<CutterChop>(&CutterChop::prepare);
    // Without laterHintDelayMs the next ingredient is prepared with no hint; with it, the hint is
    // requested after prepare(), as for the first one.
    if (member_.laterHintDelayMs) {
        const int delay = *member_.laterHintDelayMs;
        then = engine::tween::Callback(std::weak_ptr<CutterChop>(self<CutterChop>()), [this, delay]() {
            if (isDestroyed()) return;
            prepare();
            member_.hint.request(nullptr, delay);
        });
    }
    tweenTo(container_, member_.between.slideSec, {{"x", 0}, {"alpha", 1}}, TweenOptions().onComplete(then));
}

// Detaches onCut before destroying the controller. The reset makes a second call harmless, as when
// onDestroy follows finishIngredient.
void CutterChop::dropCutter() {
    if (!cutCtrller_) return;
    cutCtrller_->removeEventListener(ExCutterController::CUTTER, &CutterChop::onCut, this);
    cutCtrller_->destroy();
    cutCtrller_.reset();
}

// The flag lets this run again without effect and tells prepare() to listen anew for the next
// ingredient.
void CutterChop::unlistenPress() {
    if (pressListening_ && view_) MouseTouch::removeEventListener(*view_, "mouseDown", &CutterChop::onPress, this);
    pressListening_ = false;
}

// Can run in any state, even in the middle of a swipe, so it drops both sets of listeners and the
// cutter. Crumb bursts are held weakly, so only those still alive are destroyed.
void CutterChop::onDestroy() {
    unlistenPress();
    unlistenStage();
    pressed_ = false;
    dropCutter();
    member_.hint.remove();
    if (cutParticle_) cutParticle_->destroy();
    for (auto& w : crumbs_)
        if (auto ps = w.lock()) ps->destroy();
    crumbs_.clear();
}

}  // namespace game
