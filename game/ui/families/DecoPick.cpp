/*
 * Runs the topping choice as a gate around one flag, choosing_, while the layer's current frame
 * tells what is picked now. begin() attaches the list and Done handlers, and onReady() opens the
 * gate once the entrance is over. List events then move the frame and bring or hide Done along
 * with it. A Done tap closes the gate and copies the frame into recorded_ before the callback
 * runs, and next() opens it again for another round. begin() must come first, as nothing else
 * attaches the handlers.
 */
#include "game/ui/families/DecoPick.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/MouseTouch.hpp"
#include "game/events/ExEvent.hpp"
#include "game/support/StepInput.hpp"

namespace game {

std::shared_ptr<DecoPick> DecoPick::create(std::shared_ptr<engine::MovieClip> view, DecoPickMember member,
                                           engine::tween::Callback onDone) {
    return std::make_shared<DecoPick>(Key{}, std::move(view), std::move(member), std::move(onDone));
}

DecoPick::DecoPick(Key, std::shared_ptr<engine::MovieClip> view, DecoPickMember member, engine::tween::Callback onDone)
    : StepFamily(std::move(view)), member_(std::move(member)), onDone_(std::move(onDone)) {}

void DecoPick::begin() {
    if (isDestroyed()) return;
    if (member_.list) {
        member_.list->show();
        auto me = self<DecoPick>();
        member_.list->addEventListener(DecoPickList::DECO, &DecoPick::onDeco, me);
        member_.list->addEventListener(DecoPickList::DROP, &DecoPick::onDrop, me);
    }
    if (member_.layer) member_.layer->gotoAndStop(member_.noneFrame);
    if (member_.done.btn) {
        member_.done.btn->setVisible(false);
        MouseTouch::addEventListener(*member_.done.btn, "click", &DecoPick::onDoneTap, self<DecoPick>());
    }
    // Tells onDestroy() that there are handlers to detach; if begin() never got this far, the list
    // and Done are left alone there.
    listening_ = true;
    view_->setMouseChildren(false);
    delayedCall(member_.readySec, guard<DecoPick>(&DecoPick::onReady));
}

void DecoPick::onReady() {
    if (!member_.startLabel.empty()) LogApp::getInstance()->logEvent(member_.startLabel);
    view_->setMouseChildren(true);
    choosing_ = true;
}

// Without a layer this reports the none frame, so onDoneTap() stops at its frame test and nothing
// is recorded.
int DecoPick::shownFrame() const { return member_.layer ? member_.layer->currentFrame() : member_.noneFrame; }

void DecoPick::show(int frame) {
    if (member_.layer) member_.layer->gotoAndStop(frame);
}

void DecoPick::onDeco(engine::Event& e) {
    if (StepInput::ended(view_.get())) return;
    auto* ev = dynamic_cast<ExEvent*>(&e);
    const int* f = ev ? ev->data<int>() : nullptr;
    if (!choosing_ || !f || *f < 1 || *f > member_.toppings) return;
    // With 8 toppings and none frame 9, a tap on 3 shows frame 3 and a second tap on 3 returns to
    // 9. A tap on 5 while 3 shows just swaps the frame, as Done is already visible.
    if (shownFrame() == *f) {
        show(member_.noneFrame);
        hideDone();
        return;
    }
    show(*f);
    bringDone();
}

void DecoPick::onDrop(engine::Event& e) {
    if (StepInput::ended(view_.get())) return;
    auto* ev = dynamic_cast<ExEvent*>(&e);
    if (!ev) return;
    const auto* item = ev->field<std::shared_ptr<engine::DisplayObject>>("item");
    const int* idx = ev->field<int>("idx");
    if (!item || !*item) return;
    const auto copy = *item;
    if (choosing_ && idx && *idx >= 1 && *idx <= member_.toppings && member_.product && view_->stage()) {
        // Both rectangles are taken in stage coordinates so that they can be compared whatever the
        // parents are; any overlap of the bounds counts as a hit.
        const engine::Rect a = copy->getBounds(view_->stage());
        const engine::Rect b = member_.product->getBounds(view_->stage());
        if (a.intersects(b)) {
            show(*idx);
            bringDone();
        }
    }
    // Reached after a miss, a bad number or a drop made while not choosing as well, so the copy
    // goes in those cases too.
    copy->removeFromParent();
}

void DecoPick::bringDone() {
    const auto& done = member_.done.btn;
    if (!done || done->visible()) return;
    // Stopping a pulse kills every tween of Done: before the slide-in.
    if (doneHint_) doneHint_->stop();
    // The shift is relative but the target is absolute: from x 900 with entryDx 300 the button
    // starts at 1200, and it ends at homeX even if an earlier slide was cut short.
    done->setX(done->x() + member_.done.entryDx);
    done->setVisible(true);
    tweenTo(done, member_.done.entrySec, {{"x", member_.done.homeX}},
            engine::tween::TweenOptions().ease(engine::tween::Ease::backOut(1)));
    doneHint_ = DouDongHint::create(done, member_.done.pulseDelayMs);
}

void DecoPick::hideDone() {
    const auto& done = member_.done.btn;
    if (!done) return;
    done->setVisible(false);
    if (doneHint_) doneHint_->stop();
    doneHint_.reset();
    engine::tween::killTweensOf(done);
}

void DecoPick::setListInput(bool on) {
    if (!member_.list) return;
    member_.list->setMouseEnabled(on);
    member_.list->setMouseChildren(on);
}

void DecoPick::onDoneTap(engine::PointerEvent&) {
    if (StepInput::ended(view_.get())) return;
    if (!choosing_ || !member_.done.btn || !member_.done.btn->visible()) return;
    if (shownFrame() == member_.noneFrame) return;
    // Cleared before onDone_ runs, because next() returns at once while this is still true.
    choosing_ = false;
    recorded_ = shownFrame();
    if (doneHint_) doneHint_->stop();
    doneHint_.reset();
    member_.done.btn->setVisible(false);
    setListInput(false);
    run(onDone_);
}

void DecoPick::next() {
    if (isDestroyed() || choosing_) return;
    show(member_.noneFrame);
    setListInput(true);
    choosing_ = true;
}

void DecoPick::onDestroy() {
    choosing_ = false;
    if (doneHint_) doneHint_->stop();
    doneHint_.reset();
    if (!listening_) return;
    listening_ = false;
    if (member_.list) {
        member_.list->removeEventListener(DecoPickList::DECO, &DecoPick::onDeco, this);
        member_.list->removeEventListener(DecoPickList::DROP, &DecoPick::onDrop, this);
        member_.list->destroy();
    }
    if (member_.done.btn) MouseTouch::removeEventListener(*member_.done.btn, "click", &DecoPick::onDoneTap, this);
}

}  // namespace game
