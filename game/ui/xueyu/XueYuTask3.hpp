#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/families/PlatedSauceCourse.hpp"

namespace game {

// Step 3 of the pan-fried cod, the sauce: the plated-sauce course
// (PlatedSauceCourse) over the fish on its plate, writing
// GameData::xueYuType. The cod's bottle leans forward over the plate and
// stands up beside it, its sauce dropping further left; at Done the coffee
// cup and then the fork slide in.
//
// The hall shows the served cod's sauce as frame xueYuType of its plate's
// `jiang`, the same numbering as this step's sauce layer.
class XueYuTask3 : public PlatedSauceCourse {
public:
    static constexpr const char* START_LABEL = "香煎鳕鱼step3开始";

    XueYuTask3(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    void setup() override;

    std::shared_ptr<engine::MovieClip> coffee, chazi;

protected:
    void adjustRow(SauceChoiceMember& m) override;
};

}  // namespace game
