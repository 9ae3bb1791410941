#pragma once

namespace game {

// What a particle item view may offer its particle system: reset() runs at
// every emission of the view, after a timeline item has been put on its first
// frame, so an item can pick another frame, a blur or a rotation for the new
// particle. Item classes without it are emitted as they are.
class ParticleItem {
public:
    virtual ~ParticleItem() = default;
    virtual void reset() = 0;
};

}  // namespace game
