/*
 * Runs the eating scene as a chain of phases. start() sets up customer and plate and slides the
 * plate in; the end of that tween starts the animal eating, and from there "CustomerEvent" notices
 * drive the reaction, the departure and the closing EAT_EVENT. Each step first checks `phase_`, so
 * a late or repeated notice changes nothing. destroy() cuts the chain at any point, and start()
 * calls it first, so the scene can be played again.
 */
#include "game/ui/Eat.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/events/ExEvent.hpp"
#include "game/support/makeBoundClip.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

constexpr const char* kCustomerEvent = "CustomerEvent";
constexpr const char* kEatSound = "FX_EAT";

// The clip at a path of child names below `from`; null (traced) when a step is missing.
template <std::size_t N>
std::shared_ptr<engine::MovieClip> clipAt(const std::shared_ptr<engine::MovieClip>& from,
                                          const std::array<std::string_view, N>& path) {
    std::shared_ptr<engine::DisplayObject> cur = from;
    std::string where;
    for (std::string_view name : path) {
        // An empty name ends the path, which lets arrays of a fixed size hold shorter paths.
        if (name.empty()) break;
        where += where.empty() ? std::string(name) : "/" + std::string(name);
        auto* container = cur ? cur->asContainer() : nullptr;
        cur = container ? container->getChildByName(name) : nullptr;
        // `where` has grown up to the failing step, so the trace names the first missing clip and
        // not the whole path.
        if (!cur) {
            engine::system::trace("Eat: the plate has no clip '" + where + "'");
            return nullptr;
        }
    }
    auto clip = std::dynamic_pointer_cast<engine::MovieClip>(cur);
    if (!clip) engine::system::trace("Eat: the plate's '" + where + "' is not a clip");
    return clip;
}

// The clip at `path` below the dish `dish` of the plate's content.
std::shared_ptr<engine::MovieClip> dishPart(const std::shared_ptr<engine::MovieClip>& content, std::string_view dish,
                                            const std::array<std::string_view, 3>& path) {
    // The unset slots stay empty: dish "d" with path {"a", "", ""} gives {"d", "a", "", ""}, and
    // clipAt() stops after "d/a".
    std::array<std::string_view, 4> full{dish};
    std::copy(path.begin(), path.end(), full.begin() + 1);
    return clipAt(content, full);
}

}  // namespace

void Eat::bind(engine::Library& library) { library.bindClass<Eat>(SYMBOL); }

std::shared_ptr<Eat> Eat::create() {
    return makeBoundClip<Eat>(SYMBOL, "Eat: symbol 'Eat' missing; the eating scene is empty");
}

void Eat::onCreated() {
    MovieClip::onCreated();
    stop();
    customer_ = getChild<engine::MovieClip>("customer");
    disk_ = getChild<engine::MovieClip>("disk");
    content_ = disk_ ? disk_->getChild<engine::MovieClip>("content") : nullptr;
    if (!customer_ || !content_) {
        // A clip without a symbol name lacks its children without a trace here; start() still
        // refuses to run on it.
        if (!symbolName().empty())
            engine::system::trace("Eat: clip '" + symbolName() + "' lacks 'customer' or 'disk/content'");
        return;
    }
    customer_->stop();
    content_->gotoAndStop(NEUTRAL_DISH);
    // Registered once here and not in start(), so replays do not stack up listeners.
    customer_->addEventListener(kCustomerEvent, &Eat::onCustomerEvent, sharedAs<Eat>());
}

void Eat::start() {
    if (!customer_ || !content_) {
        engine::system::trace("Eat: start() on a scene without its clips; nothing happens");
        return;
    }
    // Clears what an earlier run left going; otherwise its tween could move the plate during the
    // new one.
    destroy();
    // The frame must be chosen before the child is fetched, since the animal is whatever that
    // frame holds at index 0. It is looked up again on every start because the customer may
    // differ.
    customer_->gotoAndStop(GameData::customerIdx);
    animal_ = std::dynamic_pointer_cast<engine::MovieClip>(customer_->getChildAt(0));
    if (!animal_) {
        engine::system::trace("Eat: frame " + std::to_string(customer_->currentFrame()) +
                              " of 'customer' holds no animal clip");
        return;
    }
    animal_->gotoAndStop("eat");
    log("客人开始吃");

    // The neutral frame comes first, so an unknown food id leaves the plate on it and not on the
    // previous dish.
    content_->gotoAndStop(NEUTRAL_DISH);
    if (const DishTable::Row* dish = DishTable::find(GameData::foodIdx)) {
        content_->gotoAndStop(dish->data().plateFrame);
        // Must follow the jump to the plate frame, as it looks for the dish's clips among the
        // content's current children.
        fillPlate(*dish);
    } else {
        engine::system::trace("Eat: no dish for food id " + std::to_string(GameData::foodIdx) +
                              "; the plate stays empty");
    }

    // Set before the tween is made, because onPlateIn() ignores a completion that arrives in any
    // other phase.
    phase_ = Phase::PlateIn;
    // A previous run may have left the disk at or on its way to PLATE_GONE_X, so its position is
    // set afresh.
    disk_->setX(PLATE_START_X);
    plateTween_ = engine::tween::to(disk_, PLATE_SEC, {{"x", PLATE_TABLE_X}},
                                    engine::tween::TweenOptions()
                                        .ease(engine::tween::Ease::backOut(PLATE_OVERSHOOT))
                                        .onComplete({sharedAs<Eat>(), &Eat::onPlateIn}));
}

