#pragma once
#include <memory>

#include "engine/events/PointerEvent.hpp"
#include "game/controller/DouDongHint.hpp"
#include "game/ui/families/DecoPickMember.hpp"
#include "game/ui/families/StepFamily.hpp"

namespace game {

// Choosing one topping for a product from a scrolling list. A tap on a
// topping shows it on the product's layer (a second tap on the same one
// takes it off); a dragged-out copy dropped over the product shows its
// topping (never takes it off); the copy is always removed. Done is shown
// exactly while a topping shows: it slides in and pulses after a while.
// Done records the shown frame (recorded()), hides, locks the list and runs
// onDone; the step then calls next() for the following product.
class DecoPick : public StepFamily {
    struct Key {};

public:
    static std::shared_ptr<DecoPick> create(std::shared_ptr<engine::MovieClip> view, DecoPickMember member,
                                            engine::tween::Callback onDone = {});
    DecoPick(Key, std::shared_ptr<engine::MovieClip> view, DecoPickMember member, engine::tween::Callback onDone);

    // Rolls the list in, shows the none frame, hides Done, listens; the view
    // takes touches after readySec (then the start label is logged).
    void begin();
    // The next product, after a Done: the none frame and the list's input on
    // again. Does nothing while choosing.
    void next();

    // True from the end of the entrance (or next()) until a Done: only then do
    // taps, drops and Done count. A gesture begun earlier that ends after a
    // Done (a copy released while the product leaves) changes nothing.
    bool isChoosing() const { return choosing_; }
    int shownFrame() const;
    int recorded() const { return recorded_; }
    const std::shared_ptr<DouDongHint>& doneHint() const { return doneHint_; }
    const DecoPickMember& member() const { return member_; }

protected:
    void onDestroy() override;

private:
    void onReady();
    void onDeco(engine::Event& e);
    void onDrop(engine::Event& e);
    void onDoneTap(engine::PointerEvent& e);
    void show(int frame);
    void bringDone();
    void hideDone();
    void setListInput(bool on);

    DecoPickMember member_;
    engine::tween::Callback onDone_;
    std::shared_ptr<DouDongHint> doneHint_;
    int recorded_ = 0;
    bool listening_ = false;
    bool choosing_ = false;
};

}  // namespace game
