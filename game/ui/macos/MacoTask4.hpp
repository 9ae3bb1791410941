#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/families/PlatedSauceCourse.hpp"

namespace game {

// Step 4 of the wrap, the sauce, and the dish's result: the plated-sauce
// course (PlatedSauceCourse) over the two filled wraps, writing
// GameData::macoType; at Done the coffee cup slides in.
class MacoTask4 : public PlatedSauceCourse {
public:
    MacoTask4(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    void setup() override;

    std::shared_ptr<engine::MovieClip> coffee;

protected:
    void adjustRow(SauceChoiceMember& m) override;
};

}  // namespace game
