#pragma once
#include <array>
#include <memory>

#include "engine/display/MovieClip.hpp"

namespace game {

// The dough on the colouring board: LAYERS layers t1 .. (t1 the plain
// dough, each later one the dough in the next colouring) and the mask shape
// maskView. change2(n) brings layer n to the top behind a growing mask
// (from scale 1 to MASK_END_SCALE in REVEAL_SEC, at a random angle), after
// which the layer shows
// whole. Layers revealed earlier stay beneath; a reveal started during
// another takes the mask over.
class MaKaLongRanSeMianTuan : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "MaKaLongRanSeMianTuan";
    static constexpr int LAYERS = 7;
    static constexpr double MASK_END_SCALE = 6;
    static constexpr double REVEAL_SEC = 0.5;

    void onCreated() override;
    void change2(int n);

    // The layer on top, 1..7.
    int type = 1;
    std::array<std::shared_ptr<engine::DisplayObject>, LAYERS + 1> layers{};  // [1..7]
    std::shared_ptr<engine::DisplayObject> maskView;

private:
    void onRevealed();
};

}  // namespace game
