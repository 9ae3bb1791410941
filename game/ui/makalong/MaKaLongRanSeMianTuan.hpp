#pragma once
#include <array>
#include <memory>

#include "engine/display/MovieClip.hpp"

namespace game {

// The dough on the colouring board: seven layers t1 .. t7 (t1 the plain
// dough, t2 .. t7 the dough in colourings 1 to 6) and the mask shape
// maskView. change2(n) brings layer n to the top behind a growing mask
// (scale 1 to 6 in 0.5 s, at a random angle), after which the layer shows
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
