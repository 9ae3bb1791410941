#pragma once
#include <array>
#include <memory>

#include "engine/display/BitmapData.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/ui/base/SubTaskBase.hpp"

namespace game {

// Step 5 of the pizza, slicing: GameData::pizzaType takes the recipe at
// once; START_DELAY_SEC later "披萨step5开始" and the pizza is cut into
// WEDGES equal wedges (wedge i is centred on the direction i x 360 / WEDGES
// degrees, 0 to the right, clockwise on screen), each a masked view of one
// picture of the pizza. CUTS taps, one at a time: each plays "fx_cut",
// sweeps the light streak along the cut (LIGHT_SEC) and moves wedges GAP
// apart in MOVE_SEC; after the last: stars at the pizza, "披萨step5结束",
// the end.
class PizzaTask5 : public SubTaskBase {
public:
    static constexpr int WEDGES = 6;
    static constexpr int CUTS = 5;
    static constexpr double GAP = 50;
    static constexpr double MOVE_SEC = 0.5;
    static constexpr double LIGHT_SEC = 0.2;
    static constexpr double START_DELAY_SEC = 2;

    using SubTaskBase::SubTaskBase;

    void setup() override;

    // Whether a tap now starts a cut.
    bool takesTaps() const { return listening_ && !cutting_; }

    std::shared_ptr<engine::MovieClip> pizza, lightView;
    std::shared_ptr<engine::Sprite> container;
    std::shared_ptr<engine::BitmapData> picture;
    std::array<std::shared_ptr<engine::Sprite>, WEDGES> wedges{};

private:
    void cutUp();
    void onTap(engine::PointerEvent& e);
    void onCutMoved();

    bool listening_ = false;
    bool cutting_ = false;
};

}  // namespace game
