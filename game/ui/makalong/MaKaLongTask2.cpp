#include "game/ui/makalong/MaKaLongTask2.hpp"

#include <cmath>
#include <string>

#include "engine/system/Random.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/events/ExEvent.hpp"
#include "game/ui/tasks/TaskMaKaLong.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
}  // namespace

void MaKaLongTask2::setup() {
    retrieveView({{"product", product}, {"objList", objList}, {"btnDone", btnDone}});
    if (product) mianTuan = product->getChild<MaKaLongRanSeMianTuan>("mianTuan");
    if (objList) {
        objList->show();
        objList->addEventListener(MKLStep2List::DROP, &MaKaLongTask2::onDrop,
                                  std::static_pointer_cast<MaKaLongTask2>(shared_from_this()));
    }
    if (btnDone) {
        btnDone->setVisible(false);
        listenPointer(btnDone, "click", &MaKaLongTask2::onDone);
    }
    view->setMouseChildren(false);
    delayedCall(READY_SEC, guard<MaKaLongTask2>(&MaKaLongTask2::onReady));
}

void MaKaLongTask2::onReady() {
    LogApp::getInstance()->logEvent("马卡龙step2开始");
    view->setMouseChildren(true);
}

void MaKaLongTask2::onDrop(engine::Event& e) {
    auto* ev = dynamic_cast<ExEvent*>(&e);
    const auto* data = ev ? ev->data<std::shared_ptr<engine::DisplayObject>>() : nullptr;
    if (!data || !*data || !product) return;
    const auto copy = *data;
    if (hasEnded()) {
        // The colour is confirmed: a copy let go after Done only vanishes.
        copy->removeFromParent();
        return;
    }
    // Same place on the screen, now in the step view on top.
    engine::Point at{copy->x(), copy->y()};
    if (auto* parent = copy->parent()) at = view->globalToLocal(parent->localToGlobal(at));
    view->addChild(copy);
    copy->setPosition(at);
    if (std::hypot(at.x - product->x(), at.y - product->y()) >= DROP_RADIUS) {
        copy->removeFromParent();
        return;
    }
    // Every copy flies the same time, so the one let go last lands last.
    ++inFlight_;
    lastFlying_ = colourOf(*copy);
    tweenTo(copy, FLY_SEC, {{"x", product->x()}, {"y", product->y()}},
            TweenOptions().onComplete(guard<MaKaLongTask2>([copy](MaKaLongTask2& s) { s.burst(copy); })));
}

int MaKaLongTask2::colourOf(const engine::DisplayObject& copy) {
    const std::string& name = copy.name();
    const int n = name.empty() ? 0 : name.back() - '0';
    return n >= 1 && n <= MKLStep2List::ITEMS ? n : 0;
}

void MaKaLongTask2::setColour(int n) {
    if (n == 0) return;
    if (mianTuan) mianTuan->change2(n + 1);
    if (extraData) (*extraData)[TaskMaKaLong::COLOR_IDX] = n;
}

void MaKaLongTask2::burst(const std::shared_ptr<engine::DisplayObject>& copy) {
    --inFlight_;
    if (auto* pieces = copy->asContainer()) {
        for (int i = 0; i < pieces->numChildren(); ++i) {
            auto piece = pieces->getChildAt(i);
            const double angle = std::atan2(piece->y(), piece->x());
            const double r = 150 + (0.5 - engine::system::Random::global().next()) * 100;
            tweenTo(piece, BURST_SEC,
                    {{"x", r * std::cos(angle)}, {"y", r * std::sin(angle)}, {"scaleX", 0.5}, {"scaleY", 0.5},
                     {"alpha", 0.2}});
        }
    }
    // A copy let go before Done may land after it: it still bursts and
    // colours the dough, but Done stays gone.
    if (btnDone && !btnDone->visible() && !hasEnded()) {
        btnDone->setVisible(true);
        btnDone->setScaleX(0);
        btnDone->setScaleY(0);
        tweenTo(btnDone, 0.5, {{"scaleX", 1}, {"scaleY", 1}}, TweenOptions().ease(Ease::backOut(1.5)));
        if (!doneHint) doneHint = DouDongHint::create(btnDone, DONE_PULSE_DELAY_MS);
    }
    delayedCall(BURST_SEC, engine::tween::Callback([copy] { copy->removeFromParent(); }));
    setColour(colourOf(*copy));
}

void MaKaLongTask2::stopPulse() {
    if (doneHint) doneHint->stop();
    doneHint.reset();
}

void MaKaLongTask2::onDone(engine::PointerEvent&) {
    if (!btnDone || !btnDone->visible()) return;
    btnDone->setVisible(false);
    stopPulse();
    unlistenPointer(btnDone.get(), "click");
    view->setMouseChildren(false);
    if (product) showStarsAt({product->x(), product->y()}, true);
    LogApp::getInstance()->logEvent("马卡龙step2结束");
    taskComplete();
}

void MaKaLongTask2::onDestroy() {
    // Ended before the last copy landed (the completion sound was shorter
    // than its flight): its colour is the one the later steps show.
    if (inFlight_ > 0) setColour(lastFlying_);
    inFlight_ = 0;
    stopPulse();
    if (objList) {
        objList->removeEventListener(MKLStep2List::DROP, &MaKaLongTask2::onDrop, this);
        objList->destroy();
    }
}

}  // namespace game
