#include "game/ui/families/SauceChoice.hpp"

#include <cmath>
#include <string>

#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/library/Library.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/ExMath.hpp"
#include "game/LogApp.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/vo/GameData.hpp"
#include "game/support/StepInput.hpp"

namespace game {

namespace {
using engine::tween::TweenOptions;
}  // namespace

// Set-up is a second stage because it registers listeners through self(), which needs a shared_ptr
// that already owns the object; the constructor is too early for that.
std::shared_ptr<SauceChoice> SauceChoice::create(std::shared_ptr<engine::MovieClip> view, SauceChoiceMember member,
                                                 engine::tween::Callback onDone) {
    auto s = std::make_shared<SauceChoice>(Key{}, std::move(view), std::move(member), std::move(onDone));
    s->setUp();
    return s;
}

SauceChoice::SauceChoice(Key, std::shared_ptr<engine::MovieClip> view, SauceChoiceMember member,
                         engine::tween::Callback onDone)
    : StepFamily(std::move(view)), member_(std::move(member)), onDone_(std::move(onDone)) {}

// Looks the tool up by name, so choice 2 is the child "t2". Gives null without a tool row, and
// callers test the result before using it.
std::shared_ptr<engine::DisplayObject> SauceChoice::tool(int n) const {
    return member_.tools ? member_.tools->getChildByName("t" + std::to_string(n)) : nullptr;
}

void SauceChoice::setUp() {
    if (member_.sauceLayer) member_.sauceLayer->gotoAndStop(NONE_FRAME);
    if (member_.pourer) {
        member_.pourer->gotoAndStop(NONE_FRAME);
        member_.pourer->setMouseEnabled(false);
        member_.pourer->setMouseChildren(false);
    }
    // Without a supplied layer, an input-free one is made and stored in member_, so the other
    // methods need not know where it came from. It goes at the dish's index plus one, for example
    // 4 for a dish at 3; a negative index puts it on top of all children.
    if (!member_.blobLayer && view_) {
        auto layer = std::make_shared<engine::Sprite>();
        layer->setName("container");
        layer->setMouseEnabled(false);
        layer->setMouseChildren(false);
        if (member_.dish) {
            layer->setPosition(member_.dish->x(), member_.dish->y());
            const int at = view_->getChildIndex(member_.dish.get());
            view_->addChildAt(layer, at < 0 ? view_->numChildren() : at + 1);
        } else {
            view_->addChild(layer);
        }
        member_.blobLayer = layer;
    }
    if (member_.btnDone) {
        member_.btnDone->setVisible(false);
        // Remembered so that onDestroy() removes this listener only if it was added.
        doneListening_ = true;
        MouseTouch::addEventListener(*member_.btnDone, "click", &SauceChoice::onDoneTap, self<SauceChoice>());
    }
    step_ = Step::Select;
    std::weak_ptr<SauceChoice> weak = self<SauceChoice>();
    for (int n = 1; n <= member_.choice.count; ++n) {
        auto t = tool(n);
        if (!t) continue;
        // The listener holds only a weak pointer, so the tools do not keep the family alive. The
        // id is kept because a lambda, unlike a method pointer, cannot be named again for its
        // removal. Presses already arrive during the intro; pick() turns them down until
        // toolsEnabled_ is set.
        const auto id = MouseTouch::addEventListener(*t, "mouseDown", weak, [weak, n](engine::Event& e) {
            auto s = weak.lock();
            auto* pe = dynamic_cast<engine::PointerEvent*>(&e);
            if (s && pe && !s->isDestroyed()) s->pick(n, *pe);
        });
        toolListeners_.emplace_back(t, id);
    }
}

void SauceChoice::begin() {
    if (isDestroyed()) return;
    if (member_.tools) {
        // The current x is taken as the home position before the row is shifted, so the row must
        // stand at its final place when begin() is called. A row at 200 with toolsDx -1000 starts
        // from -800 and travels back to 200.
        const double x = member_.tools->x();
        member_.tools->setX(x + member_.intro.toolsDx);
        engine::tween::Props props{{"x", x}};
        // Has to come before props is moved into the tween, since it may append the alpha target.
        fadeIn(*member_.tools, props);
        TweenOptions opts;
        opts.delay(member_.intro.toolsDelaySec).onComplete(guard<SauceChoice>(&SauceChoice::onToolsIn));
        if (member_.intro.toolsEase) opts.ease(*member_.intro.toolsEase);
        tweenTo(member_.tools, member_.intro.toolsSec, std::move(props), opts);
    } else {
        // With no row to wait for, the start label and the enabling happen at once, inside
        // begin().
        onToolsIn();
    }
    if (member_.intro.dishDy && member_.dish) {
        const double y = member_.dish->y();
        member_.dish->setY(y + *member_.intro.dishDy);
        engine::tween::Props props{{"y", y}};
        fadeIn(*member_.dish, props);
        TweenOptions opts;
        opts.delay(member_.intro.dishDelaySec);
        if (member_.intro.dishEase) opts.ease(*member_.intro.dishEase);
        // The dish has its own delay and ease but shares toolsSec as its duration.
        tweenTo(member_.dish, member_.intro.toolsSec, std::move(props), opts);
    }
}

void SauceChoice::fadeIn(engine::DisplayObject& object, engine::tween::Props& props) const {
    if (!member_.intro.fromAlpha) return;
    object.setAlpha(*member_.intro.fromAlpha);
    object.setVisible(true);
    props.push_back({"alpha", 1});
}

void SauceChoice::onToolsIn() {
    if (!member_.labels.start.empty()) LogApp::getInstance()->logEvent(member_.labels.start);
    toolsEnabled_ = true;
}

// Accepts a press only in Select with the tools enabled, so a second finger cannot pick while a
// pourer is held or flying back. The result and the flags are written here, before any sauce is
// poured.
void SauceChoice::pick(int n, engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (!toolsEnabled() || step_ != Step::Select) return;
    if (auto t = tool(n)) t->setVisible(false);
    if (member_.blobLayer) member_.blobLayer->removeChildren();
    auto& pourer = member_.pourer;
    if (pourer) engine::tween::killTweensOf(pourer);
    choice_ = n;
    if (member_.choice.write) member_.choice.write(n);
    if (member_.sauceLayer) {
        member_.sauceLayer->gotoAndStop(n);
        member_.sauceLayer->setVisible(true);
        // The new sauce starts invisible and gains alphaStep per tick in the zone; at the default
        // 0.01 it takes about 100 ticks to become opaque.
        member_.sauceLayer->setAlpha(0);
    }
    // Both flags are assigned on each pick, so a new choice also clears the old one. With the
    // defaults, n = 2 sets only the first, n = 3 only the second and n = 1 neither.
    GameData::hasLaJiao = n == member_.choice.chili;
    GameData::hasJieMe = n == member_.choice.mustard;
    const engine::Point p = toView({e.stageX, e.stageY});
    if (pourer) {
        pourer->gotoAndStop(n);
        pourer->setRotation(member_.pour.pickRotation);
        pourer->setPosition(p);
        pourer->setVisible(true);
    }
    // A mouse has no id to match and stores -1; onMove() and onRelease() compare ids only for
    // touch events.
    touchId_ = e.isTouch() ? e.pointId() : -1;
    step_ = Step::Dao;
    daoState_ = CARRYING;
    mousePt_ = p;
    // Fixes the point the release flies back to. The tool's place is converted with positionIn()
    // because the tool sits inside the row while the pourer has another parent; without a tool or
    // pourer the press point serves.
    if (member_.release.toTool) {
        auto t = tool(n);
        lastPos_ = t && pourer ? positionIn(*t, *pourer) : p;
    } else {
        lastPos_ = p;
    }
    toolsEnabled_ = false;
    // The button stays visible from the first pick until Done, so this test lets the pop-up and
    // its hint happen once.
    if (member_.btnDone && !member_.btnDone->visible()) {
        member_.btnDone->setVisible(true);
        member_.btnDone->setScaleX(0);
        member_.btnDone->setScaleY(0);
        tweenTo(member_.btnDone, 0.5, {{"scaleX", 1}, {"scaleY", 1}},
                TweenOptions().ease(engine::tween::Ease::backOut(1.5)));
        doneHint_ = DouDongHint::create(member_.btnDone, member_.done.pulseDelayMs);
    }
    // Choice 1 reads index 0. A list shorter than the number of choices is allowed and simply logs
    // nothing for the rest.
    if (static_cast<std::size_t>(n - 1) < member_.labels.picks.size() && !member_.labels.picks[n - 1].empty())
        LogApp::getInstance()->logEvent(member_.labels.picks[n - 1]);
    if (!member_.pour.loopSound.empty()) SoundCtrller::getInstance()->showFxNow(member_.pour.loopSound, 0);
    listenStage(&SauceChoice::onMove, &SauceChoice::onRelease);
}

// Only records the position; the pourer itself is moved in tick().
void SauceChoice::onMove(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (isDestroyed() || step_ != Step::Dao) return;
    if (e.isTouch() && e.pointId() != touchId_) return;
    mousePt_ = toView({e.stageX, e.stageY});
}

bool SauceChoice::inZone() const {
    const auto& pourer = *member_.pourer;
    const engine::Point c = member_.dish ? positionIn(*member_.dish, pourer) : engine::Point{};
    return std::hypot(pourer.x() - c.x, pourer.y() - c.y) < member_.pour.zoneRadius && pourer.y() < member_.pour.zoneMaxY &&
           pourer.y() > member_.pour.zoneMinY;
}

void SauceChoice::tick(const TickInfo&) {
    if (isDestroyed() || step_ != Step::Dao || !member_.pourer) return;
    auto& pourer = member_.pourer;
    // The move comes before the zone test, which reads the pourer's own position and would
    // otherwise lag one tick behind the finger.
    pourer->setPosition(mousePt_);
    if (inZone()) {
        // The tilt tween starts only on the change of state; starting it on each tick would keep
        // resetting it.
        if (daoState_ == CARRYING) {
            daoState_ = POURING;
            engine::tween::killTweensOf(pourer);
            tweenTo(pourer, member_.pour.tiltSec, {{"rotation", member_.pour.rotation}});
        }
        dropBlob();
        if (member_.sauceLayer) member_.sauceLayer->setAlpha(member_.sauceLayer->alpha() + member_.pour.alphaStep);
    } else if (daoState_ == POURING) {
        daoState_ = CARRYING;
        engine::tween::killTweensOf(pourer);
        tweenTo(pourer, member_.pour.tiltSec, {{"rotation", member_.pour.carryRotation}});
    }
}

void SauceChoice::dropBlob() {
    if (!member_.blobLayer || !view_) return;
    auto blob = engine::Library::main().createClip(member_.blob.symbol);
    if (!blob) return;
    // Takes the sauce from the pourer's frame, which pick() set to the choice.
    blob->gotoAndStop(member_.pourer->currentFrame());
    blob->setMouseEnabled(false);
    const engine::Point at{mousePt_.x + member_.blob.offset.x, mousePt_.y + member_.blob.offset.y};
    // The offset is applied in view coordinates, then converted through global ones, because a
    // supplied blob layer may have a different origin or scale than the view.
    blob->setPosition(member_.blobLayer->globalToLocal(view_->localToGlobal(at)));
    blob->setAlpha(member_.blob.alpha);
    blob->setScaleX(member_.blob.startScale);
    blob->setScaleY(member_.blob.startScale);
    member_.blobLayer->addChild(blob);
    // Varies the final size from blob to blob. With the defaults, a random value of 0 gives 0.6 +
    // 0.5 * 0.3 = 0.75.
    const double to = member_.blob.scale + (ExMath::getRandom() + 0.5) * member_.blob.scaleSpread;
    std::weak_ptr<engine::MovieClip> weakBlob = blob;
    const double fadeSec = member_.blob.fadeSec;
    // A blob that has faded into the sauce layer shows nothing any more and
    // leaves, so a pourer held for minutes keeps about one blob's lifetime of
    // blobs, not one per tick since the pick.
    auto gone = engine::tween::Callback([weakBlob] {
        if (auto b = weakBlob.lock()) b->removeFromParent();
    });
    // Growing leads to fading and fading to removal, so a blob lives for growSec + fadeSec, one
    // second by default. The blob is held weakly, as a new pick may have emptied the layer in the
    // meantime.
    auto fade = engine::tween::Callback(std::weak_ptr<SauceChoice>(self<SauceChoice>()), [this, weakBlob, fadeSec, gone] {
        if (auto b = weakBlob.lock(); b && !isDestroyed())
            tweenTo(b, fadeSec, {{"alpha", 0}}, TweenOptions().onComplete(gone));
    });
    tweenTo(blob, member_.blob.growSec, {{"scaleX", to}, {"scaleY", to}}, TweenOptions().onComplete(fade));
}

void SauceChoice::onRelease(engine::PointerEvent& e) {
    if (isDestroyed()) return;
    if (e.isTouch() && e.pointId() != touchId_) return;
    // The loop ends with the holding finger, also after Done.
    if (!member_.pour.loopSound.empty()) SoundCtrller::getInstance()->stopFx(member_.pour.loopSound);
    // Sound and listeners are dealt with before the tests below, so they also end when the step is
    // over or Done was tapped during the hold.
    unlistenStage();
    if (StepInput::ended(view_.get()) || step_ != Step::Dao) return;
    // Leaving Dao stops tick() from pulling the pourer back to the finger during its flight home.
    step_ = Step::Stop;
    auto& pourer = member_.pourer;
    engine::tween::killTweensOf(pourer);
    engine::tween::Props props{{"x", lastPos_.x}, {"y", lastPos_.y}};
    if (member_.release.rotation) props.push_back({"rotation", *member_.release.rotation});
    tweenTo(pourer, member_.release.sec, std::move(props),
            TweenOptions().onComplete(guard<SauceChoice>(&SauceChoice::onReturned)));
}

void SauceChoice::onReturned() {
    // The frame still names the tool that was taken, so it must be read before the pourer is reset
    // to the empty frame.
    if (auto t = tool(member_.pourer->currentFrame())) t->setVisible(true);
    member_.pourer->gotoAndStop(NONE_FRAME);
    if (done_) return;
    step_ = Step::Select;
    toolsEnabled_ = true;
}

void SauceChoice::onDoneTap(engine::Event&) {
    if (StepInput::ended(view_.get())) return;
    if (isDestroyed() || done_ || !member_.btnDone || !member_.btnDone->visible()) return;
    done_ = true;
    member_.btnDone->setVisible(false);
    if (doneHint_) doneHint_->stop();
    toolsEnabled_ = false;
    // Leaving Dao ends the pouring even with the finger still down; done_ keeps pick() from
    // accepting another press.
    step_ = Step::Select;
    if (member_.pourer) {
        engine::tween::killTweensOf(member_.pourer);
        member_.pourer->setVisible(false);
    }
    // Shows the sauce in full however briefly it was poured.
    if (member_.sauceLayer) member_.sauceLayer->setAlpha(1);
    if (member_.tools) {
        TweenOptions opts;
        if (member_.done.exitEase) opts.ease(*member_.done.exitEase);
        tweenTo(member_.tools, member_.done.exitSec, {{"x", member_.tools->x() + member_.done.exitDx}, {"alpha", 0}}, opts);
    }
    // dishExitX is an absolute x, whereas exitDx above is added to the row's current x.
    if (member_.done.dishExitX && member_.dish) tweenTo(member_.dish, member_.done.exitSec, {{"x", *member_.done.dishExitX}});
    if (!member_.labels.end.empty()) LogApp::getInstance()->logEvent(member_.labels.end);
    // Runs last, when the family's own state is already final; done_ ensures it runs once.
    run(onDone_);
}

void SauceChoice::onDestroy() {
    unlistenStage();
    // A tool that no longer exists is skipped, since the list holds weak pointers.
    for (auto& [t, id] : toolListeners_)
        if (auto o = t.lock()) MouseTouch::removeEventListener(*o, "mouseDown", id);
    toolListeners_.clear();
    if (doneListening_ && member_.btnDone)
        MouseTouch::removeEventListener(*member_.btnDone, "click", &SauceChoice::onDoneTap, this);
    doneListening_ = false;
    if (doneHint_) doneHint_->stop();
}

}  // namespace game
