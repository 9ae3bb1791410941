/*
 * Runs a batter step as a chain of callbacks: powder, sugar, egg, whisk. setup() finds the clips,
 * saves their home places and builds the four families; start() slides the powder in. For each
 * pour, the poured callback moves step on and the gone callback brings the next tool, whose
 * arrival enables its family. The cracked egg starts the whisk, and onWhisked() ends the task. The
 * step value decides which pour gets ticks, so it must change together with the chain.
 */
#include "game/ui/families/BatterCourse.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/ui/families/presets/EggCrackPresets.hpp"
#include "game/ui/families/presets/SlideHintPresets.hpp"
#include "game/ui/families/presets/WhiskRingPresets.hpp"
#include "game/ui/families/presets/ZonePourPresets.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;

const Ease kToolEase = Ease::elasticOut(1, 0.8);

// The place saved under `name`, or the origin when none was saved.
SubTaskBase::Place savedPlace(const std::map<std::string, SubTaskBase::Place, std::less<>>& places,
                              std::string_view name) {
    // A lookup with find leaves the map as it was, where operator[] would add an entry for a
    // missing name.
    const auto it = places.find(name);
    return it != places.end() ? it->second : SubTaskBase::Place{};
}

}  // namespace

BatterCourse::BatterCourse(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData,
                           Config config)
    : SubTaskBase(std::move(view), std::move(extraData)), config_(std::move(config)) {}

void BatterCourse::setup() {
    retrieveView({{config_.powderName, powder},
                  {config_.powderAniName, powderAni},
                  {"sugar", sugar},
                  {"tangFenAni", tangFenAni},
                  {"egg", egg},
                  {"eggAni", eggAni},
                  {"daDanQi", daDanQi},
                  {"productView", productView},
                  {"musicSymbol", musicSymbol}});
    // These layers are children of productView, so they are looked up there rather than among the
    // view's own clips.
    if (productView) {
        powderLayer = productView->getChildByName(config_.powderLayerName);
        sugarLayer = productView->getChildByName("tangFen");
        yolkLayer = productView->getChildByName("danYe");
        completeView = productView->getChildByName("completeView");
    }
    // The places must be saved before the powder is shifted below, or start() would slide it to
    // the shifted spot. The rows built at the end of setup() read the saved places as well.
    savePos(egg, sugar, daDanQi, powder);

    setProps(powder, {{"dx", POWDER_START_DX}, {"visible", true}});
    // The powder is the one tool left showing; sugar and egg are shown again by arrive().
    hideObjs(powderAni, sugar, tangFenAni, egg, eggAni, daDanQi, musicSymbol, yolkLayer);
    if (eggAni) eggAni->gotoAndStop(1);
    // The powder and sugar layers start at scale 0 because they grow while their tool pours. The
    // yolk layer is hidden instead, and the finished batter starts transparent.
    for (const auto& layer : {powderLayer, sugarLayer}) {
        if (!layer) continue;
        layer->setScaleX(0);
        layer->setScaleY(0);
    }
    if (completeView) completeView->setAlpha(0);
    // Either nothing takes a touch until the first tool is there, or the
    // view keeps taking touches: nothing answers a press before a tool is
    // enabled, because only an enabled tool has a drag controller.
    if (config_.touchesAfterArrival) view->setMouseChildren(false);
    step = STEP_POWDER;

    // Each pour takes two callbacks: the first marks the pouring as done, the second brings on the
    // next tool.
    powderPour = ZonePour::create(view, powderRow(), guard<BatterCourse>(&BatterCourse::onPowderPoured),
                                  guard<BatterCourse>(&BatterCourse::onPowderGone));
    sugarPour = ZonePour::create(view, sugarRow(), guard<BatterCourse>(&BatterCourse::onSugarPoured),
                                 guard<BatterCourse>(&BatterCourse::onSugarGone));
    eggCrack = EggCrack::create(view, eggRow(), guard<BatterCourse>(&BatterCourse::onCracked));
    whisk = WhiskRing::create(view, whiskRow(), guard<BatterCourse>(&BatterCourse::onWhisked));
}

SlideHint BatterCourse::toolHint() { return presets::batterHint(HintOwner(shared_from_this())); }

ZonePourMember BatterCourse::powderRow() {
    ZonePourMember m = presets::batterPowderRow(powder, powderAni, savedPlace(posObj, config_.powderName), toolHint());
    // The same rest angle goes into three fields, for the clip at the press, after untilting and
    // after a release. Changing just one would make the clip jump between angles.
    m.hold.proxyRotation = config_.powderRest;
    m.flow.emitterOffset = config_.powderEmitter;
    m.tilt.rotation = config_.powderTilt;
    m.tilt.restRotation = config_.powderRest;
    m.flow.itemClass = config_.powderItem;
    m.flow.particles = presets::batterParticles(config_.powderEmitAngle, false);
    m.growth.layers = {LayerRule::scale(powderLayer)};
    m.release.rotation = config_.powderRest;
    return m;
}

