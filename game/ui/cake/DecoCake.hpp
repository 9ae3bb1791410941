#pragma once
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "engine/display/Bitmap.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "game/controller/DragCallback.hpp"
#include "game/controller/DragCtrller.hpp"
#include "game/ui/cake/PaintCream.hpp"

namespace game {

// The cake canvas of the cream and decoration step (library symbol
// "DecoCake"): the plate `disk`, the baked cake `defaultCake`, and the
// templates `cream1` .. `cream8` and `deco`, which give each cream's class
// and place and are removed at construction. Two layers go on top: `creams`
// (the cream being painted, later its flattened picture) and `decos` (the
// placed decorations).
//
// Decorations dropped on the cake (their bounds meeting the cake's, taken
// when painting ends) move into `decos` at the same place on the screen and
// snap down onto the cake's top: a bottom below DECO_BOTTOM is lifted to it
// in SNAP_SEC, and the first decorations are held within their x ranges. A placed
// decoration can be dragged again (the topmost under the press); dropped
// off the cake it is removed.
class DecoCake : public engine::MovieClip, public DragCallbackListener {
public:
    static constexpr const char* SYMBOL = "DecoCake";
    static constexpr int CREAMS = 8;
    static constexpr double DECO_BOTTOM = -14;
    static constexpr double SNAP_SEC = 0.2;
    static constexpr const char* ADD_DECO_LABEL = "蛋糕添加装饰";

    // The library class of cream n (1..8), or null outside.
    static const char* creamClass(int n);
    // The x range of decoration frame n (1..4), none for the others.
    static std::optional<std::pair<double, double>> decoLimit(int frame);

    void onCreated() override;

    // Starts cream n afresh: whatever `creams` holds goes, a new clip of the
    // cream's class is wrapped in a PaintCream at the template's place.
    void initType(int n);
    // The finger of the knife at a stage point.
    void doPaint(engine::Point stagePt);
    // Painting ends: the drag of placed decorations, the drop area, and the
    // cream flattened into a picture.
    void stopPaint();
    // A dropped decoration (still where the list let it go).
    void appendDeco(const std::shared_ptr<engine::DisplayObject>& deco);
    // The decorated cake without the plate, smoothed, at the canvas bounds'
    // top-left corner in the canvas's coordinates.
    std::shared_ptr<engine::Bitmap> getBmp();
    // Drops the decorations' drag, their snapping and the cream's painting.
    // Idempotent.
    void destroy();

    bool onTouchBefore(DragCtrller& ctrller) override;
    void onStopAfter(DragCtrller& ctrller) override;

    std::shared_ptr<engine::DisplayObject> defaultCake;
    std::shared_ptr<engine::DisplayObject> disk;
    std::shared_ptr<engine::Sprite> creams;
    std::shared_ptr<engine::Sprite> decos;
    std::shared_ptr<PaintCream> paintCream;
    engine::Rect areaRect;
    const std::shared_ptr<DragCtrller>& dragCtrller() const { return drag_; }

private:
    // Off the area: removed (false). On it: snapped (true).
    bool placeOrRemove(const std::shared_ptr<engine::DisplayObject>& deco);
    void snap(const std::shared_ptr<engine::DisplayObject>& deco);
    void flatten();

    std::array<engine::Point, CREAMS + 1> creamPlaces_{};
    std::shared_ptr<DragCtrller> drag_;
    std::shared_ptr<DragCallback> dragCallback_;
    bool painting_ = true;
};

}  // namespace game
