/*
 * Sets up a shaker choice for the pizza and turns its results into game data. The set-up finds the
 * clips, saves their places, builds the row from them and starts the choice, which then runs on
 * the ticks forwarded to it. A pick is stored at once, while the mustard and chili flags wait for
 * the frame reported at the end.
 */
#include "game/ui/pizza/PizzaTask6.hpp"

#include "game/LogApp.hpp"
#include "game/ui/particleViews/BaiHuJiao.hpp"
#include "game/ui/particleViews/JieMe.hpp"
#include "game/ui/particleViews/LaJiao.hpp"
#include "game/ui/pizza/PizzaDecoIdx.hpp"
#include "game/vo/GameData.hpp"
#include "game/ui/families/presets/ShakerChoicePresets.hpp"

namespace game {

void PizzaTask6::setup() {
    retrieveView({{"productView", productView}, {"tools", tools}, {"bottle", bottle}, {"btnDone", btnDone}});
    if (productView) {
        jiang = std::dynamic_pointer_cast<engine::MovieClip>(productView->getChildByName("jiang"));
        decos = std::dynamic_pointer_cast<engine::MovieClip>(productView->getChildByName("decos"));
    }
    if (decos) decos->gotoAndStop(pizzaDecoIdx(extraData));
    // Must come before shakerRow(), which reads these places from posObj as the homes of the dish
    // and the tray.
    savePos(productView, tools);
    // Held weakly because this task owns the choice: a strong pointer in its callback would make
    // the two keep each other alive.
    std::weak_ptr<PizzaTask6> weak = weakSelf<PizzaTask6>();
    shakers = ShakerChoice::create(
        view, shakerRow(),
        {.onReady = guard<PizzaTask6>([](PizzaTask6&) { LogApp::getInstance()->logEvent("披萨step6开始"); }),
         .onPick = [](int n) { GameData::pizzaJiang = n; },
         .onDone =
             [weak](int frame) {
                 if (auto s = weak.lock(); s && !s->isDestroyed()) s->onDone(frame);
             }});
    shakers->begin();
}

// For example (805, 500) is inside, while (1351, 500) and (900, 337) are outside.
bool PizzaTask6::inZone(engine::Point p) { return p.x >= 805 && p.x < 1351 && p.y > 337 && p.y < 680; }

ShakerChoiceMember PizzaTask6::shakerRow() {
    ShakerChoiceMember m;
    m.dish = productView;
    m.layer = jiang;
    m.noneFrame = 4;
    m.tray = tools;
    if (tools)
        for (const char* name : {"t1", "t2", "t3"}) m.shakers.push_back(tools->getChildByName(name));
    m.bottle = bottle;
    m.btnDone = btnDone;
    if (productView) m.dishHome = posObj[productView->name()];
    if (tools) m.trayHome = posObj[tools->name()];
    m.dishEntry = {.dx = 0, .dy = 1000, .fromAlpha = 0, .delaySec = 1, .sec = 0.5,
                   .ease = engine::tween::Ease::backOut(1.2)};
    m.trayEntry = {.dx = -900, .dy = 0, .fromAlpha = 0, .delaySec = 2, .sec = 0.5,
                   .ease = engine::tween::Ease::backOut(1.2)};
    m.shaking.inZone = &PizzaTask6::inZone;
    // The shakers' holes are in their caps at the bottom: the bottle leans
    // so that they point down-left over the pizza, where the spice leaves.
    m.shaking.tiltRotation = 45;
    m.shaking.emitterOffset = {-78, 78};
    m.itemClasses = {ParticleSystem::ItemClass::of<BaiHuJiao>(), ParticleSystem::ItemClass::of<JieMe>(),
                     ParticleSystem::ItemClass::of<LaJiao>()};
    // The pizza's spices come down on the pizza (drawn 695..1305 x 455..825).
    m.particles = presets::spiceParticles(800);
    // Keeps the spice 25 inside the drawn pizza on both sides: 695 + 25 = 720 and 1305 - 25 =
    // 1280.
    m.particles.emplace_back("minX", 720);
    m.particles.emplace_back("maxX", 1280);
    return m;
}

void PizzaTask6::tick(const TickInfo& info) {
    if (isDestroyed() || !shakers) return;
    shakers->tick(info);
}

void PizzaTask6::onDone(int frame) {
    // Both flags are written every time, so an earlier pizza's value cannot linger: frame 2 sets
    // mustard alone, and frame 1 or the empty frame 4 clears both.
    GameData::hasJieMe = frame == MUSTARD;
    GameData::hasLaJiao = frame == CHILI;
    LogApp::getInstance()->logEvent("披萨step6结束");
    taskComplete();
}

void PizzaTask6::onDestroy() {
    if (shakers) shakers->destroy();
}

}  // namespace game
