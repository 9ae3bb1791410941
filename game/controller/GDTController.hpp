#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/support/BoundCallback.hpp"

namespace engine {
class Event;
}

namespace game {

class AirGDT;

// The ad policy. One instance per run decides whether this launch shows ads
// (Android only, with a configuration, past the launch limit), holds start-up
// until the splash ad is over, and asks for interstitials at the game's fixed
// points. Whenever ads are off, every request completes inside the call, so
// the game never waits for an ad that will not come.
//
// Call-backs run on their receiver, held weakly: a receiver that is gone by
// the time the call-back is due is not called (and keeps nothing alive).
class GDTController : public std::enable_shared_from_this<GDTController> {
public:
    // A call-back without arguments bound to a receiver (held weakly).
    using Callback = BoundCallback<>;

    // Trace line of every interstitial request.
    static constexpr const char* INTERSTITIAL_TRACE = "这里出插屏广告";
    // More than this many ms in the background earns an interstitial on return.
    static constexpr double FOREGROUND_GAP_MS = 1000;
    // The local record of the launch counter and its key.
    static constexpr const char* LIMITS_RECORD = "limits";
    static constexpr const char* COUNT_KEY = "count";
    // The quit prompt, in every language.
    static constexpr const char* QUIT_TITLE = "退出?";
    static constexpr const char* QUIT_MESSAGE = "你确定要退出游戏吗？";
    static constexpr const char* QUIT_YES = "是的";
    static constexpr const char* QUIT_NO = "不";

    // The single instance, made on first use. On Android the first call hooks
    // the bridge's reports, activation, deactivation and the back and home keys.
    static std::shared_ptr<GDTController> getInstance();
    // Drops the instance (tests start from a fresh policy).
    static void resetForTests();

    // Decides whether ads run in this launch and calls `splashComplete` once,
    // when the splash is over: inside this call when ads are off, else when the
    // bridge reports the splash finished. Meant to be called once per run, with
    // the configuration object that arrived.
    void init(const nlohmann::json& config, Callback splashComplete);
    template <class R, class T>
        requires std::derived_from<T, R>
    void init(const nlohmann::json& config, void (R::*method)(), const std::shared_ptr<T>& receiver) {
        init(config, Callback(method, receiver));
    }

    // Asks for an interstitial. The call-back (if any) runs once the
    // interstitial is closed, or inside this call when ads are off. One
    // call-back is pending at a time: a new request replaces it, and a replaced
    // call-back never runs.
    void showInterstitial(Callback callback = {});
    template <class R, class T>
        requires std::derived_from<T, R>
    void showInterstitial(void (R::*method)(), const std::shared_ptr<T>& receiver) {
        showInterstitial(Callback(method, receiver));
    }
    template <class T, class F>
        requires std::invocable<F&, T&>
    void showInterstitial(const std::shared_ptr<T>& receiver, F fn) {
        showInterstitial(Callback(receiver, std::move(fn)));
    }

    // Ads are on for this launch.
    bool adsOn() const { return can_; }
    bool isSplashComplete() const { return isSplashComplete_; }
    // An interstitial was asked of the bridge and not yet reported closed.
    bool isAdShowed() const { return isAdShowed_; }

    // The launch limit a configuration sets: its `limits` as a number (numeric
    // text counts as its number); nullopt when the key is missing, and, with a
    // trace line, when its value is of another kind.
    static std::optional<double> launchLimit(const nlohmann::json& config);
    // The launch counter after this launch, from the stored value (null when
    // missing): 1 at the first launch, one more at each later one. A stored
    // value that is not a whole number starts again at 1, with a trace line.
    static std::int64_t nextLaunchCount(const nlohmann::json& stored);

    GDTController(const GDTController&) = delete;
    GDTController& operator=(const GDTController&) = delete;
    ~GDTController();

private:
    GDTController();
    // Hooks the bridge's reports, the lifecycle and the keys (Android only).
    void hook();
    // Counts this launch; true when it is within the configuration's limit.
    bool withinLaunchLimit(const nlohmann::json& config);
    void completeSplash();
    void completeInterstitial();
    void onSplashComplete(engine::Event& e);
    void onInterstitialComplete(engine::Event& e);
    void onActivate();
    void onDeactivate();
    void onQuitKey();

    std::shared_ptr<AirGDT> bridge_;
    bool splashWaiting_ = false;
    bool quitPromptOpen_ = false;
    bool can_ = false;
    bool isSplashComplete_ = false;
    bool isAdShowed_ = false;
    double lastStamp_ = 0;
    Callback splashCallback_;
    Callback interstitialCallback_;
};

}  // namespace game
