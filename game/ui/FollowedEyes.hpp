#pragma once
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/library/Library.hpp"
#include "game/vo/EyeVo.hpp"

namespace game {

// A pair of pupils (children "leftEye" and "rightEye") inside an editor-drawn
// clip that look towards the pointer every display frame. Artists place the
// clip inside other clips; no code addresses it.
//
// When the clip is first on the stage it takes each pupil's position as its
// rest position (radius EyeVo::DEFAULT_RADIUS) and follows the pointer from then on. When it
// leaves the stage it stops for good: added again, it stays still.
class FollowedEyes : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "FollowedEyes";

    static void bind(engine::Library& library) { library.bindClass<FollowedEyes>(SYMBOL); }

    void onCreated() override;

    const std::vector<EyeVo>& eyes() const { return eyes_; }
    bool isFollowing() const { return following_; }

private:
    void onAddedToStage(engine::Event& e);
    void onRemovedFromStage(engine::Event& e);
    void onFrame(engine::Event& e);
    void begin();

    std::vector<EyeVo> eyes_;
    bool following_ = false;
    bool ended_ = false;
};

}  // namespace game