// The phase is reset last because the steps before it use the old value to decide whether the
// sound and the animal are this run's to stop.
void Eat::destroy() {
    plateTween_.kill();
    served_.kill();
    // Only the sound this scene started (the hall plays the same id).
    if (phase_ == Phase::Eating) SoundCtrller::getInstance()->stopFx(kEatSound);
    if (phase_ != Phase::Idle && phase_ != Phase::Done && animal_) animal_->stop();
    phase_ = Phase::Idle;
}

void Eat::onPlateIn() {
    if (phase_ != Phase::PlateIn) return;
    phase_ = Phase::Eating;
    SoundCtrller::getInstance()->showFxNow(kEatSound);
    if (animal_) animal_->play();
}

void Eat::onCustomerEvent(engine::Event& e) {
    auto* ex = e.as<ExEvent>();
    if (!ex || !animal_) return;
    // Keep the scene alive through its own event (a listener may drop it).
    auto self = sharedAs<Eat>();
    // Empty when the payload has no "action", which then matches no branch. A second "EatComplete"
    // is dropped too, since the first has already moved the phase to Reacting.
    const std::string action = ex->action();
    if (action == "EatComplete" && phase_ == Phase::Eating) {
        react();
    } else if ((action == "HappyComplete" || action == "LaJiaoComplete" || action == "JieMeComplete") &&
               phase_ == Phase::Reacting) {
        leave();
    } else if (action == "LeaveComplete" && phase_ == Phase::Leaving) {
        finish();
    }
}

void Eat::react() {
    phase_ = Phase::Reacting;
    SoundCtrller::getInstance()->stopFx(kEatSound);
    animal_->stop();
    // The plate slides out while the reaction plays, and nothing waits for it. Keeping the handle
    // lets destroy() stop the slide.
    plateTween_ = engine::tween::to(disk_, PLATE_SEC, {{"x", PLATE_GONE_X}});
    // The order decides when both flags are set: "jieme" plays and "lajiao" is skipped.
    if (GameData::hasJieMe) {
        log("吃到芥末");
        animal_->gotoAndPlay("jieme");
    } else if (GameData::hasLaJiao) {
        log("吃到辣椒");
        animal_->gotoAndPlay("lajiao");
    } else {
        log("吃的很开心");
        animal_->gotoAndPlay("happy");
    }
}

void Eat::leave() {
    phase_ = Phase::Leaving;
    animal_->stop();
    log("客人离开");
    // Either flag alone is enough for "leaveAngry". The flags are read again here, so they must
    // keep their values from react() until now.
    animal_->gotoAndPlay(GameData::hasJieMe || GameData::hasLaJiao ? "leaveAngry" : "leave");
}

void Eat::finish() {
    // Done is set before the dispatch, so a listener may call start() or destroy() from its
    // handler; nothing touches the scene's state afterwards.
    phase_ = Phase::Done;
    animal_->stop();
    ExEvent done(EAT_EVENT, ExEvent::Object{{"action", std::string(COMPLETE)}});
    dispatchEvent(done);
}

void Eat::fillPlate(const DishTable::Row& row) {
    auto dish = clipAt(content_, std::array<std::string_view, 1>{row.plateDish});
    if (!dish) return;
    // Parts without a frame are left as they are, and a part that cannot be found is traced and
    // skipped while the rest are still set.
    for (const auto& part : row.eat.parts)
        if (part.frame)
            if (auto clip = dishPart(content_, row.plateDish, part.path)) clip->gotoAndStop(*part.frame);
    if (!row.eat.wipe.empty()) {
        auto wipe = dishPart(content_, row.plateDish, {row.eat.wipe});
        auto wiped = dishPart(content_, row.plateDish, {row.eat.wiped});
        // The mask is applied only when both clips exist; with one missing, the dish shows without
        // the wipe.
        if (wipe && wiped) {
            wipe->gotoAndPlay(1);
            wiped->mask = wipe;
        }
    }
    // The hook's handle is kept so that destroy() can kill whatever it started.
    if (row.eat.hook) served_ = row.eat.hook(dish);
}

void Eat::log(std::string_view label) { LogApp::getInstance()->logEvent(label); }

}  // namespace game
