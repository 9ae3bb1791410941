/*
 * Builds the soup's seasoning choice and hands its outcome on. setup() makes the helper from
 * shakerRow() and begins it at once; its hooks log the start, store the pick in GameData and end
 * the step. tick() and onDestroy() just pass through to it.
 */
#include "game/ui/mushroom/MushroomTask3.hpp"

#include "game/LogApp.hpp"
#include "game/ui/particleViews/BaiHuJiao.hpp"
#include "game/ui/particleViews/HeiHuJiao.hpp"
#include "game/ui/particleViews/LaJiao.hpp"
#include "game/vo/GameData.hpp"
#include "game/ui/families/presets/ShakerChoicePresets.hpp"

namespace game {

void MushroomTask3::setup() {
    retrieveView({{"soap", soap}, {"tools", tools}, {"bottle", bottle}, {"btnDone", btnDone}});
    if (soap) tiaoliao = std::dynamic_pointer_cast<engine::MovieClip>(soap->getChildByName("tiaoliao"));
    // Must come before shakerRow(), which reads these places as the homes of bowl and tray.
    savePos(soap, tools);
    shakers = ShakerChoice::create(
        view, shakerRow(),
        {.onReady = guard<MushroomTask3>([](MushroomTask3&) { LogApp::getInstance()->logEvent("马蘑菇汤step3开始"); }),
         // The last pick is the soup's seasoning, before anything is poured.
         .onPick =
             [](int n) {
                 GameData::soapType = n;
                 // Written at each pick, so a change from chili to a pepper clears it again.
                 GameData::hasLaJiao = n == CHILI;
             },
         .onDone = [weak = weakSelf<MushroomTask3>()](int) {
             auto s = weak.lock();
             if (!s || s->isDestroyed()) return;
             LogApp::getInstance()->logEvent("马蘑菇汤step3结束");
             s->taskComplete();
         }});
    shakers->begin();
}

// There is no limit upwards: {1000, -50} counts as over the soup, {1000, 781} does not.
bool MushroomTask3::inZone(engine::Point p) { return p.x > 755 && p.x < 1335 && p.y < 781; }

ShakerChoiceMember MushroomTask3::shakerRow() {
    ShakerChoiceMember m;
    m.dish = soap;
    m.layer = tiaoliao;
    m.noneFrame = 4;
    m.tray = tools;
    if (tools)
        for (const char* name : {"t1", "t2", "t3"}) m.shakers.push_back(tools->getChildByName(name));
    m.bottle = bottle;
    m.btnDone = btnDone;
    if (soap) m.dishHome = posObj[soap->name()];
    if (tools) m.trayHome = posObj[tools->name()];
    m.dishEntry = {.dx = -1920, .dy = 0, .fromAlpha = std::nullopt, .delaySec = 1, .sec = 0.5,
                   .ease = engine::tween::Ease::backOut(1.2)};
    // The bowl is in place after 1 + 0.5 = 1.5 s, so the tray, starting at 2 s, follows it with a
    // short pause.
    m.trayEntry = {.dx = -900, .dy = 0, .fromAlpha = std::nullopt, .delaySec = 2, .sec = 0.5,
                   .ease = engine::tween::Ease::backOut(1.2)};
    m.shaking.inZone = &MushroomTask3::inZone;
    m.shaking.emitterOffset = {-90, 100};
    m.shaking.tiltSec = 0.2;
    m.shaking.tiltEase = engine::tween::Ease::linear();
    // The order must match t1, t2, t3 above and the constants WHITE_PEPPER, BLACK_PEPPER and
    // CHILI, or a shaker would pour another one's particles.
    m.itemClasses = {ParticleSystem::ItemClass::of<BaiHuJiao>(), ParticleSystem::ItemClass::of<HeiHuJiao>(),
                     ParticleSystem::ItemClass::of<LaJiao>()};
    m.particles = presets::spiceParticles(884);
    m.shaking.growMs = 1000;
    m.done.layerOpaque = true;
    m.done.exitSec = 0.5;
    return m;
}

void MushroomTask3::tick(const TickInfo& info) {
    if (isDestroyed() || !shakers) return;
    shakers->tick(info);
}

void MushroomTask3::onDestroy() {
    if (shakers) shakers->destroy();
}

}  // namespace game
