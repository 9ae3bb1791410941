#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/controller/ExternalResManager.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/core/TickInfo.hpp"

namespace game {

class SlideCtrller;

// The more-games page: a carousel of covers, a grid of the maker's other apps
// with download buttons and a block that asks for a rating. Its view comes
// from the resource package:
//
//   bg, btnClose
//   content             CONTENT_WIDTH design units wide, scaled to the screen width;
//                       scrolls vertically under the finger
//     covers            cover clip: a cover entry shows its `frame`
//     btnDownload       opens the link of the cover shown; frame = language
//     apps              the grid: one child per app, named like an entry's
//                       `name`, each with `desc` and `dl` (frame = language)
//     rateView          caption `doulike` and button `btnRate` (frame = language)
//
// The grid places entry i in two columns (x 0 for even i, COLUMN_X for odd
// i) and rows ROW_HEIGHT apart (row i div 2),
// removes its other children, and rateView follows right below it. On
// Android only the download buttons and btnDownload open links; elsewhere
// the whole app items, the covers and btnDownload do. Links open through the
// URL service (https, market and itms-apps only).
//
// The carousel runs on the Ticker while the page is shown, by the tick's dt
// in milliseconds: a cover waits WAIT_MS (STEP_WAIT), fades out at one alpha
// unit a second until nearly gone (STEP_FADE_OUT; then fully hidden, next
// cover), fades in at the same rate until nearly opaque (STEP_FADE_IN; then
// fully shown, wait again).
// hide() stops it where it stands; show() resumes it from there. A reply
// without covers leaves the carousel still and the cover links inert.
// A singleton event source that dispatches nothing.
class GameCenter : public engine::EventDispatcher {
public:
    static constexpr int STEP_WAIT = 1;
    static constexpr int STEP_FADE_OUT = 2;
    static constexpr int STEP_FADE_IN = 3;
    static constexpr int WAIT_MS = 5000;
    static constexpr double COLUMN_X = 978;
    // The design width of the page's content.
    static constexpr double CONTENT_WIDTH = 1920;
    static constexpr double ROW_HEIGHT = 394;

    static std::shared_ptr<GameCenter> getInstance();
    // Drops the instance (unhooked from the Ticker). Tests only.
    static void resetForTests();

    // Takes the page view, hidden, and hooks it up; once.
    void init(const std::shared_ptr<engine::MovieClip>& view);
    // Scrolls back to the top, shows the page and lets the carousel run.
    void show();
    // Hides the page and stops the carousel.
    void hide();

    int curCoverId() const { return curCoverId_; }
    int step() const { return step_; }
    int times() const { return times_; }
    bool ticking() const { return ticking_; }
    const std::shared_ptr<engine::MovieClip>& view() const { return view_; }
    const std::shared_ptr<SlideCtrller>& slideCtrller() const { return slideCtrller_; }

    GameCenter(const GameCenter&) = delete;
    GameCenter& operator=(const GameCenter&) = delete;
    ~GameCenter() override;

private:
    GameCenter();

    void tick(const TickInfo& info);
    void open(const std::string& link) const;
    void openCoverLink() const;
    void listenTap(engine::DisplayObject& target, std::string link);
    void layout(const ScreenSolution::ResizeInfo& info);
    std::shared_ptr<engine::DisplayObjectContainer> content() const;
    std::shared_ptr<engine::MovieClip> coversClip() const;

    std::shared_ptr<engine::MovieClip> view_;
    std::vector<ExternalResManager::Cover> covers_;
    std::vector<ExternalResManager::App> apps_;
    std::shared_ptr<SlideCtrller> slideCtrller_;
    int curCoverId_ = 0;
    int step_ = STEP_WAIT;
    int times_ = WAIT_MS;
    bool isAndroid_ = false;
    bool ticking_ = false;
};

}  // namespace game
