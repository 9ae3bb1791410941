/*
 * Wraps one cream clip and its paint controller. update() turns finger positions into strokes, the
 * controller's progress events come back to onProgress(), and change2Bmp() finally swaps the clip
 * for a bitmap.
 */
#include "game/ui/cake/PaintCream.hpp"

#include <cmath>

#include "engine/events/Event.hpp"

namespace game {

std::shared_ptr<PaintCream> PaintCream::create(std::shared_ptr<engine::MovieClip> creamClip) {
    auto pc = std::make_shared<PaintCream>(Key{});
    pc->cream = std::move(creamClip);
    // Without a clip the wrapper stays empty, and its other methods return at once.
    if (!pc->cream) return pc;
    pc->cream->setPosition(0, 0);
    pc->addChild(pc->cream);
    // Noted before the controller is given the clip; change2Bmp() later sizes its bitmap from it.
    pc->viewRect = pc->cream->getBounds(pc->cream.get());
    pc->paintCtrller = std::make_shared<PaintController>(pc->cream);
    pc->paintCtrller->addEventListener(engine::ProgressEvent::PROGRESS, &PaintCream::onProgress, pc);
    return pc;
}

void PaintCream::update(engine::Point stagePt) {
    if (!paintCtrller || !cream) return;
    engine::Point p = cream->globalToLocal(stagePt);
    // The offset is added in the clip's coordinates, so it follows the clip's scale: a finger at
    // (200, 300) paints at (103, 199).
    p.x += BLADE_OFFSET.x;
    p.y += BLADE_OFFSET.y;
    paintCtrller->doPaint(cream->localToGlobal(p));
}

void PaintCream::onProgress(engine::Event&) {
    if (!paintCtrller || !(paintCtrller->percent() >= COMPLETE_SHARE)) return;
    paintCtrller->setComplete();
    engine::Event done(PAINT_COMPLETE, true);
    dispatchEvent(done);
}

void PaintCream::change2Bmp() {
    if (!cream || picture) return;
    // Ends painting first, so no stroke reaches the clip once it is replaced.
    destroy();
    const int w = static_cast<int>(std::ceil(viewRect.width));
    const int h = static_cast<int>(std::ceil(viewRect.height));
    auto data = std::make_shared<engine::BitmapData>(w, h, true, 0x00000000);
    data->draw(*cream, engine::Matrix::translation(-viewRect.x, -viewRect.y));
    picture = std::make_shared<engine::Bitmap>(data, true);
    picture->setPosition(cream->x() + viewRect.x, cream->y() + viewRect.y);
    removeChild(cream);
    addChild(picture);
}

void PaintCream::destroy() {
    // A null controller marks painting as ended, so DecoCake may call this again after
    // change2Bmp().
    if (!paintCtrller) return;
    paintCtrller->removeEventListener(engine::ProgressEvent::PROGRESS, &PaintCream::onProgress, this);
    paintCtrller->destroy();
    paintCtrller.reset();
}

}  // namespace game
