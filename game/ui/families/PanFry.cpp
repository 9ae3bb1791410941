/*
 * Chains four smaller tools into one frying step: the stove lets the pack in, the landed pack
 * gives the butter, the melted butter brings the food and then the spatula, and the spatula fries.
 * The tools are built together, but each is started only when the one before has reported back and
 * the entry tweens between them have ended. Nothing moves until arm() is called.
 */
#include "game/ui/families/PanFry.hpp"

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/tween/Ease.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
}  // namespace

std::shared_ptr<PanFry> PanFry::create(std::shared_ptr<engine::MovieClip> view, PanFryMember member,
                                       std::weak_ptr<SubTaskBase> step, engine::tween::Callback onFried) {
    auto f = std::make_shared<PanFry>(Key{}, std::move(view), std::move(member), std::move(step), std::move(onFried));
    // setUp() hands out callbacks bound to this object, so it has to wait until the shared pointer
    // exists.
    f->setUp();
    return f;
}

PanFry::PanFry(Key, std::shared_ptr<engine::MovieClip> view, PanFryMember member, std::weak_ptr<SubTaskBase> step,
               engine::tween::Callback onFried)
    : StepFamily(std::move(view)), member_(std::move(member)), step_(std::move(step)), onFried_(std::move(onFried)) {}

void PanFry::setUp() {
    stove_ = StoveSwitch::create(view_, member_.stove, guard<PanFry>(&PanFry::onStoveOn));
    ReleaseDrop::Hooks packHooks;
    packHooks.onArrived = guard<PanFry>(&PanFry::onPackLanded);
    pack_ = ReleaseDrop::create(view_, member_.pack, std::move(packHooks));
    melt_ = ButterMelt::create(view_, member_.melt, guard<PanFry>(&PanFry::onMelted));
    fry_ = SpatulaFry::create(view_, member_.fry, guard<PanFry>(&PanFry::onFried));
}

// The phase is kept twice: phase_ is what tick() reads, and the owning step gets a copy while it
// lives. step_ is weak, so the frying does not keep its owner alive.
void PanFry::setPhase(int p) {
    phase_ = p;
    if (auto s = step_.lock(); s && !s->isDestroyed()) s->step = p;
}

void PanFry::arm() {
    // stove_ is used without a null test, which relies on create() having run setUp().
    if (!isDestroyed()) stove_->arm();
}

void PanFry::onStoveOn() {
    const auto& pack = member_.pack.clip;
    if (!pack) return;
    pack->setX(member_.pack.home.x + member_.packEntryDx);
    pack->setVisible(true);
    tweenTo(pack, 0.5, {{"x", member_.pack.home.x}},
            TweenOptions().ease(Ease::backOut(1.2)).onComplete(guard<PanFry>(&PanFry::onPackIn)));
}

void PanFry::onPackIn() { pack_->enable(); }

void PanFry::onPackLanded() {
    if (member_.pack.clip) member_.pack.clip->removeFromParent();
    // With no butter to move there is no tween to wait for, so the melting starts directly.
    if (!member_.tipping.clip || !member_.tipping.butter) {
        onButterIn();
        return;
    }
    member_.tipping.clip->setVisible(true);
    tweenTo(member_.tipping.butter, member_.tipping.butterSec,
            {{"x", member_.tipping.butterTo.x},
             {"y", member_.tipping.butterTo.y},
             {"scaleX", member_.tipping.butterScale},
             {"scaleY", member_.tipping.butterScale}},
            TweenOptions().onComplete(guard<PanFry>(&PanFry::onButterIn)));
}

void PanFry::onButterIn() {
    if (member_.tipping.clip) member_.tipping.clip->removeFromParent();
    setPhase(MELTING);
    melt_->begin();
}

void PanFry::onMelted() {
    setPhase(FOOD_IN);
    const auto& food = member_.food.clip;
    // The chain needs the food clip to go on: onFoodIn(), which brings the spatula, is reached
    // only from this tween.
    if (!food) return;
    // y grows downwards, so the food starts above its place and falls: a homeY of 500 and a dropDy
    // of 200 start it at 300.
    food->setY(member_.food.homeY - member_.food.dropDy);
    food->setVisible(true);
    tweenTo(food, member_.food.sec, {{"y", member_.food.homeY}},
            TweenOptions().delay(member_.food.delaySec).onComplete(guard<PanFry>(&PanFry::onFoodIn)));
}

void PanFry::onFoodIn() {
    const auto& spatula = member_.fry.tool;
    if (!spatula) return;
    const auto& home = member_.spatula.home;
    spatula->setPosition(home.x + member_.spatula.entryDx, home.y);
    spatula->setVisible(true);
    spatula->setMouseEnabled(false);
    // The flag above covers the spatula itself; a container's children could still take the press,
    // so they are switched off as well.
    if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(spatula.get())) c->setMouseChildren(false);
    tweenTo(spatula, 0.5, {{"x", home.x}},
            TweenOptions().ease(Ease::backOut(member_.spatula.overshoot)).onComplete(guard<PanFry>(&PanFry::onSpatulaIn)));
}

void PanFry::onSpatulaIn() {
    setPhase(FRYING);
    // The frying starts from a point in the view's coordinates, so the last melt point goes
    // through toView() first, while the spatula's home is used as it is.
    const engine::Point start = member_.spatula.fryFromLastMelt
                                    ? toView(melt_->lastMovePt())
                                    : engine::Point{member_.spatula.home.x, member_.spatula.home.y};
    fry_->begin(start);
}

void PanFry::tick(const TickInfo& info) {
    // The phase test keeps time from reaching fry_ before its begin() and after END.
    if (!isDestroyed() && phase_ == FRYING) fry_->tick(info);
}

void PanFry::onFried() {
    // Set before the callback, so whatever it calls already finds the step in END.
    setPhase(END);
    run(onFried_);
}

void PanFry::onDestroy() {
    // The tools are objects of their own and do not end with this one unless told to; the null
    // test covers a destroy before setUp().
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{stove_, pack_, melt_, fry_})
        if (f) f->destroy();
}

}  // namespace game
