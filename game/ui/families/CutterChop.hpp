#pragma once
#include <memory>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/events/Event.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/controller/ExCutterController.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/families/CutterChopMember.hpp"
#include "game/ui/families/StepFamily.hpp"

namespace game {

// The CutterChop family: a chain of ingredients, each alone on the board and
// chopped by straight swipes (press point to release point, whatever path the
// finger took) through a swipe cutter until it has been split
// cutsPerIngredient times; a star trail follows the finger, every split piece
// shows a knife slash and the ingredient's crumb effect, and between two
// ingredients the board's content slides out and the next one slides in.
//
// Layers: `container` (the current ingredient and its pieces) and
// `cutEffectLayer` (slashes and crumbs, right above it) go just above the
// view's bottom child; the star trail lies on top of the view, at its origin,
// so its emitter is in view coordinates.
//
// Hooks: onIngredientReady when an ingredient is on the board and takes
// swipes (current() names it); onIngredientDone after each ingredient (the step shows its stars
// at member().starsAt), then after the last one the end label is logged and
// onComplete runs (the step completes). The count is tested only at the
// release, so an ingredient ends after the whole swipe, possibly past the
// count (a swipe splitting two pieces at 4 ends with 6).
class CutterChop : public StepFamily {
    struct Key {};

public:
    enum class State { Idle, Entering, Ready, Finishing, Done };

    static std::shared_ptr<CutterChop> create(std::shared_ptr<engine::MovieClip> view, CutterChopMember member,
                                              engine::tween::Callback onIngredientDone = {},
                                              engine::tween::Callback onComplete = {},
                                              engine::tween::Callback onIngredientReady = {});
    CutterChop(Key, std::shared_ptr<engine::MovieClip> view, CutterChopMember member,
               engine::tween::Callback onIngredientDone, engine::tween::Callback onComplete,
               engine::tween::Callback onIngredientReady);

    // Logs the start label and brings the first ingredient in.
    void start();

    const CutterChopMember& member() const { return member_; }
    State state() const { return state_; }
    // The index of the current ingredient in member().ingredients.
    int current() const { return current_; }
    int cutCount() const { return cutCount_; }
    bool isPressed() const { return pressed_; }
    engine::Point touchedPt() const { return touchedPt_; }
    const std::shared_ptr<engine::Sprite>& container() const { return container_; }
    const std::shared_ptr<engine::Sprite>& cutEffectLayer() const { return cutEffectLayer_; }
    const std::shared_ptr<ParticleSystem>& cutParticle() const { return cutParticle_; }
    const std::shared_ptr<ExCutterController>& cutCtrller() const { return cutCtrller_; }

protected:
    void onDestroy() override;

private:
    void setUp();
    void onEntered();
    void prepare();
    void onPress(engine::PointerEvent& e);
    void onMove(engine::PointerEvent& e);
    void onRelease(engine::PointerEvent& e);
    void onCut(engine::Event& e);
    void finishIngredient();
    void slideOut();
    void slideIn();
    void showKnife(engine::Point cut1, engine::Point cut2);
    void showCrumbs(const CutterChopMember::Ingredient& ing, engine::Point pt1, engine::Point pt2);
    // A tween end that takes `object` from its parent.
    engine::tween::Callback removal(const std::shared_ptr<engine::DisplayObject>& object);
    void dropCutter();
    void unlistenPress();

    CutterChopMember member_;
    engine::tween::Callback onIngredientDone_;
    engine::tween::Callback onComplete_;
    engine::tween::Callback onReady_;
    State state_ = State::Idle;
    int current_ = 0;
    int cutCount_ = 0;
    int touchId_ = -1;
    bool pressed_ = false;
    bool pressListening_ = false;
    engine::Point touchedPt_;
    std::shared_ptr<engine::Sprite> container_;
    std::shared_ptr<engine::Sprite> cutEffectLayer_;
    std::shared_ptr<ParticleSystem> cutParticle_;
    std::shared_ptr<ExCutterController> cutCtrller_;
    std::vector<std::weak_ptr<ParticleSystem>> crumbs_;
};

}  // namespace game
