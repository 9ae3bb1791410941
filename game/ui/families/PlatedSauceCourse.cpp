/*
 * Wraps a SauceChoice for a plated dish: setup() finds the clips and builds the row, start()
 * begins the choice, and tick() translates the choice's state into `step`. When the choice reports
 * Done, the course writes the result once more and brings in the side dishes, whose saved places
 * from setup() are where they slide to.
 */
#include "game/ui/families/PlatedSauceCourse.hpp"

#include "engine/tween/Ease.hpp"
#include "game/LogApp.hpp"
#include "game/ui/families/presets/SauceChoicePresets.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
// The side dishes come from this far right of their places, one after the other.
constexpr double kSideDx = 800;
constexpr double kSideSec = 0.2;
}  // namespace

PlatedSauceCourse::PlatedSauceCourse(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData,
                                     Config config)
    : SubTaskBase(std::move(view), std::move(extraData)), config_(std::move(config)) {}

void PlatedSauceCourse::setup() {
    retrieveView({{"diskView", diskView}, {"tools", tools}, {"dao", dao}, {"btnDone", btnDone}});
    for (const auto& name : config_.sides) {
        std::shared_ptr<engine::MovieClip> clip;
        retrieveView({{name, clip}});
        // Pushed even when the clip is null, so that sides_ keeps the same indexes as
        // config_.sides, which side() depends on.
        sides_.push_back(clip);
    }
    if (diskView) {
        jiang = diskView->getChild<engine::MovieClip>("jiang");
        if (auto jiangC = diskView->getChild<engine::MovieClip>("jiangC"))
            container = jiangC->getChild<engine::MovieClip>("container");
    }
    savePos(diskView, tools, dao);
    for (const auto& clip : sides_) {
        savePos(clip);
        hideObjs(clip);
    }
    hideObjs(tools);
    // The family puts the plate below its home as it comes.
    if (diskView) diskView->setAlpha(0);
    // Built after the lookups because sauceRow() passes the clips found above into the row.
    sauce = SauceChoice::create(view, sauceRow(), guard<PlatedSauceCourse>(&PlatedSauceCourse::onDone));
    step = STEP_READY;
}

// Settings are layered: the preset first, then this course's intro and result writer, and
// adjustRow() last, so a dish can override any of them.
SauceChoiceMember PlatedSauceCourse::sauceRow() {
    SauceChoiceMember m = presets::sauceOnPlate(diskView, jiang, container, dao, tools, btnDone);
    m.choice.write = config_.writeResult;
    // The plate rises at once and the tray follows a second later, both
    // fading in.
    m.intro.toolsDelaySec = 1;
    m.intro.dishDy = 1000;
    m.intro.dishDelaySec = 0;
    m.intro.fromAlpha = 0;
    adjustRow(m);
    return m;
}

std::shared_ptr<engine::MovieClip> PlatedSauceCourse::side(const std::string& name) const {
    // sides_ is filled in setup(), so before that the second bound ends the loop at once and the
    // result is null. With a repeated name the first match wins.
    for (size_t i = 0; i < config_.sides.size() && i < sides_.size(); ++i)
        if (config_.sides[i] == name) return sides_[i];
    return nullptr;
}

void PlatedSauceCourse::start() {
    LogApp::getInstance()->logEvent(config_.startLabel);
    sauce->begin();
}

void PlatedSauceCourse::tick(const TickInfo& info) {
    if (isDestroyed() || !sauce) return;
    sauce->tick(info);
    // The order decides: a finished choice beats a held bottle, and a held bottle beats an earlier
    // pick. With sauce 2 picked, taking a bottle again gives STEP_DAO (4), and putting it back
    // gives STEP_END (5). If no test holds, `step` keeps its value.
    if (sauce->isDone()) step = STEP_END;
    else if (sauce->step() == SauceChoice::Step::Dao) step = STEP_DAO;
    else if (sauce->choice() > 0) step = STEP_END;
}

void PlatedSauceCourse::onDone() {
    step = STEP_END;
    // Done confirms what the plate shows: its sauce layer's frame, the last pick.
    if (jiang && config_.writeResult) config_.writeResult(jiang->currentFrame());
    double delay = 0;
    for (const auto& clip : sides_) {
        if (!clip) continue;
        const Place& home = posObj[clip->name()];
        clip->setPosition(home.x + kSideDx, home.y);
        clip->setAlpha(0);
        clip->setVisible(true);
        // Each slide starts as the one before ends: three dishes start at 0, 0.2 and 0.4 seconds
        // and the last arrives at 0.6. A null clip is skipped without leaving a gap. backOut
        // carries a dish slightly past its home before it settles.
        tweenTo(clip, kSideSec, {{"x", home.x}, {"alpha", 1}}, TweenOptions().delay(delay).ease(Ease::backOut(1.4)));
        delay += kSideSec;
    }
    showStarsAt(sauce->member().done.starsAt);
    // Called straight away, without waiting for the slides started above.
    taskComplete();
}

void PlatedSauceCourse::onDestroy() {
    if (sauce) sauce->destroy();
}

}  // namespace game
