/*
 * Runs the hall as a loop of callbacks: no method waits, and each listener (door tap, customer
 * event, wipe frame, money press) does its step and leaves the next one to a later event. The
 * controller in customer_ reports its progress through onCustomerEvent(), while GameData carries
 * the customer's kind, the food id and the mustard and chili flags between the steps.
 * prepareShangCai() has to run before shangCai(), because the second only masks and wipes what the
 * first put on the plate. The loop closes in nextCustomerIfDone(), which calls start() again.
 */
#include "game/ui/Hall.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/library/Library.hpp"
#include "engine/system/Random.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/TPL_RE.hpp"
#include "game/clips/AnimalClip.hpp"
#include "game/clips/LangCaption.hpp"
#include "game/controller/Customer.hpp"
#include "game/controller/RateController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/events/ExEvent.hpp"
#include "game/ui/BookView.hpp"
#include "game/ui/Click2Play.hpp"
#include "game/ui/Lamp.hpp"
#include "game/ui/ReceipView.hpp"
#include "game/ui/tasks/DishTable.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

// Accepts a null parent, so onCreated() can look up the plate's children first and test all the
// parts in one condition afterwards.
std::shared_ptr<engine::MovieClip> clipOf(const engine::DisplayObjectContainer* parent, const char* name) {
    return parent ? parent->getChild<engine::MovieClip>(name) : nullptr;
}

// The clip at `path` below `dish`; null (traced) when a step is missing.
std::shared_ptr<engine::MovieClip> partOf(const std::shared_ptr<engine::MovieClip>& dish,
                                          const std::array<std::string_view, 3>& path) {
    // The path ends at its first empty name, so a path with one name gives a direct child of the
    // dish, and a path whose first name is empty gives the dish itself.
    auto clip = dish;
    for (std::string_view name : path) {
        if (name.empty()) break;
        clip = clip->getChild<engine::MovieClip>(name);
        if (!clip) {
            engine::system::trace("Hall: the plate has no clip '" + std::string(name) + "'");
            return nullptr;
        }
    }
    return clip;
}

}  // namespace

void Hall::bind(engine::Library& library) { library.bindClass<Hall>(SYMBOL); }

void Hall::bindClips(engine::Library& library) {
    bind(library);
    BookView::bind(library);
    ReceipView::bind(library);
    TPL_RE::bind(library);
    Lamp::bind(library);
    Click2Play::bind(library);
    AnimalClip::bindAll(library);
    LangCaption::bindPrefix(library, "CAP_");
}

// customer_ is made last, once the required parts are found. The other methods take a null
// customer_ as the sign that the setup did not finish and return early.
void Hall::onCreated() {
    MovieClip::onCreated();
    stop();
    scrollRect = ROOM;
    door_ = getChild<engine::MovieClip>("door");
    customerView_ = getChild<engine::MovieClip>("customerView");
    bookView_ = getChild<BookView>("bookView");
    disk_ = getChild<engine::MovieClip>("disk");
    content_ = clipOf(disk_.get(), "content");
    plateArt_ = clipOf(disk_.get(), "disk");
    maskView_ = clipOf(disk_.get(), "maskView");
    moneyView_ = getChild<engine::MovieClip>("moneyView");
    teXiao_ = getChild<engine::MovieClip>("teXiao");
    // These two are optional: they are not in the condition below, so each later use tests them
    // for null.
    selectReceip_ = getChildByName("selectReceip");
    table_ = getChildByName("table");
    if (!door_ || !customerView_ || !bookView_ || !content_ || !plateArt_ || !maskView_ || !moneyView_ || !teXiao_) {
        engine::system::trace("Hall: clip '" + symbolName() + "' lacks one of its parts; the hall stays still");
        return;
    }

    door_->gotoAndStop(1);
    if (selectReceip_) selectReceip_->setVisible(false);
    moneyView_->setScale(0);
    content_->gotoAndStop(EMPTY_PLATE);
    plateArt_->gotoAndStop(EMPTY_PLATE);
    maskView_->gotoAndStop(1);
    // The wipe only ever acts as the dish's mask; it is never drawn itself.
    maskView_->setVisible(false);
    teXiao_->stop();
    teXiao_->setVisible(false);

    auto self = sharedAs<Hall>();
    customer_ = Customer::create(customerView_);
    customer_->addEventListener(Customer::CUSTOMER_EVENT, &Hall::onCustomerEvent, self);
    MouseTouch::addEventListener(*door_, "click", &Hall::onDoorTap, self);
    MouseTouch::addEventListener(*moneyView_, "mouseDown", &Hall::onMoneyPress, self);
}

