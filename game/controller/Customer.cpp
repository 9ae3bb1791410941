/*
 * Turns calls from its owner into frame moves of the animal clip inside the holder, and the
 * animal's reports into events of its own. setCustomer picks the holder frame and caches the
 * animal found there in customer_, which the later movement calls act on; with no animal they
 * leave the clip step out. Reports enter through onCustomerEvent and leave through send.
 */
#include "game/controller/Customer.hpp"

#include <string>

#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/events/ExEvent.hpp"
#include "game/vo/GameData.hpp"

namespace game {

std::shared_ptr<Customer> Customer::create(std::shared_ptr<engine::MovieClip> view) {
    auto c = std::make_shared<Customer>(Key{}, std::move(view));
    // Registered here and not in the constructor, because the listener needs a shared_ptr to the
    // controller, which does not exist until make_shared returns.
    if (c->view_) c->view_->addEventListener(CUSTOMER_EVENT, &Customer::onCustomerEvent, c);
    return c;
}

Customer::Customer(Key, std::shared_ptr<engine::MovieClip> view) : view_(std::move(view)) {
    if (!view_) {
        engine::system::trace("Customer: no customer view");
        return;
    }
    view_->stop();
    // The holder stays transparent until setCustomer has picked an animal and raises alpha to 1.
    view_->setAlpha(0);
    takeAnimal();
    if (customer_) customer_->stop();
    view_->setMouseEnabled(false);
    view_->setMouseChildren(false);
}

void Customer::takeAnimal() {
    customer_ = view_ ? std::dynamic_pointer_cast<engine::MovieClip>(view_->getChildAt(0)) : nullptr;
    if (view_ && !customer_)
        engine::system::trace("Customer: frame " + std::to_string(view_->currentFrame()) +
                              " of the customer view holds no animal clip");
}

void Customer::start(int n) { setCustomer(n); }

void Customer::setCustomer(int n) {
    if (!view_) return;
    view_->gotoAndStop(n);
    // The frame change can replace the first child, so the cached animal must be fetched again
    // before it is used.
    takeAnimal();
    if (customer_) customer_->gotoAndStop(1);
    view_->setAlpha(1);
    view_->setMouseEnabled(false);
    view_->setMouseChildren(false);
    customerIdx_ = n;
    GameData::customerIdx = n;
}

void Customer::customerIn() {
    if (!view_) return;
    view_->setVisible(true);
    if (customer_) customer_->gotoAndPlay("walk");
}

void Customer::wait() {
    if (customer_) customer_->gotoAndStop("wait");
}

void Customer::eat() {
    if (customer_) customer_->gotoAndStop("eat");
    SoundCtrller::getInstance()->showFx("FX_EAT", 1, {}, true);
}

void Customer::eatComplete() {
    if (customer_) customer_->gotoAndStop("wait");
}

void Customer::showEatEffect(std::string_view label) {
    if (customer_) customer_->gotoAndPlay(label);
}

void Customer::destroy() {
    if (view_) engine::tween::killTweensOf(view_);
    engine::tween::killDelayedCallsTo(shared_from_this());
}

void Customer::onCustomerEvent(engine::Event& e) {
    auto* ex = e.as<ExEvent>();
    if (!ex) return;
    const std::string action = ex->action();
    if (action == PREPARE_4_ORDER) {
        send(PREPARE_4_ORDER);
    } else if (action == "HappyComplete" || action == "LaJiaoComplete" || action == "JieMeComplete") {
        if (customer_) {
            customer_->stop();
            // Either flag alone is enough for the angry exit, whichever reaction has ended:
            // "HappyComplete" with hasLaJiao set still plays "leaveAngry".
            customer_->gotoAndPlay(GameData::hasJieMe || GameData::hasLaJiao ? "leaveAngry" : "leave");
        }
        send(SHOW_REWARD);
    } else if (action == LEAVE_COMPLETE) {
        // Stopping comes before the report, so a listener that starts the next customer from it
        // does not have that animal halted afterwards.
        if (customer_) customer_->stop();
        send(LEAVE_COMPLETE);
    }
    // "EatComplete" and anything else change nothing.
}

void Customer::send(const char* action) {
    ExEvent out(CUSTOMER_EVENT, ExEvent::Object{{"action", std::string(action)}});
    dispatchEvent(out);
}

}  // namespace game
