/*
 * Provides what cooking steps share around one view: child lookup, property setting, star effects,
 * guarded pointer listeners and the ending. taskComplete() shuts off input and plays a sound, and
 * the sound's callback sends COMPLETE through realEnd(). Ended and destroyed are separate states:
 * an ended step ignores the pointer but can still report completion, while a destroyed one does
 * neither.
 */
#include "game/ui/base/SubTaskBase.hpp"

#include <algorithm>

#include "engine/library/Library.hpp"
#include "engine/system/Random.hpp"
#include "engine/system/Trace.hpp"
#include "game/MouseTouch.hpp"
#include "game/TPL_STAR_EFFECT1.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/support/StepInput.hpp"

namespace game {

namespace {
std::string viewName(const engine::MovieClip* view) {
    if (!view) return "(none)";
    return view->name().empty() ? view->symbolName() : view->name();
}
}  // namespace

SubTaskBase::SubTaskBase(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : view(std::move(view)), extraData(std::move(extraData)) {}

SubTaskBase::~SubTaskBase() = default;

void SubTaskBase::destroy() {
    // Stands before the destroyed test, so the effects are stopped on repeated calls too.
    SoundCtrller::getInstance()->stopAllFxs();
    if (!markDestroyed()) return;
    releaseOwned();
    // Reaches delayed calls aimed at this step that were not registered through OwnerBase.
    // shared_from_this() needs a living shared owner, so destroy() cannot be called from the
    // destructor.
    engine::tween::TweenManager::global().killDelayedCallsTo(shared_from_this());
    // Runs last and once, when the owned tweens and listeners are already gone.
    onDestroy();
}

void SubTaskBase::showStarsAt(engine::Point pt, bool withFx) {
    if (!view) return;
    auto stars = engine::Library::main().create<engine::MovieClip>(TPL_STAR_EFFECT1::SYMBOL);
    if (stars) {
        stars->setMouseEnabled(false);
        stars->setMouseChildren(false);
        stars->setPosition(pt);
        view->addChild(stars);
    }
    if (withFx) {
        const char* voice = engine::system::Random::global().next() < 0.5 ? "sd_great1" : "sd_great2";
        SoundCtrller::getInstance()->showFx(voice, 1, {}, false);
    }
}

void SubTaskBase::retrieveView(std::initializer_list<ViewField> fields) {
    for (const ViewField& f : fields) {
        std::shared_ptr<engine::DisplayObject> child = view ? view->getChildByName(f.name()) : nullptr;
        if (!child) {
            engine::system::trace("SubTaskBase: view '" + viewName(view.get()) + "' has no child '" + f.name() +
                                  "'");
        }
        // Called with null for a missing child as well. A failure is only traced and the loop goes
        // on, so one wrong name does not keep later fields from being filled.
        if (!f.assign(child)) {
            engine::system::trace("SubTaskBase: child '" + f.name() + "' of view '" + viewName(view.get()) +
                                  "' is not of the expected class");
        }
    }
}

void SubTaskBase::savePlace(const engine::DisplayObject* object) {
    if (!object) return;
    // The name is the key: a second object of the same name, or another unnamed one, replaces the
    // earlier place. Scale is not kept.
    posObj[object->name()] = Place{object->x(), object->y(), object->rotation()};
}

void SubTaskBase::hide(engine::DisplayObject* object) {
    if (object) object->setVisible(false);
}

void SubTaskBase::setProps(const std::shared_ptr<engine::DisplayObject>& object,
                           std::initializer_list<std::pair<std::string_view, PropValue>> props) {
    if (!object) return;
    for (const auto& [key, value] : props) {
        // "dx" and "dy" add to the current position, so applying the same list twice moves the
        // object twice: from x 100, a "dx" of 20 gives 120, then 140.
        if (key == "dx") {
            object->setX(object->x() + value.number());
        } else if (key == "dy") {
            object->setY(object->y() + value.number());
        } else if (key == "visible") {
            object->setVisible(value.flag());
        } else if (key == "mouseEnabled") {
            object->setMouseEnabled(value.flag());
        } else if (key == "mouseChildren") {
            if (auto* c = object->asContainer()) c->setMouseChildren(value.flag());
        } else if (!object->setNumber(key, value.number())) {
            engine::system::trace("SubTaskBase: setProps has no property '" + std::string(key) + "' on '" +
                                  object->name() + "'");
        }
    }
}

void SubTaskBase::taskComplete() {
    // Input has to end before the sound starts, or the player could go on working the step while
    // it plays.
    endInput();
    // The callback holds the step weakly, so a step dropped during the sound is not kept alive by
    // it.
    SoundCtrller::getInstance()->showFx(COMPLETE_SOUND, 1, engine::tween::Callback(weakSelf<SubTaskBase>(), [](SubTaskBase& s) { s.realEnd(); }), true);
}

void SubTaskBase::endInput() {
    if (ended_) return;
    // Set before the view test, so listenPointer() handlers fall silent even in a step without a
    // view.
    ended_ = true;
    if (!view) return;
    StepInput::end(view);
    view->setMouseChildren(false);
    view->setMouseEnabled(false);
}

void SubTaskBase::realEnd() {
    // The step may have been destroyed while the sound was playing.
    if (isDestroyed()) return;
    dispatchEvent(engine::Event(engine::Event::COMPLETE));
}

void SubTaskBase::listenPointer(const std::shared_ptr<engine::DisplayObject>& target,
                                std::string_view mouseEventName,
                                std::function<void(engine::PointerEvent&)> handler) {
    if (!target || isDestroyed()) return;
    std::weak_ptr<SubTaskBase> weak = weakSelf<SubTaskBase>();
    auto id = MouseTouch::addEventListener(*target, mouseEventName, weak,
                                           [weak, h = std::move(handler)](engine::Event& e) {
                                               // The strong reference lasts until the handler
                                               // returns, so the handler may drop the step's last
                                               // outside owner. The state is tested at each event,
                                               // which also stops events that arrive after the
                                               // ending but before the listener is removed.
                                               auto self = weak.lock();
                                               if (!self || self->isDestroyed() || self->hasEnded()) return;
                                               if (auto* p = e.as<engine::PointerEvent>()) h(*p);
                                           });
    // Hands the listener to OwnerBase, so that releaseOwned() in destroy() removes it from the
    // target.
    ownPointerListener(target, mouseEventName, id);
}

}  // namespace game
