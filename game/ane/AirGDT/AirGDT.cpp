/*
 * Turns method calls into named calls on one extension context, and turns that context's status
 * text back into events. create opens the context, hooks onStatus to it and only then hands the
 * bridge to the slot that getInstance asks first. Outgoing methods pass through call, which checks
 * live each time and answers an empty value when the bridge may not act. Incoming reports run from
 * onStatus through eventForReport, which uses nothing but its arguments, to dispatchEvent.
 */
#include "game/ane/AirGDT/AirGDT.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "game/support/NativeBridgeSlot.hpp"
#include "game/ane/AirGDT/events/BannerAdEvent.hpp"
#include "game/ane/AirGDT/events/InterstitialAdEvent.hpp"
#include "game/ane/AirGDT/events/NativeAdEvent.hpp"
#include "game/ane/AirGDT/events/SplashAdEvent.hpp"
#include "game/ane/AirGDT/events/VideoAdEvent.hpp"

namespace game {

using engine::system::ExtensionValue;
using engine::system::SystemServices;

namespace {

// A bridge with a context is registered and kept for the run; one without is
// neither, so the next getInstance tries again.
NativeBridgeSlot<AirGDT>& slot() {
    static NativeBridgeSlot<AirGDT> instance;
    return instance;
}

}  // namespace

bool AirGDT::isSupported() { return native_bridge::onAndroid(); }

std::shared_ptr<AirGDT> AirGDT::getInstance() {
    if (auto r = slot().registered()) return r;
    return create();
}

std::shared_ptr<AirGDT> AirGDT::create() {
    // Checked before a context is opened, so a refused second bridge leaves none behind.
    slot().refuseSecond();
    auto bridge = std::make_shared<AirGDT>(Passkey{});
    const std::string id = SystemServices::current().descriptor().settingText(EXTENSION_ID_SETTING, EXTENSION_ID);
    bridge->context_ = native_bridge::openContext(id, TRACE_PREFIX);
    // Without a context the caller still gets a bridge, never null, but the listener and slot
    // steps are skipped.
    if (!bridge->context_) return bridge;
    // The lambda captures a plain pointer because the bridge owns the context that holds the
    // listener; a captured shared_ptr would let the two keep each other alive.
    AirGDT* self = bridge.get();
    bridge->statusListener_ = bridge->context_->onStatus(
        bridge->weak_from_this(), [self](const engine::system::ExtensionStatus& s) { self->onStatus(s); });
    slot().enrol(bridge);
    slot().keep(bridge);
    return bridge;
}

void AirGDT::resetForTests() { slot().clear(); }

AirGDT::AirGDT(Passkey) {}

AirGDT::~AirGDT() {
    // The context is shared and may outlive the bridge, so the listener is taken off here; an id
    // of 0 means none was added.
    if (context_ && statusListener_) context_->removeStatusListener(statusListener_);
}

bool AirGDT::hasContext() const { return static_cast<bool>(context_); }

bool AirGDT::live() const { return context_ && isSupported(); }

ExtensionValue AirGDT::call(std::string_view name, const std::vector<ExtensionValue>& args) {
    // An empty value stands for no answer; the two queries turn it into false through
    // asBool(false).
    if (!live()) return {};
    return context_->call(name, args);
}

void AirGDT::init(const nlohmann::json& config) { call("init", {ExtensionValue(configText(config))}); }
void AirGDT::showInterstitial(bool asPopup) { call("showInterstitial", {ExtensionValue(asPopup)}); }
void AirGDT::makeToast(const std::string& message, int length) {
    call("makeToast", {ExtensionValue(message), ExtensionValue(length)});
}
void AirGDT::share2Wechat() { call("share2Wechat"); }
void AirGDT::showVideo() { call("showVideo"); }
void AirGDT::initAds() { call("initAds"); }
void AirGDT::hideBanner(bool b) { call("hideBanner", {ExtensionValue(b)}); }
void AirGDT::showNative() { call("showNative"); }
void AirGDT::setBannerPosition(int position) { call("setBannerPosition", {ExtensionValue(position)}); }
void AirGDT::removeAds() { call("removeAds"); }
bool AirGDT::isInterstitialReady() { return call("isInterstitialReady").asBool(false); }
bool AirGDT::isVideoReady() { return call("isVideoReady").asBool(false); }

void AirGDT::onStatus(const engine::system::ExtensionStatus& status) {
    if (logEnabled) engine::system::trace(std::string(TRACE_PREFIX) + status.level);
    // The event is owned here and lives until its dispatch returns.
    if (auto event = eventForReport(status.code, status.level)) dispatchEvent(*event);
}

std::string AirGDT::configText(const nlohmann::json& config) {
    nlohmann::json out = {
        {"appId", ""},        {"splashId", ""}, {"bannerId", ""}, {"bannerPosition", 2},
        {"interstitialId", ""}, {"videoId", ""},  {"nativeId", ""},
    };
    if (config.is_object()) {
        // Each value replaces the default whole, even a null or nested one: {"bannerPosition": 5,
        // "x": 1} sets the position to 5, adds x and leaves the other six defaults.
        for (auto it = config.begin(); it != config.end(); ++it) out[it.key()] = it.value();
    }
    return out.dump();
}

namespace {

// A text field of a report; empty when missing or of another kind.
std::string textField(const nlohmann::json& report, const char* key) {
    auto it = report.find(key);
    if (it == report.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// A number field as a whole number, cut towards zero and held in int's range;
// numeric text counts as its number, anything else as 0.
int intField(const nlohmann::json& report, const char* key) {
    auto it = report.find(key);
    if (it == report.end()) return 0;
    double v = 0;
    if (it->is_number()) {
        v = it->get<double>();
    } else if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        char* end = nullptr;
        v = std::strtod(s.c_str(), &end);
        // strtod reads the longest numeric start, so "320px" gives 320; an end that has not moved
        // means no number was found.
        if (end == s.c_str()) v = 0;
    }
    // Text such as "nan" parses too, and a NaN would pass through the clamp unchanged.
    if (!std::isfinite(v)) return 0;
    // Clamped before the cast, as converting a double outside int's range is undefined: 3e9
    // becomes 2147483647, while -3.7 is only cut to -3.
    v = std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return static_cast<int>(v);
}

}  // namespace

std::unique_ptr<engine::Event> AirGDT::eventForReport(std::string_view code, std::string_view level) {
    if (code != "ads") return nullptr;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends at the next check.
    const nlohmann::json report = nlohmann::json::parse(level.begin(), level.end(), nullptr, false);
    if (!report.is_object()) return nullptr;
    const std::string type = textField(report, "type");
    const std::string action = textField(report, "action");
    // Only the text "true" counts; a missing field or any other kind of value gives false.
    const bool complete = textField(report, "complete") == "true";
    if (type == "splash") return std::make_unique<SplashAdEvent>(SplashAdEvent::AD_COMPLETE);
    if (type == "interstitial" && action == "closed")
        return std::make_unique<InterstitialAdEvent>(InterstitialAdEvent::AD_COMPLETE, complete);
    if (type == "video" && action == "complete")
        return std::make_unique<VideoAdEvent>(VideoAdEvent::VIDEO_COMPLETE, nlohmann::json{{"complete", complete}});
    // Must come after the "complete" test, since it takes every video report that is left. A
    // missing "event" or "extra" is passed on as JSON null.
    if (type == "video") {
        nlohmann::json extra = {{"message", report.value("event", nlohmann::json())},
                                {"extra", report.value("extra", nlohmann::json())}};
        return std::make_unique<VideoAdEvent>(VideoAdEvent::VIDEO_Event, std::move(extra));
    }
    if (type == "native" && action == "complete") return std::make_unique<NativeAdEvent>(NativeAdEvent::AD_COMPLETE);
    // A width of "320" and a height of 50.7 arrive as 320 and 50; a missing size arrives as 0.
    if (type == "banner" && action == "show")
        return std::make_unique<BannerAdEvent>(BannerAdEvent::BANNER_RECEIVED, intField(report, "width"),
                                               intField(report, "height"));
    return nullptr;
}

}  // namespace game
