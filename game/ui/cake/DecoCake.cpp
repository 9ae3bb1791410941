/*
 * Holds the cake in two phases split by stopPaint(). Before it, initType() puts a fresh PaintCream
 * into `creams` and doPaint() passes it the finger's position. stopPaint() ends that for good,
 * creates the drag controller, measures `areaRect` and flattens the cream. After it, appendDeco()
 * and the drag callbacks fill and rearrange `decos`, testing bounds against `areaRect`, until
 * getBmp() draws the result.
 */
#include "game/ui/cake/DecoCake.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"

namespace game {

namespace {
// Entry 0 belongs to cream 1, hence the n - 1 in creamClass().
constexpr std::array<const char*, DecoCake::CREAMS> kCreamClasses = {
    "TPL_CREAM1", "TPL_CREAM2", "TPL_CREAM3", "TPL_CREAM4",
    "TPL_CERAM5", "TPL_CAKE_CREAM6", "TPL_CAKE_CREAM7", "TPL_CAKE_CREAM8",
};

// A picture of `source` drawn within `box` (source coordinates), smoothed,
// placed at the box's top-left corner.
std::shared_ptr<engine::Bitmap> pictureOf(const engine::DisplayObject& source, const engine::Rect& box) {
    // The box grows outward to whole pixels so no edge is cut off: x from 10.4 to 20.2 gives x0 =
    // 10 and w = 21 - 10 = 11.
    const double x0 = std::floor(box.x), y0 = std::floor(box.y);
    const int w = static_cast<int>(std::ceil(box.right()) - x0);
    const int h = static_cast<int>(std::ceil(box.bottom()) - y0);
    auto data = std::make_shared<engine::BitmapData>(w, h, true, 0x00000000);
    // The shift brings the box's corner to the bitmap's origin, and setPosition() below undoes it,
    // so the picture covers its source exactly.
    data->draw(source, engine::Matrix::translation(-x0, -y0));
    auto bmp = std::make_shared<engine::Bitmap>(data, true);
    bmp->setPosition(x0, y0);
    return bmp;
}
}  // namespace

const char* DecoCake::creamClass(int n) { return n >= 1 && n <= CREAMS ? kCreamClasses[std::size_t(n - 1)] : nullptr; }

// Frame 0, which snap() passes for an object that is not a MovieClip, also has no range.
std::optional<std::pair<double, double>> DecoCake::decoLimit(int frame) {
    switch (frame) {
        case 1: return std::pair{-241.0, 397.0};
        case 2: return std::pair{-221.0, 395.0};
        case 3: return std::pair{-245.0, 375.0};
        case 4: return std::pair{-243.0, 373.0};
        default: return std::nullopt;
    }
}

void DecoCake::onCreated() {
    MovieClip::onCreated();
    stop();
    defaultCake = getChildByName("defaultCake");
    disk = getChildByName("disk");
    // The place is read before the template is removed. Creams count from 1, so slot 0 of
    // creamPlaces_ stays unused.
    for (int n = 1; n <= CREAMS; ++n) {
        auto tpl = getChildByName("cream" + std::to_string(n));
        if (!tpl) continue;
        creamPlaces_[std::size_t(n)] = {tpl->x(), tpl->y()};
        tpl->removeFromParent();
    }
    if (auto tpl = getChildByName("deco")) tpl->removeFromParent();
    // Added before `decos`, so decorations lie above the cream.
    creams = std::make_shared<engine::Sprite>();
    creams->setName("creams");
    addChild(creams);
    decos = std::make_shared<engine::Sprite>();
    decos->setName("decos");
    addChild(decos);
}

void DecoCake::initType(int n) {
    const char* cls = creamClass(n);
    if (!cls || !creams) return;
    // The old controller is stopped before its clip leaves the layer. The pointer is cleared too,
    // so if no new clip can be made, doPaint() does nothing.
    if (paintCream) paintCream->destroy();
    paintCream.reset();
    creams->removeChildren();
    auto clip = engine::Library::main().createClip(cls);
    if (!clip) {
        engine::system::trace(std::string("DecoCake: no cream clip '") + cls + "'");
        return;
    }
    auto pc = PaintCream::create(clip);
    pc->setPosition(creamPlaces_[std::size_t(n)]);
    creams->addChild(pc);
    paintCream = pc;
}

void DecoCake::doPaint(engine::Point stagePt) {
    if (painting_ && paintCream) paintCream->update(stagePt);
}

void DecoCake::stopPaint() {
    // The work below happens once; painting_ is never set back to true.
    if (!painting_) return;
    painting_ = false;
    // The cake owns the callback, so the callback gets only a weak pointer back; a shared one
    // would keep both alive.
    dragCallback_ = std::make_shared<DragCallback>(std::weak_ptr<DragCallbackListener>(sharedAs<DecoCake>()));
    drag_ = DragCtrller::create(decos, dragCallback_);
    // Measured in this canvas's coordinates, like the decoration bounds compared with it. Cream
    // and plate do not count towards it.
    if (defaultCake) areaRect = defaultCake->getBounds(this);
    flatten();
}

void DecoCake::flatten() {
    if (!creams || creams->numChildren() == 0) return;
    // Ends the paint controller and turns the clip into a bitmap before the layer is drawn as a
    // whole.
    if (paintCream) paintCream->change2Bmp();
    // Measured in the layer's own coordinates, because the picture becomes a child of that same
    // layer.
    const engine::Rect box = creams->getBounds(creams.get());
    if (box.isEmpty()) return;
    auto picture = pictureOf(*creams, box);
    creams->removeChildren();
    creams->addChild(picture);
}

void DecoCake::appendDeco(const std::shared_ptr<engine::DisplayObject>& deco) {
    if (!deco || !decos) return;
    // The decoration still hangs in its old parent, so its bounds are converted into this canvas's
    // coordinates.
    if (!deco->getBounds(this).intersects(areaRect)) {
        deco->removeFromParent();
        return;
    }
    LogApp::getInstance()->logEvent(ADD_DECO_LABEL);
    // The position goes from the old parent to the stage and then into `decos`. This must precede
    // addChild(), which changes the parent; otherwise the decoration would jump.
    engine::Point at{deco->x(), deco->y()};
    if (auto* parent = deco->parent()) at = decos->globalToLocal(parent->localToGlobal(at));
    decos->addChild(deco);
    deco->setPosition(at);
    snap(deco);
    if (auto* container = deco->asContainer()) container->setMouseChildren(false);
}

bool DecoCake::placeOrRemove(const std::shared_ptr<engine::DisplayObject>& deco) {
    if (!deco->getBounds(this).intersects(areaRect)) {
        deco->removeFromParent();
        return false;
    }
    snap(deco);
    return true;
}

void DecoCake::snap(const std::shared_ptr<engine::DisplayObject>& deco) {
    const engine::Rect b = deco->getBounds(this);
    double x = deco->x();
    int frame = 0;
    if (auto* clip = dynamic_cast<engine::MovieClip*>(deco.get())) frame = clip->currentFrame();
    if (auto range = decoLimit(frame)) x = std::clamp(x, range->first, range->second);
    // A bottom at 26 lies 40 below the limit of -14, so y falls by 40; on frame 1 an x of 450 goes
    // to 397 in the same tween. The old tween is killed first so that two do not pull at one
    // object.
    if (b.bottom() > DECO_BOTTOM) {
        engine::tween::killTweensOf(deco);
        engine::tween::to(deco, SNAP_SEC, {{"y", deco->y() - (b.bottom() - DECO_BOTTOM)}, {"x", x}});
    }
}

bool DecoCake::onTouchBefore(DragCtrller& ctrller) {
    if (!decos) return false;
    const auto& items = decos->children();
    // Later children are drawn on top, so the search runs backwards and the topmost decoration
    // wins.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if ((*it)->hitTestPoint(ctrller.touchedPt.x, ctrller.touchedPt.y, false)) {
            // Stops a snap still running, which would otherwise pull the decoration away from the
            // finger.
            engine::tween::killTweensOf(*it);
            ctrller.movedTarget = *it;
            return true;
        }
    }
    return false;
}

void DecoCake::onStopAfter(DragCtrller& ctrller) {
    // The parent check leaves alone a target that is no longer among the placed decorations.
    if (auto deco = ctrller.movedTarget; deco && deco->parent() == decos.get()) placeOrRemove(deco);
}

std::shared_ptr<engine::Bitmap> DecoCake::getBmp() {
    std::shared_ptr<engine::DisplayObject> plate = disk;
    // Taken out before the bounds are measured, so the plate affects neither the picture's size
    // nor its content; it returns at index 0, beneath the rest.
    if (plate && plate->parent() == this) removeChild(plate);
    const engine::Rect box = getBounds(this);
    auto picture = pictureOf(*this, box);
    if (plate) addChildAt(plate, 0);
    return picture;
}

void DecoCake::destroy() {
    if (decos)
        for (const auto& d : decos->children()) engine::tween::killTweensOf(d);
    // The controller goes before the callback it was created with. Both pointers are then cleared,
    // which makes a second call harmless.
    if (drag_) drag_->stop()->destroy();
    drag_.reset();
    if (dragCallback_) dragCallback_->destroy();
    dragCallback_.reset();
    if (paintCream) paintCream->destroy();
}

}  // namespace game
