#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/PointerEvent.hpp"
#include "engine/display/Stage.hpp"
#include "game/controller/DouDongHint.hpp"
#include "game/ui/families/ShakerChoiceMember.hpp"
#include "game/ui/families/StepFamily.hpp"

namespace game {

// The choice of one of several seasonings by pressing its shaker. begin():
// the dish and the tray come in; when the tray is there `onReady` runs and
// the shakers listen. A press on shaker n hides it, runs `onPick(n)` (the
// step writes its results there), sets the layer to frame n at alpha 0 and
// puts the bottle (frame n) under the finger; Done pops up at the first pick.
// While the bottle is in the zone it tilts, the pick's particles flow and the
// layer fades in with the shaking time; leaving pauses them and untilts. The
// release flies the bottle back to its shaker, which shows again when it is
// there. A tap on Done ends the choice: `onDone(frame)` with the frame the
// layer shows. Only the finger that picked moves and releases the bottle.
//
// A pick while a bottle is still held or flying back puts the previous
// shaker back on the tray at once and stops its particles, so there is one
// bottle and one emitting system at a time.
class ShakerChoice : public StepFamily {
    struct Key {};

public:
    static constexpr int HELD = 1;
    static constexpr int SHAKING = 2;

    struct Hooks {
        engine::tween::Callback onReady;
        std::function<void(int)> onPick;
        std::function<void(int)> onDone;
    };

    static std::shared_ptr<ShakerChoice> create(std::shared_ptr<engine::MovieClip> view, ShakerChoiceMember member,
                                                Hooks hooks);
    ShakerChoice(Key, std::shared_ptr<engine::MovieClip> view, ShakerChoiceMember member, Hooks hooks);

    // Places the dish and the tray at their entry points and tweens them in.
    void begin();
    void tick(const TickInfo& info) override;

    int objStatus() const { return objStatus_; }
    // The choice in the hand (or last picked), 0 before the first pick.
    int choice() const { return choice_; }
    int shakeMs() const { return shakeMs_; }
    bool isReady() const { return ready_; }
    bool isDone() const { return done_; }
    const std::shared_ptr<ParticleSystem>& particles() const { return particles_; }
    const ShakerChoiceMember& member() const { return member_; }

protected:
    void onDestroy() override;

private:
    void onTrayIn();
    void onShakerPress(int n, engine::PointerEvent& e);
    void onMove(engine::PointerEvent& e);
    void onRelease(engine::PointerEvent& e);
    void onDoneTap(engine::PointerEvent& e);
    void bottleHome();
    void putShakerBack();
    void stopParticles();
    void listenStage();
    void unlistenStage();
    void unlistenShakers();
    void stopPulses();
    std::shared_ptr<engine::DisplayObject> shaker(int n) const;

    struct Listener {
        std::weak_ptr<engine::DisplayObject> target;
        std::string name;
        engine::ListenerId id = 0;
    };

    ShakerChoiceMember member_;
    Hooks hooks_;
    int objStatus_ = HELD;
    int choice_ = 0;
    // The shaker whose bottle is out (in the hand or flying back); 0: none.
    int out_ = 0;
    int shakeMs_ = 0;
    int touchId_ = -1;
    bool ready_ = false;
    bool done_ = false;
    bool doneShown_ = false;
    std::shared_ptr<ParticleSystem> particles_;
    std::vector<std::shared_ptr<ParticleSystem>> made_;
    std::vector<std::shared_ptr<DouDongHint>> pulses_;
    std::vector<Listener> shakerListeners_;
    engine::ListenerId doneListener_ = 0;
    std::weak_ptr<engine::DisplayObject> stage_;
};

}  // namespace game
