#pragma once
#include "engine/display/MovieClip.hpp"
#include "game/effect/ParticleItem.hpp"

namespace game {

// An editor-drawn particle clip of several looks, one per frame (flour,
// water, almond flour). Each reset shows one of its frames, each equally
// likely, and blurs it by v by v (quality 3), v uniform in [4, 8).
class FlakeItem : public engine::MovieClip, public ParticleItem {
public:
    void reset() override;
};

}  // namespace game
