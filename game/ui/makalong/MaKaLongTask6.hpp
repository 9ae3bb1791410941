#pragma once
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/DecoPick.hpp"
#include "game/ui/makalong/MKLDecosList.hpp"

namespace game {

// Step 6 of the macaron: decorating the MACARONS filled macarons one after
// another on the same plate (DecoPick, DECOS decorations, none NO_DECO_FRAME).
// After each Done the decoration is recorded in idxs; the plate goes down
// and comes back with the next filling. After the third the game state gets
// the colouring, the fillings and the decorations, the finished dish rises
// into view, stars, "马卡龙step6结束", the end.
class MaKaLongTask6 : public SubTaskBase {
public:
    static constexpr int MACARONS = 3;
    static constexpr int DECOS = 8;
    static constexpr int NO_DECO_FRAME = 9;
    static constexpr double PLATE_DY = 1440;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    DecoPickMember decoRow();

    std::shared_ptr<MKLDecosList> objs;
    std::shared_ptr<engine::MovieClip> plante, mkl, btnDone, completedView;
    std::vector<int> idxs;
    std::vector<int> jiangliaos;
    int colorIdx = 1;
    std::shared_ptr<DecoPick> pick;

protected:
    void onDestroy() override;

private:
    void onDone();
    void onPlateDown();
    void onPlateOut();
    void onDishUp();
    static void dress(const engine::MovieClip& macaron, int color, int filling, int deco);
    int fillingOf(std::size_t k) const;
};

}  // namespace game
