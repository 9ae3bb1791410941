#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ReleaseDrop.hpp"

namespace game {

// Step 2 of the cake: the batter bowl comes in tilted, is
// dragged and let go anywhere (ReleaseDrop); it flies back to its place
// upright and pours the batter into the tin (its row's stream), the bowl's
// batter shrinking and the tin's rising as it fills; then the bowl leaves,
// stars over the tin, "蛋糕step2结束", the end. It begins by itself when it is built.
class CakeTask2 : public SubTaskBase {
public:
    static constexpr double ENTRY_DX = 1000;
    static constexpr double ENTRY_ROTATION = 24;
    static constexpr int POUR_MS = 3000;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void tick(const TickInfo& info) override;

    // The member row of the batter bowl.
    ReleaseDropMember bowlRow();

    std::shared_ptr<engine::MovieClip> pen, muJu;
    std::shared_ptr<engine::DisplayObject> penBatter, tinBatter;
    std::shared_ptr<ReleaseDrop> drop;

protected:
    void onDestroy() override;

private:
    void onBowlArrived();
    void onPoured();
};

}  // namespace game
