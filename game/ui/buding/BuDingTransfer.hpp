#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/MovieClip.hpp"
#include "engine/tween/Ease.hpp"
#include "game/controller/HintOwner.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ReleaseDrop.hpp"

namespace game {

// The pudding's transfer course (its steps 2 and 4): a receiver rises into
// place and a vessel slides in after it; the vessel is dragged and let go
// anywhere (ReleaseDrop) and flies to its spot; its content leaves while the
// receiver's content fades in; once that has shown the vessel hides, stars
// come, the end. Silent apart from the stars' voice; no analytics. Each step
// names its two clips and its values in a Course.
class BuDingTransfer : public SubTaskBase {
public:
    static constexpr int STEP_ENTRY = 1;
    static constexpr int STEP_DRAG = 2;
    static constexpr int STEP_TRANSFER = 3;

    struct Course {
        // The receiver (it rises from below) and the vessel (it comes from
        // the right); each has its content in its child "view".
        struct Names {
            std::string receiver;
            std::string vessel;
        };
        // Whether both stay hidden until start() (else they wait out of
        // sight, visible, from set-up on).
        bool hiddenUntilStart = false;
        // Where the vessel flies, the owner of its slide hint, and the hint
        // itself (none: the vessel has no hint of its own; a grab still
        // clears a slide hint of that owner).
        struct Drop {
            engine::Point flightTo;
            HintOwner hintOwner;
            struct Hint {
                engine::Point from, to;
            };
            std::optional<Hint> hint;
        };
        // How the vessel's content leaves, the ease of the receiver's fade
        // (none: the tweens' default) and where the stars come (none: at the
        // receiver).
        struct Transfer {
            engine::tween::Props vesselContentTo;
            std::optional<engine::tween::Ease> receiverEase;
            std::optional<engine::Point> starsAt;
        };
        Names names;
        Drop drop;
        Transfer transfer;
    };

    BuDingTransfer(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData, Course course);

    void setup() override;
    void start() override;

    ReleaseDropMember dropRow();
    const Course& course() const { return course_; }

    std::shared_ptr<engine::MovieClip> receiver, vessel;
    std::shared_ptr<engine::DisplayObject> receiverContent, vesselContent;
    std::shared_ptr<ReleaseDrop> drop;

protected:
    void onDestroy() override;

private:
    void onVesselArrived();
    void onReleased();
    void onTransferred();

    Course course_;
};

}  // namespace game
