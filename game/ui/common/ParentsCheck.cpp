/*
 * Wires the keypad once in onCreated, then runs in rounds: show() draws the digits and clears the
 * entry, onKey collects presses, and the third press hands over to judge(). A match hides the gate
 * and dispatches COMPLETE; a mismatch logs the attempt, shakes the keypad and starts a fresh round
 * through onShakeEnd. The round lives in nums_ (asked) and inputs_ (pressed so far), and
 * setInput() closes the keypad while an attempt is judged and shaken. Child clips are looked up by
 * name at each use.
 */
#include "game/ui/common/ParentsCheck.hpp"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/library/Library.hpp"
#include "engine/system/Random.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/controller/sound/SoundCtrller.hpp"

namespace game {
namespace {

// Joins with commas and no trailing one: {4, 1, 7} gives "4,1,7", an empty list gives "".
std::string joined(const std::vector<unsigned>& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) out += (i ? "," : "") + std::to_string(digits[i]);
    return out;
}

}  // namespace

void ParentsCheck::bind(engine::Library& library) { library.bindClass<ParentsCheck>(SYMBOL); }

// Without an inputView nothing is wired and the gate just stays hidden; a missing key is skipped
// and the others still work.
void ParentsCheck::onCreated() {
    setVisible(false);
    auto self = sharedAs<ParentsCheck>();
    auto input = inputView();
    if (!input) return;
    if (auto close = input->getChildByName("btnClose"))
        MouseTouch::addEventListener(*close, engine::MouseEvent::CLICK, &ParentsCheck::onClose, self);
    for (unsigned k = 1; k <= 9; ++k) {
        auto key = input->getChild<engine::MovieClip>("n" + std::to_string(k));
        if (!key) continue;
        // The key rests at frame 1: a press plays it once round to there.
        std::weak_ptr<engine::MovieClip> weakKey = key;
        // The script is stored on the key itself, so it holds the key weakly; a strong pointer
        // would make the key own itself.
        key->addFrameScript(1, weakKey, [weakKey] {
            if (auto k1 = weakKey.lock()) k1->stop();
        });
        key->gotoAndStop(1);
        std::weak_ptr<ParentsCheck> weak = self;
        MouseTouch::addEventListener(*key, engine::MouseEvent::MOUSE_DOWN, weak, [weak, k](engine::Event& e) {
            auto me = weak.lock();
            auto* p = dynamic_cast<engine::PointerEvent*>(&e);
            if (me && p) me->onKey(k, *p);
        });
    }
}

void ParentsCheck::show() {
    // A shake still running would go on moving the keypad and call onShakeEnd, which would start
    // another round over this one.
    shake_.kill();
    SoundCtrller::getInstance()->showFx(VOICE, 1, {}, true);
    if (auto wait = getChild<engine::MovieClip>("waitView")) {
        wait->stop();
        wait->setVisible(false);
    }
    auto input = inputView();
    if (input) {
        // judge() hides inputView after a right answer, so a reused gate has to show it again.
        input->setVisible(true);
        input->setX(INPUT_REST_X * ScreenSolution::getInstance().scaleX);
    }

    // Shuffling 1..9 and taking the first three guarantees different digits: an order starting 7,
    // 2, 9 asks for 7, 2, 9.
    std::vector<unsigned> digits(9);
    std::iota(digits.begin(), digits.end(), 1u);
    std::shuffle(digits.begin(), digits.end(), engine::system::Random::global().generator());
    nums_.assign(digits.begin(), digits.begin() + 3);

    if (input) {
        for (int j = 1; j <= 3; ++j) {
            if (auto slotClip = input->getChild<engine::MovieClip>("s" + std::to_string(j)))
                slotClip->gotoAndStop(EMPTY_SLOT_FRAME);
            auto shown = input->getChild<engine::MovieClip>("a" + std::to_string(j));
            if (auto n = shown ? shown->getChild<engine::MovieClip>("n") : nullptr) n->gotoAndStop(int(nums_[j - 1]));
        }
    }
    inputs_.clear();
    setVisible(true);
    setInput(true);
}

void ParentsCheck::onKey(unsigned digit, engine::PointerEvent&) {
    auto input = inputView();
    // Presses beyond the third are dropped, so inputs_ never outgrows the three slots.
    if (!input || inputs_.size() >= 3) return;
    if (auto key = input->getChild<engine::MovieClip>("n" + std::to_string(digit))) key->play();
    // Stored before the slot is looked up, because the new size is the slot's number: the first
    // press fills s1, the third s3.
    inputs_.push_back(digit);
    if (auto slotClip = input->getChild<engine::MovieClip>("s" + std::to_string(inputs_.size())))
        slotClip->gotoAndStop(int(digit));
    if (inputs_.size() == 3) judge();
}

// Reached only from onKey, which has already found inputView. Input goes off first, so no key or
// close tap lands during the shake.
void ParentsCheck::judge() {
    setInput(false);
    auto input = inputView();
    // Compares digit by digit in order: with 4, 1, 7 shown, pressing 1, 4, 7 is wrong.
    if (inputs_ == nums_) {
        input->setVisible(false);
        setVisible(false);
        // Dispatched once the gate is hidden, so listeners find it already closed. Input stays off
        // until the next show().
        engine::Event done(COMPLETE);
        dispatchEvent(done);
        return;
    }
    LogApp::getInstance()->logEvent(wrongAttemptEvent(nums_, inputs_));
    const double sx = ScreenSolution::getInstance().scaleX;
    // The third leg ends at the far end: at scaleX 1 the x runs 999, 1137, 999, 1137. onShakeEnd
    // must therefore put the keypad back.
    shake_ = engine::tween::to(input, SHAKE_LEG_SEC, {{"x", SHAKE_X * sx}},
                               engine::tween::TweenOptions().repeat(2).yoyo().onComplete(
                                   {sharedAs<ParentsCheck>(), &ParentsCheck::onShakeEnd}));
}

void ParentsCheck::onShakeEnd() {
    if (auto input = inputView()) input->setX(INPUT_REST_X * ScreenSolution::getInstance().scaleX);
    setInput(true);
    show();
}

// Closing dispatches no event, so a listener for COMPLETE hears nothing when the player gives up.
void ParentsCheck::onClose(engine::PointerEvent&) {
    SoundCtrller::getInstance()->stopFx(VOICE);
    setVisible(false);
}

std::string ParentsCheck::wrongAttemptEvent(const std::vector<unsigned>& nums, const std::vector<unsigned>& inputs) {
    return "数字输入错误 right/input " + joined(nums) + "/" + joined(inputs);
}

// The background stretches separately on each axis to cover the screen, while the keypad keeps its
// proportions with the single scale; only its position follows the two axes.
void ParentsCheck::resize() {
    const ScreenSolution& screen = ScreenSolution::getInstance();
    if (auto bg = getChildByName("bg")) {
        bg->setScaleX(screen.scaleX);
        bg->setScaleY(screen.scaleY);
    }
    if (auto input = inputView()) {
        input->setScale(screen.scale);
        input->setPosition(INPUT_REST_X * screen.scaleX, 544 * screen.scaleY);
    }
}

// Both flags are needed: one covers inputView itself, the other the keys and btnClose inside it.
void ParentsCheck::setInput(bool on) {
    if (auto input = inputView()) {
        input->setMouseEnabled(on);
        input->setMouseChildren(on);
    }
}

std::shared_ptr<engine::DisplayObjectContainer> ParentsCheck::inputView() const {
    return getChild<engine::DisplayObjectContainer>("inputView");
}

}  // namespace game
