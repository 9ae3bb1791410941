#pragma once
#include <memory>
#include <string>

#include "engine/display/Geometry.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/tween/Ease.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ReleaseDrop.hpp"

namespace game {

// The transfer course (the pudding's caramel into the tray, its custard into
// the moulds): the receiving clip rises into place, the vessel slides in
// after it; the vessel is dragged and let go anywhere (ReleaseDrop,
// presets::straightDrop) and flies over the receiver; its content pours out
// (pourOut) while the receiver's content fades in; when that is done the
// vessel hides, stars at starsAt(), the end. Silent apart from the stars'
// voice; no analytics.
class TransferCourse : public SubTaskBase {
public:
    // What one transfer step names: the receiving clip and the vessel (each with
    // its content child "view"), where the vessel flies to and the key of its
    // hint, whether both stay hidden until the start, and the ease of the
    // receiving content's fade-in.
    struct Config {
        std::string targetName;
        std::string vesselName;
        engine::Point dropAt;
        std::string hintKey;
        bool hiddenUntilStart = false;
        engine::tween::Ease fillEase{};
    };

    static constexpr int STEP_ENTRY = 1;
    static constexpr int STEP_DRAG = 2;
    static constexpr int STEP_TRANSFER = 3;
    // How far out of sight both wait: the receiver below, the vessel to the
    // right.
    static constexpr double ENTRY_OFFSET = 1000;

    TransferCourse(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData,
                   Config config);

    void setup() override;
    void start() override;

    // The vessel's row: presets::straightDrop to dropAt.
    virtual ReleaseDropMember vesselRow();

    std::shared_ptr<engine::MovieClip> target, vessel;
    std::shared_ptr<engine::DisplayObject> targetContent, vesselContent;
    std::shared_ptr<ReleaseDrop> drop;

protected:
    // The vessel's content tween, starting with the transfer.
    virtual void pourOut() = 0;
    // Where the stars show at the end: where the receiver stands.
    virtual engine::Point starsAt() const;
    void onDestroy() override;

private:
    void onVesselArrived();
    void onReleased();
    void onTransferred();

    Config config_;
};

}  // namespace game
