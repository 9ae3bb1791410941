#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/controller/PaintController.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/pizza/DecoList.hpp"

namespace game {

// Step 3 of the pizza: the tomato sauce `fanQie`, then the cheese `zhiShi`,
// are painted onto the dough with their spoons until DONE_SHARE shows; then
// toppings are dragged out of the list `tools` onto their empty outlines on
// `decos`, which shows the recipe drawn at construction (decoIdx, a row of
// peiLiao, into the dish's shared data). A copy that meets an empty outline
// of its kind turns to that outline's rotation; dropped on one it fills the
// first in child order ("fx_right", or, for the last, stars over the pizza,
// "披萨step3结束" and the end).
class PizzaTask3 : public SubTaskBase {
public:
    static constexpr int STEP_WAIT = 1;
    static constexpr int STEP_PAINT_FAN_QIE = 2;
    static constexpr int STEP_PAINT_CHEESE = 3;
    static constexpr int OBJ_MO_GU = 1, OBJ_PEI_GEN = 2, OBJ_GAN_LAN = 3, OBJ_HUO_TUI = 4, OBJ_QING_JIAO = 5,
                         OBJ_YANG_CONG = 6, OBJ_XIA = 7, OBJ_BO_LUO = 8;
    static constexpr int KINDS = 8;
    static constexpr int SLOTS = 5;
    static constexpr double DONE_SHARE = 0.95;
    // The brush paints this far from the finger.
    static constexpr double BRUSH_DX = -43, BRUSH_DY = -66;
    // The three kinds of each recipe, by decoIdx - 1.
    static constexpr std::array<std::array<int, 3>, 6> peiLiao = {{
        {1, 2, 3}, {6, 7, 8}, {1, 4, 5}, {1, 8, 7}, {4, 3, 6}, {2, 4, 5},
    }};

    using SubTaskBase::SubTaskBase;

    void setup() override;

    int decoIdx() const { return decoIdx_; }
    int decoTotal() const { return decoTotal_; }
    int decoCount() const { return decoCount_; }
    // The kinds the list's slots 1..5 offer.
    const std::vector<int>& listKinds() const { return listKinds_; }
    const std::shared_ptr<PaintController>& paint() const { return paint_; }

    std::shared_ptr<engine::MovieClip> fanQie, zhiShi, fanQieKnife, zhiShiKnife, decos;
    std::shared_ptr<DecoList> tools;
    DecoList::Props props;
    std::map<std::string, std::shared_ptr<engine::DisplayObjectContainer>, std::less<>> objContainers;

protected:
    void onDestroy() override;

private:
    void drawRecipe();
    void slideIn(const std::shared_ptr<engine::DisplayObject>& o, double dx, engine::tween::Callback then);
    void beginPaint();
    void onPress(engine::PointerEvent& e);
    void onMove(engine::PointerEvent& e);
    void onRelease(engine::PointerEvent& e);
    void onProgress();
    void unlistenStage(bool presses);
    void onListIn();
    void onDragMove(engine::Event& e);
    void onDragStop(engine::Event& e);
    std::shared_ptr<engine::MovieClip> runningSpoon() const;

    int decoIdx_ = 1;
    int decoTotal_ = 0;
    int decoCount_ = 0;
    std::vector<int> listKinds_;
    std::shared_ptr<PaintController> paint_;
    int touchId_ = -1;
    std::weak_ptr<engine::DisplayObject> stage_;
    // The outline each copy last turned to.
    std::map<const engine::DisplayObject*, std::weak_ptr<engine::DisplayObject>> turnedTo_;
};

}  // namespace game
