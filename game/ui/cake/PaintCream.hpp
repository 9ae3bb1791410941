#pragma once
#include <memory>

#include "engine/display/Bitmap.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "game/controller/PaintController.hpp"

namespace game {

// One cream on the cake canvas, painted into view by the knife through a
// PaintController over the cream clip. The knife's blade lies BLADE_OFFSET
// from the finger in the cream's coordinates, and that is where it paints.
// At each coverage report of COMPLETE_SHARE or more the cream shows whole and
// "PaintComplete" (a plain bubbling event) is sent; painting may go on and
// every later report of the complete cream sends it again.
class PaintCream : public engine::Sprite {
    struct Key {};

public:
    static constexpr const char* PAINT_COMPLETE = "PaintComplete";
    static constexpr double COMPLETE_SHARE = 0.95;
    static constexpr engine::Point BLADE_OFFSET{-97, -101};

    // Adds the clip (at this container's origin), notes viewRect, makes the
    // paint controller and listens for its progress.
    static std::shared_ptr<PaintCream> create(std::shared_ptr<engine::MovieClip> creamClip);
    explicit PaintCream(Key) {}

    // Paints at the blade for a finger at the stage point.
    void update(engine::Point stagePt);
    // Draws the cream clip, within viewRect, into a transparent picture that
    // takes its place. Painting ends with it.
    void change2Bmp();
    // Stops painting and listening. Idempotent.
    void destroy();

    std::shared_ptr<engine::MovieClip> cream;
    // The cream clip's bounds in its own coordinates, taken at construction.
    engine::Rect viewRect;
    std::shared_ptr<PaintController> paintCtrller;
    // The flattened cream, once change2Bmp has run.
    std::shared_ptr<engine::Bitmap> picture;

private:
    void onProgress(engine::Event& e);
};

}  // namespace game
