#pragma once
#include <memory>

#include "game/ui/families/ButterMeltMember.hpp"
#include "game/ui/families/StepFamily.hpp"

namespace game {

// The ButterMelt family: a lump of butter lies in the hot pan; a drag over
// the whole step view moves it (a touch puts it under the finger), kept
// within a circle around the pool. Every accepted move grows the pool's
// scale by the member's step and shrinks the lump to 1 - pool; at the
// member's end the drag ends at once, the loop stops, the lump hides and
// onMelted runs. Refused moves melt nothing.
//
//   melt = ButterMelt::create(view, row, guard(&Step::onMelted));
//   melt->begin();      // the lump lies in the pan
class ButterMelt : public StepFamily {
    struct Key {};

public:
    static std::shared_ptr<ButterMelt> create(std::shared_ptr<engine::MovieClip> view, ButterMeltMember member,
                                              engine::tween::Callback onMelted = {});
    ButterMelt(Key, std::shared_ptr<engine::MovieClip> view, ButterMeltMember member, engine::tween::Callback onMelted);

    // The lump shows, the pool shows at scale 0, the drag and the hint.
    void begin();

    bool onTouchBefore(DragCtrller& ctrller) override;
    void onTouchAfter(DragCtrller& ctrller) override;
    void onMoveAfter(DragCtrller& ctrller) override;
    void onStopAfter(DragCtrller& ctrller) override;

    bool isMelting() const { return melting_; }
    bool isMelted() const { return melted_; }
    // The finger's stage point at the last accepted move.
    engine::Point lastMovePt() const { return lastMovePt_; }
    const ButterMeltMember& member() const { return member_; }

protected:
    void onDestroy() override;

private:
    void showHint();
    void removeHint();

    ButterMeltMember member_;
    engine::tween::Callback onMelted_;
    engine::Point lastMovePt_;
    bool melting_ = false;
    bool melted_ = false;
};

}  // namespace game