void Hall::start() {
    if (!customer_) return;
    isRewardPicked_ = false;
    isCustomerGone_ = false;
    int kind;
    if (!GameData::customerIdxs.empty()) {
        // The list is used from its end: {2, 5} brings kind 5, then kind 2, and after that the
        // kinds are random.
        kind = GameData::customerIdxs.back();
        GameData::customerIdxs.pop_back();
    } else {
        // A random value from 0 up to but not including 1 gives a kind from 1 to 5; 0.5 becomes
        // 2.5, then 2, then 3.
        kind = static_cast<int>(std::floor(engine::system::Random::global().next() * 5)) + 1;
    }
    GameData::customerIdx = kind;
    customerView_->setVisible(false);
    customer_->start(kind);
    // Comes after the controller's start(), because the figure is looked up in the animal the
    // controller holds at that moment.
    figureBehindBook(false);
    door_->gotoAndStop(2);
    // Undoes the input lock that onDoorTap() put on the door for the previous customer.
    door_->setMouseEnabled(true);
    door_->setMouseChildren(true);
}

void Hall::destroy() {
    if (customer_) customer_->destroy();
}

void Hall::prepare4Task() {
    if (!customer_) return;
    customer_->setCustomer(GameData::customerIdx);
    figureBehindBook(false);
    customerInFront(false);
}

void Hall::customerInFront(bool front) {
    if (customerView_->parent() != this) return;
    if (front) {
        setChildIndex(customerView_.get(), numChildren() - 1);
    } else if (table_ && table_->parent() == this) {
        // Taking the customer out shifts the children above it down by one. With the table at 4
        // and the customer at 2, the target is 3 and the table ends at 4; with the customer at 7,
        // the target is 4 and the table moves up to 5.
        const int table = getChildIndex(table_.get());
        const int at = getChildIndex(customerView_.get());
        setChildIndex(customerView_.get(), at < table ? table - 1 : table);
    }
}

std::shared_ptr<engine::DisplayObject> Hall::customerFigure() const {
    const auto& animal = customer_ ? customer_->customer() : nullptr;
    return animal ? animal->getChildByName("art") : nullptr;
}

void Hall::figureBehindBook(bool behind) {
    auto figure = customerFigure();
    if (!figure) return;
    // A fade may still be running; left alive, it would go on lowering the alpha after the figure
    // is shown again.
    engine::tween::killTweensOf(figure);
    if (behind) {
        engine::tween::to(figure, FIGURE_AWAY_SEC, {{"alpha", 0.0}});
    } else {
        figure->setAlpha(1);
    }
}

void Hall::onDoorTap(engine::PointerEvent&) {
    // A tap on any other frame must not schedule a walk-in.
    if (door_->currentFrame() != 2) return;
    // Must precede the jump to frame 3, since child 0 is looked up on the frame now showing.
    if (auto waiting = std::dynamic_pointer_cast<engine::MovieClip>(door_->getChildAt(0))) waiting->stop();
    SoundCtrller::getInstance()->showFxNow("sd_door");
    door_->gotoAndStop(3);
    door_->setMouseEnabled(false);
    door_->setMouseChildren(false);
    customerView_->setVisible(true);
    customerInFront(true);
    engine::tween::delayedCall(WALK_IN_DELAY, engine::tween::Callback(customer_, &Customer::customerIn));
}

void Hall::onCustomerEvent(engine::Event& e) {
    auto* ex = e.as<ExEvent>();
    if (!ex) return;
    const std::string action = ex->action();
    if (action == Customer::PREPARE_4_ORDER) {
        bookView_->show();
        figureBehindBook(true);
        door_->gotoAndStop(1);
    } else if (action == Customer::SHOW_REWARD) {
        showRewards();
    } else if (action == Customer::LEAVE_COMPLETE) {
        isCustomerGone_ = true;
        nextCustomerIfDone();
    }
}

void Hall::prepareShangCai() {
    if (!customer_) return;
    customerInFront(false);
    customer_->wait();
    const DishTable::Row* dish = DishTable::find(GameData::foodIdx);
    if (!dish) {
        engine::system::trace("Hall: no dish for food id " + std::to_string(GameData::foodIdx) +
                              "; the plate stays empty");
        return;
    }
    // The frame comes before fillPlate(), which looks for the dish's clip among the children
    // present on it.
    content_->gotoAndStop(dish->data().plateFrame);
    plateArt_->gotoAndStop(dish->data().plateFrame);
    maskView_->gotoAndStop(1);
    fillPlate(*dish);
}

