/*
 * Fills a chopping helper with three mushrooms and passes its reports on to the step. setup()
 * finds the clips, records their places and builds the helper from chopRow(); start() sets it
 * going. Its callbacks then show the stars, end the step and move `step` along.
 */
#include "game/ui/mushroom/MushroomTask1.hpp"

namespace game {

void MushroomTask1::setup() {
    retrieveView({{"mushroom1", mushroom1}, {"mushroom2", mushroom2}, {"mushroom3", mushroom3}});
    // Must come before chopRow(), which reads the recorded places as the mushrooms' homes.
    savePos(mushroom1, mushroom2, mushroom3);
    step = STEP_1;
    if (mushroom1) mushroom1->setVisible(true);
    chop = CutterChop::create(
        view, chopRow(), guard<MushroomTask1>([](MushroomTask1& s) { s.showStarsAt(s.chop->member().starsAt); }),
        guard<MushroomTask1>([](MushroomTask1& s) { s.taskComplete(); }),
        // The phase follows the mushroom that takes swipes.
        guard<MushroomTask1>([](MushroomTask1& s) { s.step = STEP_1 + s.chop->current(); }));
}

CutterChopMember MushroomTask1::chopRow() {
    CutterChopMember m;
    for (const auto& clip : {mushroom1, mushroom2, mushroom3}) {
        CutterChopMember::Ingredient ing;
        ing.clip = clip;
        ing.crumb = CutterChopMember::Ingredient::Crumb::None;
        if (clip) {
            // The places are keyed by the clip's own name. A missing clip still gets its
            // ingredient, with the default home, so the others keep their index.
            const Place& p = posObj[clip->name()];
            ing.home = {p.x, p.y};
        }
        m.ingredients.push_back(ing);
    }
    m.firstEntry.dx = 1900;
    m.firstEntry.fromAlpha = 1;
    m.firstEntry.delaySec = 1;
    m.firstEntry.ease = engine::tween::Ease::backOut(1.5);
    m.hint.enabled = true;
    m.hint.from = engine::Point{714, 548};
    m.hint.to = {1104, 548};
    m.hint.delayMs = 1000;
    m.hint.owner = "mushroom1";
    m.laterHintDelayMs = 3000;
    m.touchFilter = false;
    m.labels.start = "马蘑菇汤step1开始";
    m.labels.end = "马蘑菇汤step1结束";
    m.look.stopTrailAtEnd = true;
    return m;
}

void MushroomTask1::start() { chop->start(); }

void MushroomTask1::onDestroy() {
    if (chop) chop->destroy();
}

}  // namespace game
