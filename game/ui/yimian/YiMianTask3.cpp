/*
 * Cooks the sauce in the pan. One tray clip is reused for the butter and then for the four
 * ingredients, with `step` choosing its frame, the clip that pours and the layer that appears in
 * the pan. Butter leads through melting to the tomato; each ingredient then leads to the next, and
 * the carrot leads to stirring, which ends the step. The tray's drop object is made anew for each
 * load, while melting and stirring are set up once.
 */
#include "game/ui/yimian/YiMianTask3.hpp"

#include "engine/tween/Tweens.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;

constexpr const char* kHintOwner = "yimian3";
// Where the butter's and the ingredients' pour clips stop over the pan, and
// where their content ends up, in the pour clip's coordinates.
constexpr engine::Point kButterPourAt{1362, 240};
// With the pour clip at (1362, 240), neither scaled nor turned, the butter ends at (968, 488) in
// the view. The ingredients end nearby, at (944, 487).
constexpr engine::Point kButterInPan{-394, 248};
constexpr engine::Point kPourAt{1320, 247};
constexpr engine::Point kInPan{-376, 240};
}  // namespace

void YiMianTask3::setup() {
    retrieveView({{"guo", guo},
                  {"contentView", contentView},
                  {"tools", tools},
                  {"butterAni", butterAni},
                  {"fanQieAni", fanQieAni},
                  {"yangCongAni", yangCongAni},
                  {"peiGenAni", peiGenAni},
                  {"huLuoBoAni", huLuoBoAni},
                  {"chanzi", chanzi},
                  {"switcher", switcher}});
    if (contentView) {
        auto child = [this](const char* name) { return contentView->getChildByName(name); };
        hotOil = child("hotOil");
        butter = child("butter");
        fanQie = child("fanQie");
        yangCong = child("yangCong");
        peiGen = child("peiGen");
        huLuoBo = child("huLuoBo");
        completeView = child("completeView");
        paopao = child("paopao");
    }
    if (chanzi) hitMc = chanzi->getChildByName("hitMc");
    // Has to come before the pan is moved aside below, since start() slides it back to the x saved
    // here.
    savePos(guo, tools, chanzi);
    hideObjs(hotOil, butter, fanQie, yangCong, peiGen, huLuoBo, completeView, paopao, butterAni, fanQieAni, yangCongAni,
             peiGenAni, huLuoBoAni, chanzi);
    if (switcher) {
        // The knob is only shown in this step: it rests on frame 5 and takes no touches.
        switcher->gotoAndStop(5);
        switcher->setMouseEnabled(false);
        switcher->setMouseChildren(false);
    }
    if (guo) setProps(guo, {{"alpha", 0}, {"dx", 1000}});

    // The tray's drop is not made here, because its row depends on the phase; enterTray() builds
    // it.
    melt = ButterMelt::create(view, meltRow(), guard<YiMianTask3>(&YiMianTask3::onMelted));
    stir = StirCount::create(view, stirRow(), {}, guard<YiMianTask3>(&YiMianTask3::onStirred));
}

std::shared_ptr<engine::MovieClip> YiMianTask3::pourClip(int phase) const {
    switch (phase) {
        case STEP_BUTTER: return butterAni;
        case STEP_FAN_QIE: return fanQieAni;
        case STEP_YANG_CONG: return yangCongAni;
        case STEP_PEI_GEN: return peiGenAni;
        case STEP_HU_LUO_BO: return huLuoBoAni;
        default: return nullptr;
    }
}

// Butter has no entry: its layer in the pan is the lump that the melting works on, not one that
// fades in.
std::shared_ptr<engine::DisplayObject> YiMianTask3::panLayer(int phase) const {
    switch (phase) {
        case STEP_FAN_QIE: return fanQie;
        case STEP_YANG_CONG: return yangCong;
        case STEP_PEI_GEN: return peiGen;
        case STEP_HU_LUO_BO: return huLuoBo;
        default: return nullptr;
    }
}

ReleaseDropMember YiMianTask3::trayRow(int phase) {
    ReleaseDropMember m;
    m.clip = tools;
    m.home = posObj["tools"];
    m.transferClip = pourClip(phase);
    m.grab.scale = StepFamily::GRAB_SCALE;
    m.flight.sec = 0.3;
    if (phase == STEP_BUTTER) {
        m.flight.target = kButterPourAt;
    } else {
        m.flight.target = kPourAt;
        m.flight.ease = Ease::linear();
    }
    return m;
}

ButterMeltMember YiMianTask3::meltRow() {
    ButterMeltMember m;
    m.lump = butter;
    m.pool = hotOil;
    // In the pan content's coordinates (the lump's parent).
    // The reach, the melt per move, its cap and the sound are the family's
    // defaults.
    m.center = engine::Point{13, -7};
    m.lumpToTouch = false;
    m.hint = ButterMeltMember::CircleHint{{954, 495}, 150, 2000, kHintOwner, false};
    return m;
}

StirCountMember YiMianTask3::stirRow() {
    StirCountMember m;
    m.tool = chanzi;
    m.hitMc = hitMc;
    m.content = contentView;
    m.turns = true;
    StirCountMember::Phase ph;
    ph.resultLayer = completeView;
    ph.fadingLayers = {fanQie, yangCong, huLuoBo, peiGen};
    ph.followerLayers = {paopao};
    ph.step = 0.02;
    ph.threshold = 0.9;
    m.phases = {ph};
    m.entry.home = posObj["chanzi"];
    // The negative offset brings the spatula in from the left, while the tray comes from the
    // right.
    m.entry.dx = -800;
    m.entry.sec = 0.5;
    m.entry.ease = Ease::backOut(1.4);
    m.entry.fromAlpha = 0;
    m.hint = StirCountMember::CircleHint{{954, 500}, 150, 1000, kHintOwner};
    return m;
}

