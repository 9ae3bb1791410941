#pragma once
#include "game/ui/base/SubTaskBase.hpp"

namespace game {

// A fifth spaghetti step that does nothing. It is registered with the other
// steps, but the dish task ends after step 4 and never builds it.
class YiMianTask5 : public SubTaskBase {
public:
    using SubTaskBase::SubTaskBase;
};

}  // namespace game
