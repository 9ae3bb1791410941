#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/display/MovieClip.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/controller/ScreenSolution.hpp"

namespace game {

class SlideCtrller;

// The parents' page: a text page for grown-ups in the player's language with
// links whose addresses come from the app-info reply (`parentMessage`: child
// name to URL). Its view comes from the resource package:
//
//   bg                    background, stretched over the screen
//   btnBack               closes the page
//   content               the page, CONTENT_WIDTH design units wide, scaled to the
//                         screen width; scrolls vertically under the finger
//     contentView         the text, frame = language; on that frame one link
//                         button per key of `parentMessage`, named by the key
//
// A link button reacts to a click of the primary pointer and opens its URL
// through the URL service (which opens only https, market and itms-apps
// links). Made hidden by init, shown by show() (scrolled back to the top),
// hidden by btnBack only. A singleton event source that dispatches nothing.
class ParentCenter : public engine::EventDispatcher {
public:
    // The design width of the page's content.
    static constexpr double CONTENT_WIDTH = 1920;
    static std::shared_ptr<ParentCenter> getInstance();
    // Drops the instance. Tests only.
    static void resetForTests();

    // Takes the page view, hidden, and hooks it up; once.
    void init(const std::shared_ptr<engine::MovieClip>& view);
    void show();

    const std::shared_ptr<engine::MovieClip>& view() const { return view_; }
    const std::shared_ptr<SlideCtrller>& slideCtrller() const { return slideCtrller_; }
    const std::map<std::string, std::string>& config() const { return config_; }

    ParentCenter(const ParentCenter&) = delete;
    ParentCenter& operator=(const ParentCenter&) = delete;
    ~ParentCenter() override;

private:
    ParentCenter();

    void onBack(engine::PointerEvent& e);
    void onLink(const std::string& name);
    void layout(const ScreenSolution::ResizeInfo& info);

    std::shared_ptr<engine::MovieClip> view_;
    std::shared_ptr<SlideCtrller> slideCtrller_;
    std::map<std::string, std::string> config_;
};

}  // namespace game
