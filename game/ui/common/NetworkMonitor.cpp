/*
 * Watches whether the resource server can be reached and switches the overlay between a hint with
 * a retry button, a waiting view and a download progress view. Arrival on the stage lays the views
 * out and starts the watch; its answers come in through onReachability, which announces success
 * with NETWORK_OK. The retry button changes views for a fixed time, while the running monitor
 * remains the source of the answer. Showing and hiding the overlay is independent of the watch, so
 * closing it stops nothing.
 */
#include "game/ui/common/NetworkMonitor.hpp"

#include <cmath>

#include "engine/display/TextField.hpp"
#include "engine/library/Library.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/ExternalResManager.hpp"

namespace game {
namespace {

std::shared_ptr<NetworkMonitor>& slot() {
    static std::shared_ptr<NetworkMonitor> instance;
    return instance;
}

// Accepts a null view, so callers can pass on the result of a failed child lookup without testing
// it.
std::shared_ptr<engine::TextField> textIn(const engine::DisplayObjectContainer* view, const char* name) {
    return view ? view->getChild<engine::TextField>(name) : nullptr;
}

}  // namespace

void NetworkMonitor::bind(engine::Library& library) { library.bindClass<NetworkMonitor>(SYMBOL); }

std::shared_ptr<NetworkMonitor> NetworkMonitor::getInstance() {
    auto& s = slot();
    if (s) return s;
    engine::Library& lib = engine::Library::main();
    if (!lib.isBound(SYMBOL)) bind(lib);
    s = lib.create<NetworkMonitor>(SYMBOL);
    if (!s) {
        engine::system::trace("NetworkMonitor: symbol 'NetworkMonitor' missing; the network overlay is empty");
        s = std::make_shared<NetworkMonitor>();
        s->onCreated();
    }
    return s;
}

void NetworkMonitor::resetForTests() {
    if (auto& s = slot()) {
        // The monitor and the timer go first, so neither is left running for an overlay that is
        // being dropped.
        s->monitor_.reset();
        s->retryWait_.cancel();
        s->removeFromParent();
        s.reset();
    }
}

void NetworkMonitor::onCreated() {
    setVisible(false);
    setChildVisible("hintView", false);
    setChildVisible("loadingProgressView", false);
    auto progress = getChild<engine::MovieClip>("loadingProgressView");
    // The editor's sample texts are replaced with the state before a download, because the
    // progress view can become visible before the first setProgress call.
    for (auto [name, text] : {std::pair{"loadedTxt", ""}, {"totalTxt", ""}, {"progressTxt", "0%"}})
        if (auto t = textIn(progress.get(), name)) t->setText(text);
    if (progress)
        if (auto bar = progress->getChild<engine::MovieClip>("progressBar")) bar->gotoAndStop(1);

    auto self = sharedAs<NetworkMonitor>();
    if (auto close = getChildByName("btnClose"))
        MouseTouch::addEventListener(*close, engine::MouseEvent::CLICK, &NetworkMonitor::onCloseTap, self);
    addEventListener(engine::Event::ADDED_TO_STAGE, &NetworkMonitor::onAddedToStage, self);
}

void NetworkMonitor::show() { setVisible(true); }
void NetworkMonitor::hide() { setVisible(false); }

void NetworkMonitor::onAddedToStage(engine::Event&) {
    auto self = sharedAs<NetworkMonitor>();
    ScreenSolution::getInstance().addListener(&NetworkMonitor::layout, self);
    if (auto hint = getChild<engine::DisplayObjectContainer>("hintView"))
        if (auto retry = hint->getChildByName("retryBtn"))
            MouseTouch::addEventListener(*retry, engine::MouseEvent::CLICK, &NetworkMonitor::onRetryTap, self);
    // The empty ResizeInfo is enough because layout reads its measures from ScreenSolution. This
    // call places the views at once instead of waiting for a resize.
    layout({});
    // One watch for the run: once the network was seen the monitor is stopped
    // for good, and a later arrival starts nothing.
    if (watchStarted_) return;
    // Set before the early returns below, so an arrival without a server or monitor also counts as
    // the one watch.
    watchStarted_ = true;
    const std::string origin = ExternalResManager::serverOrigin();
    if (origin.empty()) {
        // No resource server: nothing to watch, nothing will be fetched.
        engine::system::trace("NetworkMonitor: no resource server set; the network is not watched");
        return;
    }
    watched_ = origin + "/";
    monitor_ = engine::system::SystemServices::current().newReachabilityMonitor();
    if (!monitor_) {
        engine::system::trace("NetworkMonitor: no reachability monitor; the network counts as available");
        // This sends NETWORK_OK during the arrival itself, so a listener must be registered before
        // the overlay is added to the stage.
        onReachability(true);
        return;
    }
    // The overlay owns the monitor and the monitor may keep this call-back, so a strong pointer
    // here could form a cycle that keeps both alive.
    std::weak_ptr<NetworkMonitor> weak = self;
    monitor_->start(watched_, [weak](bool available) {
        if (auto me = weak.lock()) me->onReachability(available);
    });
}

void NetworkMonitor::onReachability(bool available) {
    if (available) {
        // Without the cancel, a retry wait still running would end later and bring the hint back
        // over the progress view.
        retryWait_.cancel();
        if (monitor_) monitor_->stop();
        setChildVisible("hintView", false);
        setChildVisible("waitView", false);
        setChildVisible("loadingProgressView", true);
        engine::Event ok(NETWORK_OK);
        dispatchEvent(ok);
    } else {
        setChildVisible("hintView", true);
        setChildVisible("waitView", false);
    }
}

// Swaps the hint for the waiting view for RETRY_WAIT_MS. If the network is seen meanwhile,
// onReachability cancels the wait; otherwise the hint returns and the user can tap again.
void NetworkMonitor::onRetryTap(engine::PointerEvent&) {
    setChildVisible("hintView", false);
    setChildVisible("waitView", true);
    std::weak_ptr<NetworkMonitor> weak = sharedAs<NetworkMonitor>();
    retryWait_ = engine::system::SystemServices::current().timers().start(RETRY_WAIT_MS, [weak] {
        if (auto me = weak.lock()) me->onRetryWaitOver();
    });
}

void NetworkMonitor::onRetryWaitOver() {
    setChildVisible("waitView", false);
    setChildVisible("hintView", true);
}

void NetworkMonitor::onCloseTap(engine::PointerEvent&) { hide(); }

// Rounds half up to a whole percent within 0 to 100. 2 of 3 gives floor(66.67 + 0.5) = 67, and 996
// of 1000 already gives 100. An unknown or zero total gives 0, and loaded beyond total is held at
// 100 before the conversion to int.
int NetworkMonitor::percentOf(double loaded, double total) {
    if (!std::isfinite(loaded) || !std::isfinite(total) || total <= 0 || loaded <= 0) return 0;
    const double p = std::floor(loaded / total * 100 + 0.5);
    return p >= 100 ? 100 : int(p);
}

// For 512 of 2048 the texts become "512", "/2048" and "25%", and the bar stops at frame 25.
// Without a positive total the total text is empty and the percentage stays at 0. Fractions of a
// unit are cut off, not rounded.
void NetworkMonitor::setProgress(double loaded, double total) {
    auto view = getChild<engine::MovieClip>("loadingProgressView");
    if (!view) return;
    const auto whole = [](double v) {
        return std::isfinite(v) && v > 0 ? std::to_string(static_cast<std::uint64_t>(v)) : std::string("0");
    };
    const int p = percentOf(loaded, total);
    if (auto t = textIn(view.get(), "loadedTxt")) t->setText(whole(loaded));
    if (auto t = textIn(view.get(), "totalTxt")) t->setText(total > 0 ? "/" + whole(total) : std::string());
    if (auto t = textIn(view.get(), "progressTxt")) t->setText(std::to_string(p) + "%");
    // Frame k shows k %; 0 % rests on the first frame.
    if (auto bar = view->getChild<engine::MovieClip>("progressBar")) bar->gotoAndStop(p < 1 ? 1 : p);
}

// The background is stretched separately on each axis to fill the screen, while the views and the
// close button use the uniform scale and keep their proportions. The close button's offset scales
// too: at s 0.5 it sits at (45, 43).
void NetworkMonitor::layout(const ScreenSolution::ResizeInfo&) {
    const ScreenSolution& screen = ScreenSolution::getInstance();
    const double s = screen.scale;
    if (auto close = getChildByName("btnClose")) {
        close->setScale(s);
        close->setPosition(90 * s, 86 * s);
    }
    if (auto bg = getChildByName("bg")) {
        bg->setScaleX(screen.scaleX);
        bg->setScaleY(screen.scaleY);
        bg->setPosition(screen.curW * 0.5, screen.curH * 0.5);
    }
    for (const char* name : {"loadingProgressView", "hintView", "waitView"}) {
        if (auto view = getChildByName(name)) {
            view->setScale(s);
            view->setPosition(screen.curW * 0.5, screen.curH * 0.5);
        }
    }
}

void NetworkMonitor::setChildVisible(const char* name, bool visible) {
    if (auto child = getChildByName(name)) child->setVisible(visible);
}

}  // namespace game
