#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/events/Event.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/system/Extensions.hpp"
#include "game/support/NativeBridgeSlot.hpp"

namespace game {

// The game's side of the native ad-network extension: calls go to the native
// side by name, and the native side's status reports come back as typed events
// (SplashAdEvent, InterstitialAdEvent, VideoAdEvent, NativeAdEvent,
// BannerAdEvent) sent to this dispatcher's listeners before the report's
// handling returns.
//
// The bridge acts on Android only (isSupported); elsewhere every call does
// nothing and the two queries answer false. When the extension context cannot
// be made, the bridge traces an error, registers nothing (the next getInstance
// tries again) and its calls do nothing.
class AirGDT : public engine::EventDispatcher {
public:
    // The extension id comes from the app descriptor's setting
    // "gdtExtensionId", this value when the setting is missing.
    static constexpr const char* EXTENSION_ID_SETTING = "gdtExtensionId";
    static constexpr const char* EXTENSION_ID = "com.dalvoren.ane.AirGDT";
    static constexpr const char* TRACE_PREFIX = "[AirGDT] ";
    static constexpr const char* SINGLETON_ERROR = native_bridge::SINGLETON_ERROR;
    static constexpr const char* NO_CONTEXT_ERROR = native_bridge::NO_CONTEXT_ERROR;

    // The device's manufacturer string contains "Android".
    static bool isSupported();

    // The registered bridge, or a newly made one (which registers itself when
    // its extension context exists).
    static std::shared_ptr<AirGDT> getInstance();
    // Makes a bridge; throws std::logic_error(SINGLETON_ERROR) while one is
    // registered. getInstance never causes that.
    static std::shared_ptr<AirGDT> create();
    // Drops the registered bridge (tests start from a fresh one).
    static void resetForTests();

    // This bridge holds an extension context (calls reach the native side).
    bool hasContext() const;

    // Sends the ad network's configuration: the defaults with every top-level
    // key of `config` copied over them.
    void init(const nlohmann::json& config);
    void showInterstitial(bool asPopup = false);
    void makeToast(const std::string& message, int length = 1);
    void share2Wechat();
    void showVideo();
    void initAds();
    void hideBanner(bool b);
    void showNative();
    void setBannerPosition(int position);
    void removeAds();
    bool isInterstitialReady();
    bool isVideoReady();

    // While true, every status report is written to the debug trace behind
    // TRACE_PREFIX.
    bool logEnabled = true;

    // The configuration text that init sends for `config` (a non-object adds
    // nothing to the defaults).
    static std::string configText(const nlohmann::json& config);
    // The event that a status report sends, or null for none.
    static std::unique_ptr<engine::Event> eventForReport(std::string_view code, std::string_view level);

    ~AirGDT() override;

private:
    struct Passkey {};

public:
    // Use create() or getInstance().
    explicit AirGDT(Passkey);

private:
    // Traces one status report and sends its event, if any.
    void onStatus(const engine::system::ExtensionStatus& status);
    // Whether calls reach the native side: on Android, with a context.
    bool live() const;
    engine::system::ExtensionValue call(std::string_view name, const std::vector<engine::system::ExtensionValue>& args = {});

    std::shared_ptr<engine::system::ExtensionContext> context_;
    engine::system::ExtensionContext::ListenerId statusListener_ = 0;
};

}  // namespace game
