/*
 * Poses a sum with five answers and runs a stored call-back after the right one is pressed. show
 * stores the call-back and calls newQuestion, which draws the numbers, fills the text fields and
 * opens input. onOption then shuts input and starts one timed step in pending_: the wait that ends
 * in onRightAnswerShown, or the shake that ends in onShakeEnd and a new question. show has no
 * effect until init has supplied the view.
 */
#include "game/controller/ParentCheck.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/TextField.hpp"
#include "engine/system/Random.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/support/PrimaryPointer.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

std::shared_ptr<ParentCheck>& slot() {
    static std::shared_ptr<ParentCheck> instance;
    return instance;
}

// Does nothing when the holder is null, is not a container or lacks the named field, so callers
// can pass lookups unchecked.
void setText(const std::shared_ptr<engine::DisplayObject>& holder, const char* name, const std::string& text) {
    auto* c = holder ? holder->asContainer() : nullptr;
    if (auto t = c ? c->getChild<engine::TextField>(name) : nullptr) t->setText(text);
}

}  // namespace

std::shared_ptr<ParentCheck> ParentCheck::getInstance() {
    auto& s = slot();
    if (!s) s = std::shared_ptr<ParentCheck>(new ParentCheck());
    return s;
}

void ParentCheck::resetForTests() {
    if (auto& s = slot()) {
        s->pending_.kill();
        s.reset();
    }
}

void ParentCheck::init(const std::shared_ptr<engine::MovieClip>& view) {
    if (view_) {
        engine::system::trace("ParentCheck: init called again; the first view stays");
        return;
    }
    if (!view) {
        engine::system::trace("ParentCheck: init without a view");
        return;
    }
    view_ = view;
    view_->setVisible(false);
    auto self = std::static_pointer_cast<ParentCheck>(shared_from_this());
    if (auto back = view_->getChildByName("btnBack"))
        MouseTouch::addEventListener(*back, engine::MouseEvent::CLICK, &ParentCheck::onBack, self);
    layout({});
    auto page = content();
    if (page)
        if (auto ask = page->getChild<engine::MovieClip>("txtAskParents")) ask->gotoAndStop(GameData::lang);
    for (int i = 0; i < OPTIONS; ++i) {
        // Child names count from 1 and indices from 0: option1 reports index 0, which onOption
        // looks up in options_[0].
        auto option = page ? page->getChildByName("option" + std::to_string(i + 1)) : nullptr;
        if (!option) {
            engine::system::trace("ParentCheck: the gate view lacks option" + std::to_string(i + 1));
            continue;
        }
        std::weak_ptr<ParentCheck> weak = self;
        PrimaryPointer::onPress(*option, weak, [weak, i](engine::PointerEvent&) {
            if (auto me = weak.lock()) me->onOption(i);
        });
    }
    ScreenSolution::getInstance().addListener(&ParentCheck::layout, self);
}

// Touches no member; newQuestion stores the result. A random value of 0.97 gives floor(9.7 + 0.5)
// + 1 = 11 and 0.04 gives floor(0.4 + 0.5) + 1 = 1, so the sum lies in 2 .. 22.
ParentCheck::Question ParentCheck::draw() {
    auto& random = engine::system::Random::global();
    Question q;
    // Each addend lies in 1 .. 11; rounding halves up makes the two ends half
    // as likely as the numbers between.
    q.a = int(std::floor(random.next() * 10 + 0.5)) + 1;
    q.b = int(std::floor(random.next() * 10 + 0.5)) + 1;
    // The sum goes in first, so it is sure to be among the options. The loop rejects repeats: with
    // 4 + 7, a random value of 0.115 gives floor(11.385) = 11, which is present, and another is
    // drawn. A repeat of the sum would make two options right.
    std::vector<int> values{q.a + q.b};
    while (values.size() < std::size_t(OPTIONS)) {
        const int v = int(std::floor(random.next() * 99));  // a wrong answer, never negative
        if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
    }
    // Without the shuffle the right answer would stay on option1.
    std::shuffle(values.begin(), values.end(), random.generator());
    std::copy(values.begin(), values.end(), q.options.begin());
    return q;
}

