#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Shape.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/support/BoundCallback.hpp"

namespace engine {
class Library;
}

namespace game {

// The yes/no confirmation of a skip: one editor clip ("AbortConfirm") for the
// whole run whose child "content" holds the buttons "btnYes" and "btnNo" and
// the question caption. The application root adds it above the screen layers
// while a game exists; it is hidden until show() and takes no input while
// hidden.
//
// Layout, once, when it first reaches the stage: a dark red backdrop
// (BACKDROP_COLOR at BACKDROP_ALPHA) drawn by code beneath "content" covers the screen from the
// stage origin (ScreenSolution curW x curH), and "content" is scaled by the
// uniform scale and centred on the screen. Later resizes and later additions
// keep that first layout.
//
// show() keeps a call-back bound weakly to its receiver; a tap on either
// button hides the overlay and calls it with true for "btnYes", false for
// "btnNo" (a call-back whose receiver is gone is skipped).
class AbortConfirm : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "AbortConfirm";
    static constexpr std::uint32_t BACKDROP_COLOR = 0x3D0000;
    static constexpr double BACKDROP_ALPHA = 0.7;

    static void bind(engine::Library& library);
    // The overlay, created hidden on the first call from the main library (the
    // class is bound to its symbol here when nothing else bound it). Without
    // the symbol an empty overlay is made: it traces and shows nothing.
    static std::shared_ptr<AbortConfirm> getInstance();
    // Forgets the overlay (it is taken off its parent). Tests only.
    static void resetForTests();

    // Keeps the call-back (replacing one kept before) and shows the overlay.
    void show(BoundCallback<bool> callback);
    template <class R, class T>
    void show(void (R::*method)(bool), const std::shared_ptr<T>& thisObj) {
        show(BoundCallback<bool>(method, thisObj));
    }

    // The backdrop drawn at the first arrival on the stage (empty before).
    const std::shared_ptr<engine::Shape>& backdrop() const { return backdrop_; }
    bool laidOut() const { return laidOut_; }

    void onCreated() override;

private:
    void onAddedToStage(engine::Event& e);
    void onTap(engine::PointerEvent& e);
    void layout();

    std::shared_ptr<engine::DisplayObjectContainer> content_;
    std::shared_ptr<engine::Shape> backdrop_;
    BoundCallback<bool> callback_;
    bool laidOut_ = false;
};

}  // namespace game