void YiMianTask3::start() {
    // Set first, because enterTray() reads `step` for the tray's frame, its row and its hooks.
    step = STEP_BUTTER;
    if (guo) tweenTo(guo, 0.5, {{"x", posObj["guo"].x}, {"alpha", 1}}, TweenOptions().ease(Ease::linear()));
    enterTray();
}

void YiMianTask3::enterTray() {
    // The clip just emptied is hidden when the next load comes. The tomato is excluded because
    // startMelting() has already taken the butter's clip away. The subtraction relies on the
    // ingredient steps being consecutive.
    if (step > STEP_FAN_QIE) {
        if (auto previous = pourClip(step - 1)) previous->setVisible(false);
    }
    if (!tools) return;
    const Place& home = posObj["tools"];
    // The tray's frames follow the phases: 1 butter, 2 tomato .. 5 carrot.
    tools->gotoAndStop(step == STEP_BUTTER ? 1 : step - 1);
    tools->setAlpha(0);
    tools->setPosition(home.x + 1000, home.y);
    tools->setVisible(true);
    // The previous drop works on the same tray clip, so it is ended before a new one takes over.
    if (tray) tray->destroy();
    ReleaseDrop::Hooks hooks;
    hooks.onReleased = guard<YiMianTask3>(&YiMianTask3::onTrayReleased);
    // Butter needs no arrival hook: onTrayReleased() carries it on with a delayed tween.
    if (step != STEP_BUTTER) hooks.onArrived = guard<YiMianTask3>(&YiMianTask3::onIngredientArrived);
    tray = ReleaseDrop::create(view, trayRow(step), std::move(hooks));
    tweenTo(tools, 0.5, {{"x", home.x}, {"alpha", 1}},
            TweenOptions().ease(Ease::backOut(1.4)).onComplete(guard<YiMianTask3>([](YiMianTask3& s) {
                s.tray->enable();
            })));
}

void YiMianTask3::onTrayReleased() {
    // The grab's growth stops where it is; the tray waits at its place,
    // hidden, for its next load.
    engine::tween::killTweensOf(tools);
    const Place& home = posObj["tools"];
    tools->setPosition(home.x, home.y);
    // Ingredients go on from onIngredientArrived(); only the butter continues here.
    if (step != STEP_BUTTER) return;
    step = STEP_MELT;
    if (!butterAni) return;
    auto content = butterAni->getChildByName("content");
    if (!content) {
        startMelting();
        return;
    }
    // The 0.5 s delay outlasts the 0.3 s flight set in trayRow(), so the butter slides off only
    // after its clip has stopped over the pan.
    tweenTo(content, 0.5, {{"x", kButterInPan.x}, {"y", kButterInPan.y}},
            TweenOptions().delay(0.5).ease(Ease::linear()).onComplete(guard<YiMianTask3>(&YiMianTask3::startMelting)));
}

void YiMianTask3::startMelting() {
    if (butterAni) {
        butterAni->setVisible(false);
        // Butter is loaded only once per run, so its clip can leave the view altogether; the
        // ingredients' clips are just hidden.
        butterAni->removeFromParent();
    }
    melt->begin();
}

void YiMianTask3::onMelted() {
    step = STEP_FAN_QIE;
    enterTray();
}

void YiMianTask3::onIngredientArrived() {
    const auto pour = pourClip(step);
    const auto layer = panLayer(step);
    const TweenOptions linear = TweenOptions().ease(Ease::linear());
    if (auto content = pour ? pour->getChildByName("content") : nullptr)
        tweenTo(content, 0.5, {{"x", kInPan.x}, {"y", kInPan.y}, {"alpha", 0}}, linear);
    // The clip and layer above belong to the load that has just landed. `step` moves on before
    // `next` can run, so `next` tests and enters the following phase.
    ++step;
    auto next = guard<YiMianTask3>([](YiMianTask3& s) {
        if (s.step < STEP_STIR) {
            s.enterTray();
            return;
        }
        // No further tray follows the carrot, so enterTray() will not hide its clip and it is done
        // here.
        if (auto carrot = s.pourClip(STEP_HU_LUO_BO)) carrot->setVisible(false);
        s.stir->begin();
    });
    // With no layer to fade in, the chain is carried on by hand.
    if (!layer) {
        next();
        return;
    }
    layer->setAlpha(0);
    layer->setVisible(true);
    // Ends at 0.6 s, after the 0.5 s fade of the poured content, so the pour clip already looks
    // empty when `next` leads to hiding it.
    tweenTo(layer, 0.5, {{"alpha", 1}}, TweenOptions(linear).delay(0.1).onComplete(std::move(next)));
}

void YiMianTask3::onStirred() {
    showStarsAt({950, 546});
    taskComplete();
}

void YiMianTask3::onDestroy() {
    // `tray` holds just the latest drop, the earlier ones having been ended in enterTray(), and is
    // null before start().
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{tray, melt, stir})
        if (f) f->destroy();
}

}  // namespace game
