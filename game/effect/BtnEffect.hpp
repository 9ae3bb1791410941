#pragma once
#include <map>
#include <memory>

#include "engine/display/DisplayObject.hpp"
#include "engine/events/PointerEvent.hpp"

namespace game {

// The scale response of a pressable view (a Done button, a tool, a list item):
// it swells to OVER_SCALE while the pointer is over it, shrinks back when the
// pointer leaves, and pops to PRESS_SCALE and back when pressed. The press is not consumed:
// the view's other listeners hear it too.
//
// The responses act on every tween of the view, also the owner's: a roll-over
// or roll-out kills them where they stand; a press first completes them (end
// values set, completion run), then snaps to the initial scale and pops. The
// initial scale is the view's scale when the effect was attached.
//
// At most one effect per view. Effects are kept in a table that holds the views
// weakly; an effect leaves the table with remove(), destroy() or when its view
// leaves the stage, after which a new create() attaches a fresh effect.
class BtnEffect : public std::enable_shared_from_this<BtnEffect> {
    struct Key {};

public:
    static constexpr double OVER_SCALE = 1.05;
    static constexpr double PRESS_SCALE = 1.2;

    // Attaches an effect unless the view already has one.
    static void create(const std::shared_ptr<engine::DisplayObject>& view);
    // Detaches and destroys the view's effect, if any.
    static void remove(const std::shared_ptr<engine::DisplayObject>& view);
    // The view's effect, or null.
    static std::shared_ptr<BtnEffect> effectOf(const std::shared_ptr<engine::DisplayObject>& view);
    // Destroys every effect. Tests only.
    static void resetForTests();

    BtnEffect(Key, const std::shared_ptr<engine::DisplayObject>& view);

    // Unhooks the listeners, kills every tween of the view, forgets it and
    // leaves the table. Idempotent; safe from inside the effect's own handlers.
    void destroy();

    double initScaleX() const { return initScaleX_; }
    double initScaleY() const { return initScaleY_; }

private:
    using Table = std::map<std::weak_ptr<engine::DisplayObject>, std::shared_ptr<BtnEffect>, std::owner_less<>>;
    static Table& dict();

    void attach();
    void onOver(engine::PointerEvent& e);
    void onOut(engine::PointerEvent& e);
    void onPress(engine::PointerEvent& e);
    void onRemovedFromStage(engine::Event& e);
    // Kills the view's tweens where they stand and tweens the scale to factor x initial.
    void scaleTo(engine::DisplayObject& view, double factor, double seconds);

    std::weak_ptr<engine::DisplayObject> view_;
    double initScaleX_ = 1;
    double initScaleY_ = 1;
    bool destroyed_ = false;
};

}  // namespace game
