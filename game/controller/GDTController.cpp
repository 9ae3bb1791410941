/*
 * Settles once per init whether advertisements run, then turns bridge reports, lifecycle events
 * and key presses into two kinds of completion: splash and interstitial. A request parks its
 * call-back in a member; the matching complete method takes it out and runs it, directly when ads
 * are off or later from a bridge report. can_ steers both paths, and it stays true after init only
 * if the bridge had a context, so code behind it uses bridge_ unchecked. The launch counter lives
 * in a local record and moves only when a positive limit is configured.
 */
#include "game/controller/GDTController.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "game/ane/AirGDT/AirGDT.hpp"
#include "game/ane/AirGDT/events/InterstitialAdEvent.hpp"
#include "game/ane/AirGDT/events/SplashAdEvent.hpp"

namespace game {

using engine::system::LifecycleEvent;
using engine::system::SystemServices;

namespace {

// Returned by reference so that getInstance can fill the pointer and resetForTests can empty it.
std::shared_ptr<GDTController>& slot() {
    static std::shared_ptr<GDTController> instance;
    return instance;
}

// The number a text stands for when the whole text (blanks around it aside)
// is a decimal number; nullopt otherwise.
std::optional<double> numberInText(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // strtod skips leading blanks itself and leaves end at begin when it finds no number, as with
    // "" or "abc".
    if (end == begin) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Leftover text such as the "x" in "12x" disqualifies the whole string, and so do infinities
    // and NaN, which strtod accepts.
    if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

void note(const std::string& line) { engine::system::trace("GDTController: " + line); }

}  // namespace

std::shared_ptr<GDTController> GDTController::getInstance() {
    auto& s = slot();
    if (!s) {
        s = std::shared_ptr<GDTController>(new GDTController());
        // Hooking waits until the shared_ptr owns the object: inside the constructor
        // weak_from_this() would still be empty.
        if (AirGDT::isSupported()) s->hook();
    }
    return s;
}

// Only this reference is dropped; a caller still holding the pointer keeps the old controller
// alive.
void GDTController::resetForTests() { slot().reset(); }

GDTController::GDTController() = default;
GDTController::~GDTController() = default;

void GDTController::hook() {
    bridge_ = AirGDT::getInstance();
    std::weak_ptr<GDTController> self = weak_from_this();
    bridge_->addEventListener(SplashAdEvent::AD_COMPLETE, &GDTController::onSplashComplete, self);
    bridge_->addEventListener(InterstitialAdEvent::AD_COMPLETE, &GDTController::onInterstitialComplete, self);
    auto& life = SystemServices::current().lifecycle();
    life.listen(LifecycleEvent::Activate, self, [this] { onActivate(); });
    life.listen(LifecycleEvent::Deactivate, self, [this] { onDeactivate(); });
    life.listen(LifecycleEvent::BackKey, self, [this] { onQuitKey(); });
    life.listen(LifecycleEvent::HomeKey, self, [this] { onQuitKey(); });
}

std::optional<double> GDTController::launchLimit(const nlohmann::json& config) {
    if (!config.is_object()) return std::nullopt;
    auto it = config.find("limits");
    if (it == config.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        if (auto v = numberInText(text)) return v;
    }
    note("\"limits\" is not a number (" + it->dump() + "); no launch limit");
    return std::nullopt;
}

std::int64_t GDTController::nextLaunchCount(const nlohmann::json& stored) {
    if (stored.is_null()) return 1;
    std::optional<double> v;
    if (stored.is_number()) v = stored.get<double>();
    if (stored.is_string()) v = numberInText(stored.get<std::string>());
    // Below 2^53 a double holds every whole number exactly.
    if (v && *v >= 0 && *v == std::floor(*v) && *v < 9007199254740992.0) return static_cast<std::int64_t>(*v) + 1;
    note("launch counter " + stored.dump() + " is not a whole number; counting starts again");
    return 1;
}

bool GDTController::withinLaunchLimit(const nlohmann::json& config) {
    const auto limit = launchLimit(config);
    // Without a positive limit the launch is not counted and ads are not held back; the negated
    // test also catches NaN.
    if (!limit || !(*limit > 0)) return false;
    auto record = SystemServices::current().records().open(LIMITS_RECORD);
    // If the record cannot be opened the count is 1 each time, so a limit of 1 or more keeps ads
    // off.
    const std::int64_t count = nextLaunchCount(record ? record->get(COUNT_KEY) : nlohmann::json());
    if (record) {
        record->set(COUNT_KEY, count);
        record->flush();
    }
    // With a limit of 3, launches 1 to 3 return true and run without ads; launch 4 returns false
    // and may show them.
    return static_cast<double>(count) <= *limit;
}

void GDTController::init(const nlohmann::json& config, Callback splashComplete) {
    // Stored before any decision, because completeSplash may run it before init returns.
    splashCallback_ = std::move(splashComplete);
    splashWaiting_ = true;
    if (!AirGDT::isSupported()) {
        completeSplash();
        return;
    }
    can_ = true;
    // Runs ahead of the bridge check, so a launch counts even when the bridge then turns ads off.
    // A second init would count the launch again.
    if (withinLaunchLimit(config)) can_ = false;
    if (can_ && !(bridge_ && bridge_->hasContext())) {
        // No report can ever come from a bridge without a context; waiting for
        // one would hold the game for ever.
        note("no ad bridge; advertisements are off for this run");
        can_ = false;
    }
    if (!can_) {
        completeSplash();
        return;
    }
    bridge_->init(config);
}

void GDTController::completeSplash() {
    // Makes a repeated splash report harmless: the call-back runs once per init.
    if (!splashWaiting_) return;
    splashWaiting_ = false;
    isSplashComplete_ = true;
    Callback cb = std::move(splashCallback_);
    splashCallback_ = {};
    cb();
}

void GDTController::showInterstitial(Callback callback) {
    engine::system::trace(INTERSTITIAL_TRACE);
    // Overwrites a call-back still pending from an earlier request.
    interstitialCallback_ = std::move(callback);
    if (!can_) {
        completeInterstitial();
        return;
    }
    isAdShowed_ = true;
    bridge_->showInterstitial(true);
}

void GDTController::completeInterstitial() {
    isAdShowed_ = false;
    // The member is emptied before the call, so a call-back that requests another interstitial can
    // store a new one without it being wiped afterwards. The call is unconditional, so an empty
    // Callback, as onActivate passes, must be callable.
    Callback cb = std::move(interstitialCallback_);
    interstitialCallback_ = {};
    cb();
}

void GDTController::onSplashComplete(engine::Event&) { completeSplash(); }

void GDTController::onInterstitialComplete(engine::Event&) {
    // With ads off the request already completed inside showInterstitial, so a late report is
    // ignored.
    if (can_) completeInterstitial();
}

void GDTController::onDeactivate() { lastStamp_ = SystemServices::current().clock().nowMs(); }

void GDTController::onActivate() {
    const double away = SystemServices::current().clock().nowMs() - lastStamp_;
    // Leaving at 5000 and returning at 6000 shows nothing, since the gap must exceed 1000;
    // returning at 6001 does. An interstitial still open blocks a new request, which would replace
    // its pending call-back.
    if (can_ && isSplashComplete_ && away > FOREGROUND_GAP_MS && !isAdShowed_) showInterstitial();
}

void GDTController::onQuitKey() {
    // One prompt at a time: further presses while it shows add none.
    if (quitPromptOpen_) return;
    quitPromptOpen_ = true;
    std::weak_ptr<GDTController> self = weak_from_this();
    SystemServices::current().alerts().show(
        {QUIT_TITLE, QUIT_MESSAGE, QUIT_YES, QUIT_NO},
        [this](engine::system::AlertAnswer answer) {
            // Cleared for either answer, so the next key press can prompt again.
            quitPromptOpen_ = false;
            if (answer == engine::system::AlertAnswer::First) SystemServices::current().lifecycle().requestExit();
        },
        self);
}

}  // namespace game
