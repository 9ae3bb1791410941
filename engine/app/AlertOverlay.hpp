#pragma once
#include <functional>
#include <memory>

#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/system/Alert.hpp"

namespace engine {

// The desktop's two-button alert: a modal overlay drawn by the engine on top of
// the stage. A dimmed full-stage backdrop takes every pointer event and stops
// it there, so nothing below (stage listeners included) hears input while the
// alert shows; the frame loop keeps running. A click or tap on a button closes
// the overlay and answers 1 or 2; dismiss() (Escape on the desktop) answers
// Dismissed. Laid out in stage pixels, again at every stage resize.
//
// Names, for tests and the harness: the root "alertOverlay" with "alertBox",
// "alertTitle", "alertMessage", "alertButton1" and "alertButton2" (each button
// holds its "label").
//
// The overlay refers to the stage weakly; a stage that is gone shows nothing
// and answers Dismissed.
class AlertOverlay final : public system::AlertBackend, public std::enable_shared_from_this<AlertOverlay> {
public:
    explicit AlertOverlay(std::weak_ptr<Stage> stage) : stage_(std::move(stage)) {}
    ~AlertOverlay() override;

    void show(const system::Alert& alert, std::function<void(system::AlertAnswer)> answer) override;
    void close() override;
    // Closes the showing alert as Dismissed; false when none shows.
    bool dismiss();
    // Puts the overlay back on top of the stage if something was added above
    // it since it showed (the frame loop may call this every frame).
    void keepOnTop();
    // The overlay's root while an alert shows, else nullptr.
    std::shared_ptr<Sprite> view() const { return root_; }

private:
    void build(const system::Alert& alert);
    void layout();
    void finish(system::AlertAnswer a);

    std::weak_ptr<Stage> stage_;
    std::shared_ptr<Sprite> root_;
    std::function<void(system::AlertAnswer)> answer_;
    Connection resize_;
};

}  // namespace engine
