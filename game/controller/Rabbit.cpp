/*
 * Drives a clip by its frame labels and turns the ends of voices and of the serving run into
 * events on itself. ask4Order and confirmOrder show the talking frame and request a voice, whose
 * completion changes the frame and reports; shangCai relies on the clip's own event instead.
 * destroyed_ is checked when these three start and again when a completion arrives.
 */
#include "game/controller/Rabbit.hpp"

#include "engine/system/Random.hpp"
#include "engine/system/Trace.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/events/ExEvent.hpp"
#include "game/vo/GameData.hpp"

namespace game {

std::shared_ptr<Rabbit> Rabbit::create(std::shared_ptr<engine::MovieClip> clip) {
    auto r = std::make_shared<Rabbit>(Key{}, std::move(clip));
    // Done here and not in the constructor, because the object must already be owned by a
    // shared_ptr to serve as the listener's receiver.
    if (r->clip_) r->clip_->addEventListener(SHANG_CAI_COMPLETE, &Rabbit::onClipShangCaiComplete, r);
    return r;
}

Rabbit::Rabbit(Key, std::shared_ptr<engine::MovieClip> clip) : clip_(std::move(clip)) {
    if (!clip_) {
        engine::system::trace("Rabbit: no waiter clip");
        return;
    }
    stand();
}

void Rabbit::show(std::string_view label) {
    if (clip_) clip_->gotoAndStop(label);
}

bool Rabbit::labelIs(std::string_view label) const { return clip_ && clip_->currentLabel() == label; }

void Rabbit::talk() { show("talk"); }
void Rabbit::stand() { show("stand"); }
void Rabbit::listen() { show("listen"); }
void Rabbit::openMouth() { show("openMouth"); }
void Rabbit::eat() { show("eat"); }
bool Rabbit::isStand() const { return labelIs("stand"); }
bool Rabbit::isOpenMouth() const { return labelIs("openMouth"); }
bool Rabbit::isEat() const { return labelIs("eat"); }

std::string Rabbit::askVoice(int customerIdx) { return "sd_rabbit_ask" + std::to_string(customerIdx); }

// Customer 3 with food 4 gives 3 * 10 + 4 = 34, while food 7 is above the limit of 6 and gives 7
// for any customer.
std::string Rabbit::confirmVoice(int customerIdx, int foodIdx) {
    return "sd_rabbit_confirm_" + std::to_string(confirmVoiceNumber(customerIdx, foodIdx));
}

void Rabbit::ask4Order() {
    if (destroyed_) return;
    talk();
    auto self = std::static_pointer_cast<Rabbit>(shared_from_this());
    SoundCtrller::getInstance()->showFx(askVoice(GameData::customerIdx), 1, {self, &Rabbit::onAskDone});
}

void Rabbit::confirmOrder() {
    if (destroyed_) return;
    talk();
    auto self = std::static_pointer_cast<Rabbit>(shared_from_this());
    SoundCtrller::getInstance()->showFx(confirmVoice(GameData::customerIdx, GameData::foodIdx), 1,
                                        {self, &Rabbit::onConfirmDone});
}

// Only poses the clip: no voice is requested and the run does not play until shangCai.
void Rabbit::prepareShangCai() {
    if (!clip_) return;
    clip_->gotoAndStop(1);
    clip_->gotoAndStop("shangCai");
}

void Rabbit::shangCai() {
    if (destroyed_) return;
    const bool first = engine::system::Random::global().next() < 0.5;
    // This voice has no completion handler; the end of serving is reported from the clip's event.
    SoundCtrller::getInstance()->showFx(first ? "sd_food_completed1" : "sd_food_completed2");
    if (clip_) clip_->gotoAndPlay("shangCai");
}

void Rabbit::destroy() {
    if (destroyed_) return;
    stand();
    // A voice already requested is not cancelled here; its completion finds this flag set and
    // returns without a report.
    destroyed_ = true;
    if (clip_) clip_->removeEventListener(SHANG_CAI_COMPLETE, &Rabbit::onClipShangCaiComplete, this);
}

void Rabbit::onAskDone() {
    if (destroyed_) return;
    listen();
    report(ASK_COMPLETE);
}

void Rabbit::onConfirmDone() {
    if (destroyed_) return;
    stand();
    report(CONFIRM_COMPLETE);
}

void Rabbit::onClipShangCaiComplete(engine::Event&) {
    if (!destroyed_) report(SHANG_CAI_COMPLETE);
}

void Rabbit::report(std::string_view action) {
    // Keep the controller alive through its own event (a listener may drop it).
    auto self = shared_from_this();
    ExEvent e(RABBIT_EVENT, ExEvent::Object{{"action", std::string(action)}});
    dispatchEvent(e);
}

}  // namespace game