void ParentCheck::show(Callback callback, Params params) {
    if (!view_) {
        engine::system::trace("ParentCheck: show before init; the gate has no view");
        return;
    }
    // A wait or shake still running belongs to the earlier question: dropped,
    // so a right answer to it can never pass this request.
    pending_.kill();
    // A shake cut off partway leaves inputView somewhere between 970 and 1137.
    if (auto input = inputView()) input->setX(INPUT_REST_X);
    callback_ = std::move(callback);
    callbackParams_ = std::move(params);
    newQuestion();
}

void ParentCheck::hide() {
    if (view_) view_->setVisible(false);
}

void ParentCheck::newQuestion() {
    auto input = inputView();
    auto* inputBox = input ? input->asContainer() : nullptr;
    setText(inputBox ? inputBox->getChildByName("answerView") : nullptr, "numTxt", "");
    const Question q = draw();
    answer_ = q.a + q.b;
    options_ = q.options;
    setText(input, "add1", std::to_string(q.a));
    setText(input, "add2", std::to_string(q.b));
    auto page = content();
    for (int i = 0; i < OPTIONS; ++i)
        setText(page ? page->getChildByName("option" + std::to_string(i + 1)) : nullptr, "numTxt",
                std::to_string(options_[i]));
    // show may have cut off a wait or shake that had shut input, so it is opened again here.
    setInput(true);
    view_->setVisible(true);
}

void ParentCheck::onOption(int index) {
    // A press that arrives while the gate is hidden, or while a wait or shake has input shut, is
    // dropped; it must not start a second timed step.
    if (!view_ || !view_->visible() || !view_->mouseChildren()) return;
    setInput(false);
    auto self = std::static_pointer_cast<ParentCheck>(shared_from_this());
    auto input = inputView();
    if (options_[index] == answer_) {
        auto* inputBox = input ? input->asContainer() : nullptr;
        setText(inputBox ? inputBox->getChildByName("answerView") : nullptr, "numTxt", std::to_string(answer_));
        pending_ = engine::tween::delayedCall(RIGHT_ANSWER_SEC, {self, &ParentCheck::onRightAnswerShown});
        return;
    }
    // With nothing to shake, the new question comes at once.
    if (!input) {
        onShakeEnd();
        return;
    }
    // Three legs of 0.1 s: from 970 to 1137, back, and out again. The tween ends at 1137, which is
    // why onShakeEnd sets the rest position itself.
    pending_ = engine::tween::to(input, SHAKE_LEG_SEC, {{"x", SHAKE_X}},
                                 engine::tween::TweenOptions().repeat(2).yoyo().onComplete(
                                     {self, &ParentCheck::onShakeEnd}));
}

void ParentCheck::onRightAnswerShown() {
    // Hidden before the call-back runs: one that shows the gate again would otherwise have it
    // closed straight away.
    hide();
    setInput(true);
    // Copied first: the call-back may show the gate again and replace them.
    Callback callback = callback_;
    Params params = callbackParams_;
    if (callback) callback(params);
}

void ParentCheck::onShakeEnd() {
    setInput(true);
    if (auto input = inputView()) input->setX(INPUT_REST_X);
    newQuestion();
}

void ParentCheck::onBack(engine::PointerEvent&) { hide(); }

void ParentCheck::setInput(bool on) {
    if (!view_) return;
    view_->setMouseEnabled(on);
    view_->setMouseChildren(on);
}

void ParentCheck::layout(const ScreenSolution::ResizeInfo&) {
    if (!view_) return;
    const ScreenSolution& screen = ScreenSolution::getInstance();
    const double s = screen.scale;
    if (auto page = content()) {
        page->setScale(s);
        page->setPosition(screen.xOffset, screen.yOffset);
        // bg sits inside page and takes on its scale, so that is divided out: maxScale 1.5 and s
        // 1.2 give 1.25, and 1.2 * 1.25 = 1.5 on screen. An s of zero or less yields 1, which
        // avoids a division by zero.
        if (auto bg = page->getChildByName("bg")) bg->setScale(s > 0 ? screen.maxScale / s : 1);
    }
    if (auto back = view_->getChildByName("btnBack")) {
        back->setScale(s);
        back->setPosition(119 * s, 113 * s);
    }
}

std::shared_ptr<engine::DisplayObjectContainer> ParentCheck::content() const {
    return view_ ? view_->getChild<engine::DisplayObjectContainer>("content") : nullptr;
}

std::shared_ptr<engine::DisplayObject> ParentCheck::inputView() const {
    auto page = content();
    return page ? page->getChildByName("inputView") : nullptr;
}

}  // namespace game
