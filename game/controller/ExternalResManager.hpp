#pragma once
#include <string>
#include <vector>

namespace game {

// The remote resource manager, in its idle state only. The full manager fetches
// an app-info record and a resource package (thumbnails of the maker's other
// apps, the parents' page, the more-games page behind a parental gate); nothing
// in the game starts it, and this build carries only what the manager is before
// it is started: nothing requested, nothing loaded, nothing shown.
//
// The top button bar reads isResReady() when it reaches the stage (that first
// look creates the manager) and builds no thumbnails while it is false. Its
// hidden parents' and more-games buttons ask for a page here; the request is
// remembered as the waiting action, which an idle manager never serves (it
// has no network overlay to show and no package to open the page from).
class ExternalResManager {
public:
    // One entry of the bar's thumbnail column.
    struct Thumb {
        std::string id;
        std::string view;
        std::string link;
    };

    static ExternalResManager& getInstance();
    // Drops the instance; the next getInstance() makes a fresh idle one. Tests only.
    static void resetForTests();

    // False for the whole run: the resource package is never loaded.
    bool isResReady() const { return resReady_; }
    // "" (none), "parentCenter" or "gameCenter": the page last asked for.
    const std::string& waitAction() const { return waitAction_; }

    // Ask for the parents' page or the more-games page: remembered as the
    // waiting action (a later request replaces an earlier one); nothing shows.
    void showParentCenter();
    void showMoreApps();

    // The thumbnail entries: empty while nothing has loaded.
    const std::vector<Thumb>& getCrossPromoConfig() const { return thumbs_; }

private:
    ExternalResManager() = default;

    bool resReady_ = false;
    std::string waitAction_;
    std::vector<Thumb> thumbs_;
};

}  // namespace game
