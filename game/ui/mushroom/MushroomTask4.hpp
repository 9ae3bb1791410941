#pragma once
#include "game/ui/base/SubTaskBase.hpp"

namespace game {

// A fourth step of the soup that the dish registers but never builds (its
// clip carries a `step4` child, but the chain ends after step 3).
class MushroomTask4 : public SubTaskBase {
public:
    using SubTaskBase::SubTaskBase;
};

}  // namespace game