ZonePourMember BatterCourse::sugarRow() {
    return presets::batterSugarRow(sugar, tangFenAni, savedPlace(posObj, "sugar"), sugarLayer, toolHint());
}

EggCrackMember BatterCourse::eggRow() { return presets::batterEggRow(egg, eggAni, yolkLayer, toolHint()); }

WhiskRingMember BatterCourse::whiskRow() {
    WhiskRingMember m = presets::musicNotesWhisk(daDanQi, productView, musicSymbol, completeView);
    m.fadingLayer = powderLayer;
    // A missing place leaves the preset's home as it is, unlike savedPlace(), which would give the
    // origin.
    if (auto it = posObj.find("daDanQi"); it != posObj.end()) m.entry.home = it->second;
    m.entry.dx = TOOL_ENTRY_DX;
    m.entry.ease = kToolEase;
    // The test is whether a time is set, not its value. Unset, the whisk is hidden at the end;
    // with 0.5 it is not hidden and the content turns back in 0.5 s. A set time of 0 also counts
    // as set.
    m.end.hideWhisk = !config_.whiskSlidesOutContentBackSec;
    m.end.contentBackSec = config_.whiskSlidesOutContentBackSec;
    return m;
}

void BatterCourse::start() {
    LogApp::getInstance()->logEvent(config_.startEvent);
    // This is the place saved before the shift, so the slide covers the POWDER_START_DX that
    // setup() added.
    const double x = posObj[config_.powderName].x;
    tweenTo(powder, 0.5, {{"x", x}},
            TweenOptions()
                .delay(config_.powderStartDelaySec)
                .ease(kToolEase)
                .onComplete(guard<BatterCourse>(&BatterCourse::onPowderArrived)));
}

void BatterCourse::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    // Ticks go to one pour at a time, and none are passed on in the egg and whisk steps. The sugar
    // pour gets them as soon as onPowderPoured() sets the step, whether or not its tool is enabled
    // yet.
    if (step == STEP_POWDER && powderPour) powderPour->tick(info);
    else if (step == STEP_SUGAR && sugarPour) sugarPour->tick(info);
}

void BatterCourse::arrive(const std::shared_ptr<engine::MovieClip>& tool, engine::tween::Callback then) {
    if (!tool) return;
    // The place is found by the clip's own name, so that name has to match the one it was saved
    // under. With a home x of 600 the tool starts at 1400 and slides back to 600.
    const Place& home = posObj[tool->name()];
    tool->setPosition(home.x + TOOL_ENTRY_DX, home.y);
    tool->setRotation(home.rotation);
    tool->setVisible(true);
    tweenTo(tool, 0.5, {{"x", home.x}}, TweenOptions().ease(kToolEase).onComplete(std::move(then)));
}

void BatterCourse::enableTouches() {
    // Lifts the block set in setup(). It runs at each tool's arrival, and the later calls just set
    // the same value again.
    if (config_.touchesAfterArrival) view->setMouseChildren(true);
}

void BatterCourse::onPowderArrived() {
    enableTouches();
    powderPour->enable();
}

// Only the step changes here; the sugar comes in from onPowderGone(), so the two tools do not
// cross.
void BatterCourse::onPowderPoured() { step = STEP_SUGAR; }

void BatterCourse::onPowderGone() { arrive(sugar, guard<BatterCourse>(&BatterCourse::onSugarArrived)); }

void BatterCourse::onSugarArrived() {
    enableTouches();
    sugarPour->enable();
}

void BatterCourse::onSugarPoured() { step = STEP_EGG; }

void BatterCourse::onSugarGone() { arrive(egg, guard<BatterCourse>(&BatterCourse::onEggArrived)); }

void BatterCourse::onEggArrived() {
    enableTouches();
    eggCrack->enable();
}

void BatterCourse::onCracked() {
    step = STEP_JIAO_BAN;
    // The whisk needs no arrive() call, because its row carries its own entry offset, ease and
    // home.
    whisk->begin();
}

void BatterCourse::onWhisked() {
    if (productView) showStarsAt({productView->x(), productView->y()}, true);
    LogApp::getInstance()->logEvent(config_.endEvent);
    taskComplete();
}

void BatterCourse::onDestroy() {
    // The families are made in setup(), so any of them is still null if the step is destroyed
    // before that.
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{powderPour, sugarPour, eggCrack, whisk})
        if (f) f->destroy();
}

}  // namespace game
