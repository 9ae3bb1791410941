#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/Geometry.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/PropertyTarget.hpp"
#include "game/controller/HintOwner.hpp"
#include "game/core/TickInfo.hpp"

namespace game {

// The pointing finger that shows the player what to do: a tap on a point, a
// slide from a start to an end point (again and again) or a circle around a
// centre. One controller for the whole run, drawing on the hint layer given to
// init (design-space pixels).
//
// There is one finger clip (TPL_CLICK_HINT) per kind, made on that kind's first
// hint and kept on the layer for the run, hidden between hints: a newer hint of
// a kind moves the same finger.
//
// Delays are milliseconds of Ticker time, so nothing counts down while the
// Ticker is paused. Each hint may carry an owner (a text tag such as "shala2",
// or an object), so that its requester can drop its own pending hints with a
// remove of that kind; a dropped hint never shows. A remove always hides the
// finger of its kind, whoever showed it.
//
// The motion runs on tweens (engine time): the slide repeats SLIDE_SEC moves
// with SLIDE_PAUSE_SEC pauses; the circle turns once every TURN_SEC, starting
// right of the centre and turning clockwise on screen.
class HintController : public std::enable_shared_from_this<HintController> {
    struct Key {};

public:
    static constexpr const char* FINGER_SYMBOL = "TPL_CLICK_HINT";
    static constexpr double SLIDE_SEC = 0.5;
    static constexpr double SLIDE_PAUSE_SEC = 0.5;
    static constexpr double TURN_SEC = 1;

    using Owner = HintOwner;

    enum class HintKind { Click = 0, Slide = 1, Circle = 2 };

    // The running orbit of the circle finger: its angle (radians) is tweened.
    struct Orbit : engine::PropertyTarget {
        double angle = 0;
        engine::Point center;
        double radius = 0;
        bool getNumber(std::string_view name, double& out) const override;
        bool setNumber(std::string_view name, double value) override;
    };

    static std::shared_ptr<HintController> getInstance();
    // Hides every finger, drops every pending hint and forgets the instance. Tests only.
    static void resetForTests();
    explicit HintController(Key) {}

    // Stores the hint layer (the fingers are added to it) and starts counting
    // on the Ticker. Called once, before the first hint; a hint asked for
    // without a layer is traced and not shown.
    void init(std::shared_ptr<engine::DisplayObjectContainer> layer);

    // A delay of exactly 0 shows the tap at once; any other (negative too) waits
    // for the first tick at which the remaining delay is 0 or less.
    void showClick(engine::Point pt, int delay = 0, Owner owner = {});
    // A delay of 0 or less shows at once; otherwise the hint waits.
    void showSlide(engine::Point start, engine::Point end, int delay = 0, Owner owner = {});
    void showCircle(engine::Point center, double radius, int delay = 0, Owner owner = {});

    // Hide the finger of the kind and stop its motion, whoever showed it, and
    // drop the pending hints of the kind whose owner equals `owner` (without
    // one: those given none).
    void removeClick(const Owner& owner = {});
    void removeSlide(const Owner& owner = {});
    void removeCircle(const Owner& owner = {});
    // Hides every finger, stops every motion and drops every pending hint.
    void removeAll();

    // The finger of a kind (null until its first hint).
    std::shared_ptr<engine::MovieClip> finger(HintKind kind) const { return views_[index(kind)]; }
    std::size_t pendingCount(HintKind kind) const { return pending_[index(kind)].size(); }
    const std::shared_ptr<engine::DisplayObjectContainer>& container() const { return container_; }
    // The current orbit (null before the first circle hint).
    const std::shared_ptr<Orbit>& circleObj() const { return circleObj_; }

private:
    struct Pending {
        engine::Point a;  // click point, slide start, circle centre
        engine::Point b;  // slide end
        double radius = 0;
        std::int64_t delay = 0;
        Owner owner;
    };

    static constexpr std::size_t index(HintKind k) { return static_cast<std::size_t>(k); }
    void onTick(const TickInfo& info);
    void show(HintKind kind, const Pending& hint);
    // The finger of the kind, made and added to the layer when needed.
    std::shared_ptr<engine::MovieClip> makeFinger(HintKind kind);
    void hide(HintKind kind);
    void drop(HintKind kind, const Owner& owner);
    void placeCircleFinger();

    std::shared_ptr<engine::DisplayObjectContainer> container_;
    std::array<std::vector<Pending>, 3> pending_;
    std::array<std::shared_ptr<engine::MovieClip>, 3> views_;
    std::shared_ptr<Orbit> circleObj_;
};

}  // namespace game
