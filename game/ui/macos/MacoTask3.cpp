/*
 * Fills two tortillas from four bowls by repeating one loop. enableBowl() makes a drop for the
 * tray, onBowlArrived() shows the filling and sends the tray off, and onBowlGone() advances `step`
 * and brings the next bowl, or finishes after the cheese. `step` picks both the tray's frame and
 * the filling spots, so the constants, the frames and spotsOf() must agree.
 */
#include "game/ui/macos/MacoTask3.hpp"

#include "game/ExMath.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;

// Every spot that spotsOf() can return is listed here, so that setup() hides it; a spot added
// there but not here would be visible from the start.
constexpr const char* kSpots[] = {"beaf", "x1", "x2", "x3", "cai", "cheese"};
// A uniform draw in [0, 1) from the game's seeded random source.
double unit() { return ExMath::getRandom() + 0.5; }
}  // namespace

std::vector<const char*> MacoTask3::spotsOf(int phase) {
    switch (phase) {
        case STEP_BEAF: return {"beaf"};
        case STEP_FAN_QIE: return {"x1", "x2", "x3"};
        case STEP_SHENG_CAI: return {"cai"};
        case STEP_CHEESE: return {"cheese"};
        default: return {};
    }
}

void MacoTask3::setup() {
    retrieveView({{"tools", tools}, {"diskView", diskView}});
    if (diskView) {
        juan1 = diskView->getChild<engine::MovieClip>("juan1");
        juan2 = diskView->getChild<engine::MovieClip>("juan2");
    }
    // Saved before the clips are shifted by 800 below, since start() tweens them back to these
    // places.
    savePos(tools, diskView);
    step = STEP_BEAF;
    if (tools) {
        tools->gotoAndStop(1);
        setProps(tools, {{"alpha", 0}, {"dx", 800}});
    }
    for (const auto& juan : {juan1, juan2}) {
        if (!juan) continue;
        for (const char* name : kSpots)
            if (auto spot = juan->getChildByName(name)) spot->setVisible(false);
    }
    if (diskView) setProps(diskView, {{"alpha", 0}, {"dy", 800}});
}

void MacoTask3::start() {
    if (diskView)
        tweenTo(diskView, 0.5, {{"y", posObj["diskView"].y}, {"alpha", 1}},
                TweenOptions().delay(0.2).ease(Ease::linear()));
    // The plate's tween ends at 0.2 + 0.5 = 0.7 s, exactly when the tray starts to move.
    if (tools)
        tweenTo(tools, 0.5, {{"x", posObj["tools"].x}, {"alpha", 1}},
                TweenOptions().delay(0.7).ease(Ease::backOut(1.4)).onComplete(guard<MacoTask3>(&MacoTask3::enableBowl)));
}

ReleaseDropMember MacoTask3::bowlRow() {
    ReleaseDropMember m;
    m.clip = tools;
    m.home = posObj["tools"];
    m.flight.target = DROP_AT;
    m.flight.sec = 0.3;
    m.flight.ease = Ease::linear();
    // The exit starts where the flight ended (DROP_AT), so this dx brings the
    // tray back to the off-screen place it slid in from.
    ReleaseDropMember::Exit exit;
    // With a home x of 1000, dx is 1000 + 800 - 1151 = 649, and 1151 + 649 = 1800 is again 800 to
    // the right of home.
    exit.dx = m.home.x + 800 - DROP_AT.x;
    exit.alpha = 0;
    // Longer than the 0.5 s fall in fillSpot(), so the filling has settled before the tray leaves.
    exit.delaySec = 0.6;
    exit.sec = 0.5;
    m.exit = exit;
    return m;
}

void MacoTask3::enableBowl() {
    if (drop) drop->destroy();
    ReleaseDrop::Hooks hooks;
    hooks.onArrived = guard<MacoTask3>(&MacoTask3::onBowlArrived);
    drop = ReleaseDrop::create(view, bowlRow(), std::move(hooks));
    drop->enable();
}

void MacoTask3::showContent(bool shown) {
    if (!tools) return;
    if (auto content = tools->getChildByName("content")) content->setVisible(shown);
}

void MacoTask3::onBowlArrived() {
    showContent(false);
    for (const auto& juan : {juan1, juan2}) {
        if (!juan) continue;
        for (const char* name : spotsOf(step)) {
            auto spot = juan->getChild<engine::DisplayObjectContainer>(name);
            if (!spot) continue;
            spot->setVisible(true);
            fillSpot(*spot);
        }
    }
    drop->leave(guard<MacoTask3>(&MacoTask3::onBowlGone));
}

// Each piece's editor place is read before it is moved, because that is where the tween must end.
// A draw of 0.5 lifts a piece by 250 and turns it to 180 degrees; the lift stays between 200 and
// 300.
void MacoTask3::fillSpot(engine::DisplayObjectContainer& spot) {
    for (int i = 0; i < spot.numChildren(); ++i) {
        auto piece = spot.getChildAt(i);
        if (!piece) continue;
        const Place rest{piece->x(), piece->y(), piece->rotation()};
        const double rise = 200 + unit() * 100;
        const double angle = unit() * 360;
        piece->setY(rest.y - rise);
        piece->setRotation(angle);
        tweenTo(piece, 0.5, {{"x", rest.x}, {"y", rest.y}, {"rotation", rest.rotation}});
    }
}

void MacoTask3::onBowlGone() {
    // Tested before the increment, so the cheese bowl (4) finishes the step and no fifth frame is
    // asked for.
    if (step >= STEP_CHEESE) {
        if (diskView) showStarsAt({diskView->x(), diskView->y()});
        taskComplete();
        return;
    }
    ++step;
    if (!tools) return;
    const Place& home = posObj["tools"];
    tools->gotoAndStop(step);
    // The y is restored too, because the flight left the tray at the height of DROP_AT.
    tools->setPosition(home.x + 800, home.y);
    // Undoes the hiding done at the last arrival; otherwise the next bowl would come in empty.
    showContent(true);
    tweenTo(tools, 0.5, {{"x", home.x}, {"alpha", 1}},
            TweenOptions().delay(0.2).ease(Ease::backOut(1.4)).onComplete(guard<MacoTask3>(&MacoTask3::enableBowl)));
}

void MacoTask3::onDestroy() {
    if (drop) drop->destroy();
}

}  // namespace game