void Hall::fillPlate(const DishTable::Row& row) {
    auto dish = content_->getChild<engine::MovieClip>(row.plateDish);
    if (!dish) {
        engine::system::trace("Hall: the plate has no clip '" + std::string(row.plateDish) + "'");
        return;
    }
    // A part without a frame value is left as it is, and a missing clip skips only its own part.
    for (const auto& part : row.hall.parts)
        if (part.frame)
            if (auto clip = partOf(dish, part.path)) clip->gotoAndStop(*part.frame);
    // What the hook starts (the macarons' vanishing) runs on by itself.
    if (row.hall.hook) row.hall.hook(dish);
}

void Hall::shangCai() {
    if (!customer_) return;
    content_->mask = maskView_;
    maskView_->gotoAndPlay(2);
    customer_->eat();
    eating_ = true;
    // Starts the comparison afresh. A value of 19 left from the last dish would make frame 3 look
    // like a wrap and end the eating at once.
    wipeLastSeen_ = maskView_->currentFrame();
    addEventListener(engine::Event::ENTER_FRAME, &Hall::onWipeFrame, sharedAs<Hall>());
}

void Hall::onWipeFrame(engine::Event&) {
    if (!stage()) {
        maskView_->stop();
        stopWatchingWipe();
        return;
    }
    // With 20 frames, seeing 20 ends the wipe, and so does seeing 1 after 19.
    const int frame = maskView_->currentFrame();
    // The last frame, or a wrap past it, ends the eating: a frame skipped by
    // any jump cannot keep the customer eating for ever.
    if (frame >= maskView_->totalFrames() || frame < wipeLastSeen_) {
        maskView_->stop();
        // The listener goes before the reaction starts, so eatComplete() runs once per wipe.
        stopWatchingWipe();
        eatComplete();
        return;
    }
    wipeLastSeen_ = frame;
}

void Hall::stopWatchingWipe() {
    eating_ = false;
    removeEventListener(engine::Event::ENTER_FRAME, &Hall::onWipeFrame, this);
}

void Hall::eatComplete() {
    SoundCtrller::getInstance()->stopFx("FX_EAT");
    customer_->eatComplete();
    content_->gotoAndStop(EMPTY_PLATE);
    plateArt_->gotoAndStop(EMPTY_PLATE);
    // Without its mask the content can show the next dish whole before that dish's own wipe
    // begins.
    content_->mask = nullptr;

    const int kind = GameData::customerIdx;
    const bool girl = kind >= 1 && kind <= 3;
    auto sounds = SoundCtrller::getInstance();
    if (GameData::hasJieMe) {
        customer_->showEatEffect("jieme");
        sounds->showFxNow(girl ? "fx_jiemo_girl" : "fx_jiemo_boy");
    } else if (GameData::hasLaJiao) {
        customer_->showEatEffect("lajiao");
        sounds->showFxNow(girl ? "fx_lajiao_girl" : "fx_lajiao_boy");
    } else {
        // Kinds 1 to 3 each have their own happy sound, so kind 2 plays "fx_happy_2"; the other
        // kinds share "fx_happy_5".
        sounds->showFxNow(girl ? "fx_happy_" + std::to_string(kind) : std::string("fx_happy_5"));
        customer_->showEatEffect("happy");
    }
}

void Hall::showRewards() {
    // The last reward left the clip at full scale and hidden by the press, so both are reset
    // before it grows.
    moneyView_->setScale(0);
    moneyView_->setVisible(true);
    engine::tween::to(moneyView_, MONEY_GROW_SEC, {{"scaleX", 1}, {"scaleY", 1}});
    teXiao_->setVisible(true);
    teXiao_->play();
    RateController::getInstance().show();
}

void Hall::onMoneyPress(engine::PointerEvent&) {
    moneyView_->setVisible(false);
    SoundCtrller::getInstance()->showFxNow("fx_collect_money");
    teXiao_->setVisible(false);
    teXiao_->stop();
    isRewardPicked_ = true;
    nextCustomerIfDone();
}

void Hall::nextCustomerIfDone() {
    // start() clears both flags, so whichever event comes second passes this test, and only once
    // per customer.
    if (isRewardPicked_ && isCustomerGone_) start();
}

}  // namespace game
