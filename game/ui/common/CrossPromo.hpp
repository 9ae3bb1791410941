#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/controller/AutoResize.hpp"
#include "game/controller/ScreenSolution.hpp"

namespace engine {
class Library;
}

namespace game {

// The top button bar: one editor clip ("CrossPromo") that lies unscaled above
// the screens for the whole run, so its own coordinates are screen pixels.
// Its buttons sit at editor positions in design space; each has an
// AutoResize anchor (the plan `kButtons` in the .cpp) that keeps it at the
// screen edge its policy names:
//
//   btnHome        top
//   more1          bottom
//   more2          bottom right
//   btnParent      top, hidden for good
//   btnMore        bottom, hidden for good
//   btnCollection  top, hidden for good, rests at frame 1
//
// Every tap first sends the bubbling ExEvent "CLICK_EFFECT" whose payload is
// an ExEvent::Object with "pt" (engine::Point, the tap's stage point), then
// acts: Home sends the bubbling plain event "Back2Main"; more1 and more2 open
// the store pages of the maker's other apps through AirVelkor (Android only).
//
// The bar is made invisible, with Home hidden; the application root shows it
// when the title first shows and switches it with setAsGame. It is never
// removed or destroyed. When it reaches the stage it asks the remote resource
// manager whether its package is ready (creating the idle manager, which
// never is unless something starts it) and, if so, builds the thumbnail
// column (initCrosspromos).
class CrossPromo : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "CrossPromo";
    static constexpr const char* CLICK_EFFECT = "CLICK_EFFECT";
    static constexpr const char* BACK_2_MAIN = "Back2Main";
    // The app thumbnails' column: how many at most, and its design x.
    static constexpr std::size_t THUMBS = 4;
    static constexpr std::size_t THUMBS_ON_PAD = 5;
    static constexpr double THUMB_X = 1800;
    // Settings of the app descriptor holding the other apps' store links.
    static constexpr const char* MORE1_LINK_SETTING = "crossPromoMore1Link";
    static constexpr const char* MORE2_LINK_SETTING = "crossPromoMore2Link";
    static constexpr const char* MORE1_LINK = "market://details?id=com.brisvane.apps.fernwickle.velkor";
    static constexpr const char* MORE2_LINK = "market://details?id=com.brisvane.apps.pindletop.velkor";

    // Binds this class to its symbol in `library`.
    static void bind(engine::Library& library);
    // The bar, created on the first call from the main library (the class is
    // bound to its symbol here when nothing else bound it).
    static std::shared_ptr<CrossPromo> getInstance();
    // The bar if it was made, else null (nothing is created).
    static std::shared_ptr<CrossPromo> peekInstance();
    // Forgets the bar (it is taken off its parent). Tests only.
    static void resetForTests();

    // Home visible when b, the two other-app buttons visible when not b; the
    // hidden buttons and the thumbnails stay as they are.
    void setAsGame(bool b = true);

    // The store link of each other-app button, by child name.
    const std::map<std::string, std::string>& links() const { return links_; }
    // The layer above the buttons for the thumbnail column.
    const std::shared_ptr<engine::Sprite>& cpItemsLayer() const { return cpItemsLayer_; }
    // The six anchors, held for the run.
    const std::vector<std::shared_ptr<AutoResize>>& ars() const { return ars_; }

    // Builds the column of app thumbnails from the resource manager's
    // entries into cpItemsLayer, once: items "c0".."c<n-1>" (TPL_CP1 for even,
    // TPL_CP2 for odd indexes), n at most THUMBS_ON_PAD on a tablet-shaped
    // screen and THUMBS otherwise, item 0 lowest, in one column at the
    // design x THUMB_X (times scaleX) with n + 1 equal gaps. Laid out once; a resize does not move it. A tap pulses
    // the item, opens its link (behind the arithmetic gate on iOS) and then
    // sends "CLICK_EFFECT".
    void initCrosspromos();
    // initScale of the thumbnail item (its base scale); 0 for another object.
    double thumbInitScale(const engine::DisplayObject* item) const;

    void onCreated() override;

private:
    struct ThumbItem {
        std::weak_ptr<engine::DisplayObject> item;
        double initScale = 1;
        std::string link;
    };
    void onThumbTap(engine::PointerEvent& e);
    void openThumbLink(const std::vector<std::string>& params);
    void onTap(engine::PointerEvent& e);
    void onAddedToStage(engine::Event& e);
    // The bar's own layout step on "RESIZE": nothing to do, the anchors place
    // the buttons.
    void layout(const ScreenSolution::ResizeInfo& info);
    void onCollectionInterstitialDone();

    std::map<std::string, std::string> links_;
    std::shared_ptr<engine::Sprite> cpItemsLayer_;
    std::vector<std::shared_ptr<AutoResize>> ars_;
    std::vector<ThumbItem> thumbItems_;
    bool thumbsBuilt_ = false;
};

}  // namespace game
