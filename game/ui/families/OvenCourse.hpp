#pragma once
#include <memory>
#include <string>

#include "engine/display/Geometry.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/TextField.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/OvenBake.hpp"

namespace game {

// The baking course (the cake's, the macarons', the pizza's and the pudding's
// oven steps): the tray and the oven clips are taken from the view, the dish
// readies what the tray carries (prepareTray), the OvenBake runs the dish's
// row (trayRow) from the start; the switch on is STEP_FIRE; at the oven's
// end: STEP_IDLE, stars at starsAt(), the end event, the step's end.
class OvenCourse : public SubTaskBase {
public:
    // What one dish's baking step names: the tray clip and the step's log
    // events.
    struct Config {
        std::string trayName = "objs";
        std::string startEvent;  // when the tray is up
        std::string endEvent;
    };

    static constexpr int STEP_IDLE = OvenBake::STEP_IDLE;
    static constexpr int STEP_FIRE = OvenBake::STEP_FIRE;

    OvenCourse(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData,
               Config config);

    void setup() override;
    void tick(const TickInfo& info) override;

    // The dish's member row, from ovenRow().
    virtual OvenBakeMember trayRow() = 0;

    std::shared_ptr<engine::MovieClip> tray, doorOpen, doorClose, lightAni, switcher;
    std::shared_ptr<engine::TextField> timeTxt;
    std::shared_ptr<OvenBake> oven;

protected:
    // The layers of the tray found and set to their unbaked look.
    virtual void prepareTray() {}
    // Where the stars show at the end: on the tray, or where it rests when
    // the view has none.
    virtual engine::Point starsAt() const;
    // presets::oven with this step's clips.
    OvenBakeMember ovenRow() const;
    void onDestroy() override;

private:
    void onBaked();

    Config config_;
};

}  // namespace game
