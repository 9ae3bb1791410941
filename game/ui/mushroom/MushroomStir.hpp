#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/DisplayObject.hpp"
#include "game/ui/families/StepFamily.hpp"

namespace game {

// The soup's stirring measured by time. A drag over the whole step view
// carries the spatula: a press puts the spatula's origin under the finger
// (and scales it up), its moves carry it. The press, and every move that
// brings the spatula's working end over the stirred layer, stamps the app's
// millisecond clock (getTimer); a move over the layer also tries the stir
// sound. The stir time grows by each tick's dt only while the clock is less
// than `graceMs` past the last stamp, so holding still stirs on for `graceMs`
// at most. `onStir(t)` gets the stir time after each growth (the step
// drives its layers there); at `durationMs` the drag ends, even under a
// finger that is still down, the spatula slides out fading and `onDone` runs.
//
//   stir = MushroomStir::create(view, row, {.onStir = ..., .onDone = guard(&Step::onStirred)});
//   stir->begin();        // the spatula has come in
//   stir->tick(info);     // from the step's tick
class MushroomStir : public StepFamily {
    struct Key {};

public:
    struct Member {
        std::shared_ptr<engine::DisplayObject> tool;
        std::shared_ptr<engine::DisplayObject> hit;      // the tool's working end
        std::shared_ptr<engine::DisplayObject> stirred;  // the layer a stirring move must touch
        int durationMs = 3000;
        int graceMs = 500;
        std::string sound = "fx_jiao_ban";  // tried once per stirring move
        // How the spatula is held: at each press it scales to grabScale in
        // GRAB_SEC (none: no feedback).
        struct Hold {
            std::optional<double> grabScale = StepFamily::GRAB_SCALE;
        } hold;
        // The spatula's way out at the end: dx in sec, fading out.
        struct Exit {
            double dx = -800;
            double sec = 0.5;
        } exit;
    };
    struct Hooks {
        std::function<void(int)> onStir;
        engine::tween::Callback onDone;
    };

    static std::shared_ptr<MushroomStir> create(std::shared_ptr<engine::MovieClip> view, Member member, Hooks hooks);
    MushroomStir(Key, std::shared_ptr<engine::MovieClip> view, Member member, Hooks hooks);

    // The stamp is cleared and the drag over the view is made. Once only.
    void begin();
    void tick(const TickInfo& info) override;

    bool onTouchBefore(DragCtrller& ctrller) override;
    void onTouchAfter(DragCtrller& ctrller) override;
    void onMoveAfter(DragCtrller& ctrller) override;

    bool isStirring() const { return stirring_; }
    bool isDone() const { return done_; }
    // Milliseconds stirred so far.
    int times() const { return times_; }
    const Member& member() const { return member_; }

private:
    void stamp();
    void finish();

    Member member_;
    Hooks hooks_;
    int times_ = 0;
    // The clock at the last stamp; none before the first press.
    std::optional<std::uint32_t> stamp_;
    bool stirring_ = false;
    bool done_ = false;
};

}  // namespace game
