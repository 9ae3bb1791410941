#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"
#include "engine/system/Reachability.hpp"
#include "engine/system/Timers.hpp"
#include "game/controller/ScreenSolution.hpp"

namespace engine {
class Library;
}

namespace game {

// The network and download overlay of the remote resources: an editor clip
// ("NetworkMonitor") lying unscaled in screen pixels. Children: `bg` (over the
// whole screen), `btnClose` (hides the overlay), `hintView` (no network, with
// `retryBtn`), `waitView` (a retry is waiting), `loadingProgressView` (texts
// `loadedTxt`, `totalTxt`, `progressTxt` and the clip `progressBar`, whose
// frame k shows k %).
//
// Created hidden, with the hint and the progress hidden and the texts "", ""
// and "0%". When it first reaches the stage it starts a reachability monitor
// on the resource server's root address; its child views follow the reports
// whether it is shown or not:
//   not available -> hintView; a tap on retryBtn -> waitView for RETRY_WAIT_MS
//   (engine ms, a system-services timer), then hintView again;
//   available     -> loadingProgressView, the monitor stops for good and the
//                    plain event "NetworkOK" is dispatched.
// Lays itself out on arrival and after every "RESIZE".
class NetworkMonitor : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "NetworkMonitor";
    static constexpr const char* NETWORK_OK = "NetworkOK";
    static constexpr double RETRY_WAIT_MS = 5000;

    static void bind(engine::Library& library);
    // The overlay, made on the first call from the main library (an empty
    // overlay, traced, when the symbol is missing).
    static std::shared_ptr<NetworkMonitor> getInstance();
    // Forgets the overlay (taken off its parent, monitor stopped). Tests only.
    static void resetForTests();

    void show();
    void hide();
    // Shows `loaded` bytes of `total`: the two numbers, the rounded percentage
    // (halves up) and the bar at that frame. A total of 0 (not announced)
    // shows the bytes, no total and 0 %; more than the total counts as 100 %.
    void setProgress(double loaded, double total);
    // The percentage setProgress shows (0..100; 0 for a total of 0 or any
    // value that is not a finite number).
    static int percentOf(double loaded, double total);

    // Whether the reachability monitor is running.
    bool watching() const { return monitor_ && monitor_->running(); }
    // The address watched ("" before the overlay first reached the stage).
    const std::string& watchedAddress() const { return watched_; }

    void onCreated() override;

private:
    void onAddedToStage(engine::Event& e);
    void onReachability(bool available);
    void onRetryTap(engine::PointerEvent& e);
    void onCloseTap(engine::PointerEvent& e);
    void onRetryWaitOver();
    void layout(const ScreenSolution::ResizeInfo& info);
    void setChildVisible(const char* name, bool visible);

    std::unique_ptr<engine::system::ReachabilityMonitor> monitor_;
    engine::system::OneShotTimer retryWait_;
    std::string watched_;
    bool watchStarted_ = false;
};

}  // namespace game
